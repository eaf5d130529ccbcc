// gaHudAiCarInfo: the aids text and badge, rewritten when the aids change while the layer is shown.
#include "game/hud/gaHudAiCarInfo.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/hud/gaHudFrame.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaVehicleParams.h"

// Publishes which driving aids the shown car has and switches one badge image to match. start
// reads the car's parameters and era once and keeps the two aid flags; update packs them into a
// state number and writes text and badge only when that number differs from the last one written.
// start has to run before update, because it finds the layout and resets the remembered state.
enXmlNode* gaHudAiCarInfo::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Hud No", hudNo);
    p.writeInt("Type", type);
    p.writeNameText("ABSImage", absImage);
    p.writeInt("ABSIndex", absIndex);
    p.writeNameText("AHSImage", ahsImage);
    p.writeInt("AHSIndex", ahsIndex);
    p.writeNameText("ASRImage", asrImage);
    p.writeInt("ASRIndex", asrIndex);
    p.writeBool("Blend", blend);
    return e;
}

void gaHudAiCarInfo::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Hud No", hudNo);
    p.readInt("Type", type);
    p.readStringAsName("ABSImage", absImage);
    p.readInt("ABSIndex", absIndex);
    p.readStringAsName("AHSImage", ahsImage);
    p.readInt("AHSIndex", ahsIndex);
    p.readStringAsName("ASRImage", asrImage);
    p.readInt("ASRIndex", asrIndex);
    p.readBool("Blend", blend);
}

void gaHudAiCarInfo::start(enEgg* egg) {
    enBroker::instance().setString(enName("HUD/CarInfo"), "");
    const int32_t car = gaHudFrame::shownCar(hudNo);
    gaVehicleParams params;
    gaHudFrame::applyCarParams(car, params);
    antiLock = params.HasABS;
    traction = params.engine.HasTACS;
    era = gaRaceData::instance().getCarEra(car);
    // -1 equals no packed state, which lies in 0..3, so the first visible update writes even for a
    // car without aids.
    shownState = -1;
    layout = gaHudFrame::findLayout();
    if (blend) gaHudFrame::setBlend(egg);
}

void gaHudAiCarInfo::update(enEgg* egg) {
    const int32_t player = gaHudFrame::layerPlayer(gaHudFrame::shownCar(hudNo));
    // Returning before shownState is touched keeps a pending change alive until the layer is
    // shown.
    if (!gaHudFrame::layerVisible(egg, layout, player)) return;
    const int32_t state = (antiLock ? 1 : 0) | (traction ? 2 : 0);
    if (state == shownState) return;
    shownState = state;
    const char* tractionName = era == 3 ? "ASR" : "AHS";
    char text[16];
    // A missing aid becomes three spaces, so the text stays 7 characters long and each name keeps
    // its column; both aids in era 3 give "ABS ASR".
    std::snprintf(text, sizeof text, "%s %s", antiLock ? "ABS" : "   ", traction ? tractionName : "   ");
    enBroker::instance().setString(enName("HUD/CarInfo"), text);
    if (type != 0) {
        gaHudFrame::showImage(egg, era == 3 ? asrImage : ahsImage, era == 3 ? asrIndex : ahsIndex);
        gaHudFrame::setVisible2d(egg, traction);
    } else {
        gaHudFrame::showImage(egg, absImage, absIndex);
        gaHudFrame::setVisible2d(egg, antiLock);
    }
}
