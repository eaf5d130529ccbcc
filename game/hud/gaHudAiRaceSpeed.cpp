// gaHudAiRaceSpeed: the displayed speed to text, redrawn when the whole number changes.
#include "game/hud/gaHudAiRaceSpeed.h"

#include <cstdio>

#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/hud/gaHudFrame.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

enXmlNode* gaHudAiRaceSpeed::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Hud No", hudNo);
    p.writeBool("Blend", blend);
    p.writeBool("Pad", pad);
    return e;
}

void gaHudAiRaceSpeed::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Hud No", hudNo);
    p.readBool("Blend", blend);
    p.readBool("Pad", pad);
}

std::string gaHudAiRaceSpeed::speedText(int32_t speed, bool pad) {
    char text[16];
    std::snprintf(text, sizeof text, pad ? "%3d" : "%d", int(speed));
    for (char* c = text; pad && *c == ' '; ++c) *c = '_';
    return text;
}

void gaHudAiRaceSpeed::start(enEgg* egg) {
    if (blend) gaHudFrame::setBlend(egg);
    mph = gaHudFrame::speedInMph();
    lastSpeed = -1;
    update(egg);
}

void gaHudAiRaceSpeed::update(enEgg* egg) {
    const gaVehicleOutputData* out = gaHudFrame::outputRecord(gaHudFrame::shownCar(hudNo));
    if (!out) return;
    // Displayed speeds stay far below int range: the frame caps non-finite values at 0, and a car at
    // 1e9 m/s is no car.
    const float shown = gaHudFrame::displayedSpeed(out->block.forwardSpeed, mph);
    const int32_t v = shown < 1.0e6f ? int32_t(shown) : 999999;
    if (v == lastSpeed) return;
    lastSpeed = v;
    gaHudText(egg).setText(speedText(v, pad));
}
