// gaCameraManagerAI: the two properties and the hand-over to a camera director.
#include "game/camera/gaCameraManagerAI.h"

#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "game/camera/gaCameraDirectorAI.h"

gaCameraManagerAI::gaCameraManagerAI()
    : enAI("gaCameraManagerAI", -1, 1),
      setupKey(enViewSet::instance().activeViews > 1 ? "Camera/SplitSetup" : "Camera/Setup"),
      vehicleOutputKey("gaVehicleOutputData") {}

enXmlNode* gaCameraManagerAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(enName("gaBootAiGame"));
    enPropertyList p(e);
    p.writeInt("Camera ID", cameraId);
    p.writeInt("Car TargetNo", carTargetNo);
    return e;
}

void gaCameraManagerAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Camera ID", cameraId);
    p.readInt("Car TargetNo", carTargetNo);
}

void gaCameraManagerAI::start(enEgg* egg) {
    if (!egg) return;
    egg->tickPriority = 0;
    if (cameraId < enViewSet::instance().activeViews) {
        // The director keeps its own "Camera ID" 0. When this behaviour sits in slot 0 the call destroys
        // it, so nothing of it is touched afterwards.
        egg->setBehaviour(0, new gaCameraDirectorAI());
        return;
    }
    egg->kill();
}
