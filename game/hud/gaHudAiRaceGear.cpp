// gaHudAiRaceGear: the gear number to text, redrawn on a change of gear other than to neutral.
#include "game/hud/gaHudAiRaceGear.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/hud/gaHudFrame.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

// Turns the shown car's gear into text on the entity whenever it changes. start calls update
// itself, so a car already in gear is drawn at once.
enXmlNode* gaHudAiRaceGear::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Hud No", hudNo);
    p.writeBool("Blend", blend);
    p.writeBool("LED", led);
    return e;
}

void gaHudAiRaceGear::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Hud No", hudNo);
    p.readBool("Blend", blend);
    p.readBool("LED", led);
}

void gaHudAiRaceGear::start(enEgg* egg) {
    enBroker::instance().setString(enName("HUD/Gear"), "1");
    if (blend) gaHudFrame::setBlend(egg);
    // Matches neutral, so the update below leaves the text alone when the car starts in neutral.
    lastGear = 1;
    update(egg);
}

void gaHudAiRaceGear::update(enEgg* egg) {
    const gaVehicleOutputData* out = gaHudFrame::outputRecord(gaHudFrame::shownCar(hudNo));
    if (!out) return;
    const int32_t g = out->block.gear;
    if (g == lastGear) return;
    // Stored for neutral too, so going from a gear to neutral and back draws that gear again.
    lastGear = g;
    if (g == 1) return;  // neutral keeps the last text
    char text[16];
    // The record counts neutral as 1, so gear 2 reads "1" and gear 5 reads "4"; 0 and below is
    // reverse.
    if (g >= 2) std::snprintf(text, sizeof text, "%d", int(g - 1));
    else std::snprintf(text, sizeof text, "%s", led ? "_" : "R");
    gaHudText(egg).setText(text);
}
