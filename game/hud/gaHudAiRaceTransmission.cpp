// gaHudAiRaceTransmission: the badge chosen from the car's descriptor at start, shown by the layer test.
#include "game/hud/gaHudAiRaceTransmission.h"

#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/hud/gaHudFrame.h"
#include "gaPhysicsManager/gaVehicleParams.h"

// Chooses the gearbox image once, at start, from the parameter set built for the shown car, so a
// later change of car or gearbox is not picked up. After that, update only switches the 2D part's
// visible bit according to the layer test. Both steps depend on the layout pointer that start
// looks up.
enXmlNode* gaHudAiRaceTransmission::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Hud No", hudNo);
    p.writeNameText("ATImage", atImage);
    p.writeInt("ATIndex", atIndex);
    p.writeNameText("MTImage", mtImage);
    p.writeInt("MTIndex", mtIndex);
    return e;
}

void gaHudAiRaceTransmission::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Hud No", hudNo);
    p.readStringAsName("ATImage", atImage);
    p.readInt("ATIndex", atIndex);
    p.readStringAsName("MTImage", mtImage);
    p.readInt("MTIndex", mtIndex);
}

void gaHudAiRaceTransmission::start(enEgg* egg) {
    gaVehicleParams params;
    gaHudFrame::applyCarParams(gaHudFrame::shownCar(hudNo), params);
    // A car without a descriptor leaves the default parameter set, whose AutoGears then picks the
    // badge.
    automatic = params.engine.AutoGears;
    gaHudFrame::showImage(egg, automatic ? atImage : mtImage, automatic ? atIndex : mtIndex);
    layout = gaHudFrame::findLayout();
    if (!layout && egg) egg->kill();
}

void gaHudAiRaceTransmission::update(enEgg* egg) {
    // A missing layout has already made start kill the entity, so there is nothing to test.
    if (!layout) return;
    const int32_t player = gaHudFrame::layerPlayer(gaHudFrame::shownCar(hudNo));
    gaHudFrame::setVisible2d(egg, gaHudFrame::layerVisible(egg, layout, player));
}
