// gaHudAiRaceSpeedUnits: the unit chosen once at start from "Sorn/SpeedUnits".
#include "game/hud/gaHudAiRaceSpeedUnits.h"

#include "engine/core/enBroker.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/hud/gaHudFrame.h"

// Picks one of two configured images and a matching broker string for the speed unit. All the work
// is done in start from the properties read before it, and the class has no update of its own.
enXmlNode* gaHudAiRaceSpeedUnits::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Hud No", hudNo);
    p.writeNameText("MPHImage", mphImage);
    p.writeInt("MPHIndex", mphIndex);
    p.writeNameText("KMHImage", kmhImage);
    p.writeInt("KMHIndex", kmhIndex);
    p.writeBool("Blend", blend);
    return e;
}

void gaHudAiRaceSpeedUnits::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Hud No", hudNo);
    p.readStringAsName("MPHImage", mphImage);
    p.readInt("MPHIndex", mphIndex);
    p.readStringAsName("KMHImage", kmhImage);
    p.readInt("KMHIndex", kmhIndex);
    p.readBool("Blend", blend);
}

void gaHudAiRaceSpeedUnits::start(enEgg* egg) {
    // The string and the image come from this one reading, so they agree. A change of unit later
    // shows only when start runs again.
    const bool mph = gaHudFrame::speedInMph();
    enBroker::instance().setString(enName("HUD/SpeedUnits"), mph ? "MPH" : "km/h");
    gaHudFrame::showImage(egg, mph ? mphImage : kmhImage, mph ? mphIndex : kmhIndex);
    if (blend) gaHudFrame::setBlend(egg);
}
