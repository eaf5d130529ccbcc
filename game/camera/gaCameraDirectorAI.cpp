// gaCameraDirectorAI: the "Camera ID" property, the view check at start and the start-camera key.
#include "game/camera/gaCameraDirectorAI.h"

#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "game/race/gaRaceData.h"

enXmlNode* gaCameraDirectorAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList(e).writeInt("Camera ID", cameraId);
    return e;
}

void gaCameraDirectorAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList(element).readInt("Camera ID", cameraId);
}

void gaCameraDirectorAI::start(enEgg* egg) {
    if (!egg) return;
    egg->tickPriority = 0;
    if (cameraId >= enViewSet::instance().activeViews) egg->kill();
}

void gaCameraDirectorAI::update(enEgg* egg) {
    (void)egg;
    gaRaceData::instance().setStartCameraState(cameraId, false);
}
