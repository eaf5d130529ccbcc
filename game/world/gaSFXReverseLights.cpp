// gaSFXReverseLights: the reversing lamp from the gear of the car's output record.
#include "game/world/gaSFXReverseLights.h"

#include "engine/core/enEgg.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

// Switches a car's reversing lamp by the gear in its physics output record, which update looks up
// by entity name.
enXmlNode* gaSFXReverseLights::writeProperties() const { return new enXmlNode(className); }

void gaSFXReverseLights::start(enEgg* egg) {
    static const enName kNode("rlight");
    if (egg) lamp.find(egg, kNode);
}

void gaSFXReverseLights::update(enEgg* egg) {
    if (!lamp.found() || !egg) return;
    const gaVehicleOutputData* out = gaVehicleOutputData::find(egg->name());
    // No record means no known gear, so the lamp keeps its last state.
    if (!out) return;
    lamp.set(egg, out->block.gear == 0);
}
