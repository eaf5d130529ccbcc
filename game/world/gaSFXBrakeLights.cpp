// gaSFXBrakeLights: the brake lamp from the controls record behind "Controller/<car>".
#include "game/world/gaSFXBrakeLights.h"

#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enXmlNode.h"
#include "game/control/gaCarControls.h"

// Lights a car's brake lamp from the brake byte of its controls record. Start finds the lamp and
// builds the broker key; update fetches the record through that key.
enXmlNode* gaSFXBrakeLights::writeProperties() const { return new enXmlNode(className); }

void gaSFXBrakeLights::start(enEgg* egg) {
    static const enName kNode("blight");
    if (!egg || !lamp.find(egg, kNode)) return;
    const char* name = egg->name().text();
    controllerKey = enName((std::string("Controller/") + (name ? name : "")).c_str());
}

void gaSFXBrakeLights::update(enEgg* egg) {
    if (!lamp.found()) return;
    static const enName kClass("ControllerCarBrokerAccess");
    const auto* access = dynamic_cast<const ControllerCarBrokerAccess*>(enBroker::instance().getObject(controllerKey, kClass));
    const gaCarControls* controls = access ? access->record() : nullptr;
    // Without a record the lamp keeps its last state.
    if (!controls) return;
    // Byte 25 gives 0.098 and stays unlit; 26 gives 0.102 and lights.
    lamp.set(egg, float(controls->brake) / 255.0f > 0.1f);
}
