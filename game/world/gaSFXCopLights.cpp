// gaSFXCopLights: the red-blue cycle of twelve updates.
#include "game/world/gaSFXCopLights.h"

#include "engine/core/enEgg.h"
#include "engine/core/enXmlNode.h"

// Flashes a police car's red and blue lamps in turn by counting updates.
enXmlNode* gaSFXCopLights::writeProperties() const { return new enXmlNode(className); }

void gaSFXCopLights::start(enEgg* egg) {
    static const enName kRed("rcoplight"), kBlue("bcoplight");
    if (!egg) return;
    red.find(egg, kRed);
    blue.find(egg, kBlue);
}

void gaSFXCopLights::update(enEgg* egg) {
    if (!red.found() || !blue.found()) return;
    if (++counter <= 5) return;
    counter = 0;
    // The phase starts at 0, so the first flip lights blue; until then neither lamp is set here.
    phase ^= 1;
    red.set(egg, phase == 0);
    blue.set(egg, phase == 1);
}
