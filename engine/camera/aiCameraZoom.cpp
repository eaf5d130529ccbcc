// aiCameraZoom: one field-of-view step a tick within the trigger distance, reversing at the bounds.
#include "engine/camera/aiCameraZoom.h"

#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"

// Steps a view's field of view by a fixed amount each tick while the entity is closer to the eye
// than the trigger distance. start sets the field of view to one of the bounds, and update works
// on from the value it finds in the view. The direction flag is both a saved property and run-time
// state.
enXmlNode* aiCameraZoom::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeFloat("TrigerDistance", triggerDistance);
    p.writeFloat("Max Fov", maxFov);
    p.writeFloat("Min Fov", minFov);
    p.writeFloat("Fov Change", fovChange);
    p.writeBool("Zoom In", zoomIn);
    p.writeBool("Zoom Continual", zoomContinual);
    p.writeInt("CameraID", cameraId);
    return e;
}

void aiCameraZoom::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readFloat("TrigerDistance", triggerDistance);
    p.readFloat("Max Fov", maxFov);
    p.readFloat("Min Fov", minFov);
    p.readFloat("Fov Change", fovChange);
    p.readBool("Zoom In", zoomIn);
    p.readBool("Zoom Continual", zoomContinual);
    p.readInt("CameraID", cameraId);
}

void aiCameraZoom::start(enEgg* egg) {
    if (!checkViewIndex(egg, cameraId)) return;
    viewAt(cameraId)->fov = zoomIn ? minFov : maxFov;
}

void aiCameraZoom::update(enEgg* egg) {
    if (editorsOpen() || !egg || !egg->part3d()) return;
    enView* view = viewAt(cameraId);
    if (!view) return;
    const float d = (entityRow(egg, 3) - viewEye(*view)).length();
    if (!(d < triggerDistance)) return;
    const float f = view->fov + (zoomIn ? -fovChange : fovChange);
    // Both bounds are exclusive, and a step that would reach one is dropped. With the defaults and
    // zoomContinual on, 89.5 plus 0.5 is refused and only the direction flips; the next tick gives
    // 89.
    if (minFov < f && f < maxFov) {
        view->fov = f;
    } else if (zoomContinual) {
        if (f >= maxFov) zoomIn = true;
        if (f <= minFov) zoomIn = false;
    }
}
