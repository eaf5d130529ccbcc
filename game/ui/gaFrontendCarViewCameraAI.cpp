// gaFrontendCarViewCameraAI: keypad orbit, zoom and offsets, and the view placed from them.
#include "game/ui/gaFrontendCarViewCameraAI.h"

#include <cmath>

#include "engine/core/enEgg.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"

// Drives one of the four views as a camera orbiting its entity. Reading the properties also fills
// the reset values, start makes sure the view is active, and each update applies the held keys to
// angles, distance and offset before rebuilding the view's transform from them. With input
// disabled the view still follows the entity.
enXmlNode* gaFrontendCarViewCameraAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeFloat("Speed", speed);
    p.writeVec3("Rotation", rotation);
    p.writeFloat("Distance", distance);
    p.writeFloat("Zoom speed", zoomSpeed);
    p.writeFloat("FOV", fov);
    p.writeInt("Cam index", cameraIndex);
    p.writeVec3("Offset", offset);
    p.writeBool("Disable Input", disableInput);
    return e;
}

void gaFrontendCarViewCameraAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readFloat("Speed", speed);
    p.readVec3("Rotation", rotation);
    p.readFloat("Distance", distance);
    p.readFloat("Zoom speed", zoomSpeed);
    p.readFloat("FOV", fov);
    p.readInt("Cam index", cameraIndex);
    p.readVec3("Offset", offset);
    p.readBool("Disable Input", disableInput);
    // Copied after the reads, so a reset returns to the scene's values and not to the class
    // defaults.
    for (int i = 0; i < 3; ++i) initialRotation[i] = rotation[i], initialOffset[i] = offset[i];
    initialDistance = distance;
}

void gaFrontendCarViewCameraAI::start(enEgg* egg) {
    (void)egg;
    enViewSet& views = enViewSet::instance();
    // The count only ever grows, so cameras starting in any order cannot switch off each other's
    // views. Index 2 with one active view raises it to 3.
    if (cameraIndex >= 0 && cameraIndex < 4 && views.activeViews < cameraIndex + 1) views.activeViews = cameraIndex + 1;
}

void gaFrontendCarViewCameraAI::update(enEgg* egg) {
    // Only the four views exist; another index has no view to write.
    if (!egg || cameraIndex < 0 || cameraIndex > 3) return;
    if (!disableInput && enInputManager::instance().keyboard) {
        enKeyboard& k = *enInputManager::instance().keyboard;
        // Held keys act on every tick: at the default speed a full yaw turn takes 600 updates.
        if (k.padDigitHeld(4)) rotation[1] += speed;
        if (k.padDigitHeld(6)) rotation[1] -= speed;
        if (k.padDigitHeld(8)) rotation[0] += speed;
        if (k.padDigitHeld(2)) rotation[0] -= speed;
        if (k.padMinusHeld()) distance += zoomSpeed;
        if (k.padPlusHeld()) distance -= zoomSpeed;
        // Sits after the rotation and zoom keys, so it overrides them in the same tick, while
        // offset keys held at that moment still move the restored offset.
        if (k.padDigitPressed(0)) {
            for (int i = 0; i < 3; ++i) rotation[i] = initialRotation[i], offset[i] = initialOffset[i];
            distance = initialDistance;
        }
        if (k.deleteHeld()) offset[0] -= offsetStep;
        if (k.pageDownHeld()) offset[0] += offsetStep;
        if (k.homeHeld()) offset[1] += offsetStep;
        if (k.endHeld()) offset[1] -= offsetStep;
    }
    const float cx = std::cos(rotation[0]), sx = std::sin(rotation[0]);
    const float cy = std::cos(rotation[1]), sy = std::sin(rotation[1]);
    enMatrix44 X = enMatrix44::identity(), Y = enMatrix44::identity();
    X.m[1][1] = cx, X.m[1][2] = sx, X.m[2][1] = -sx, X.m[2][2] = cx;
    Y.m[0][0] = cy, Y.m[0][2] = -sy, Y.m[2][0] = sy, Y.m[2][2] = cy;
    enMatrix44 o = enMatrix44::identity();
    enMatrix44::multiply(X, Y, o);
    enMatrix44::orthonormalize(o);
    enView& view = enViewSet::instance().view(cameraIndex);
    // The rotation is rebuilt from the two angles each time, so no rounding error builds up in the
    // view.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) view.transform.m[r][c] = o.m[r][c];
    const float* p = egg->part3d()->transform.m[3];
    // The offsets run along the camera's own first two axes, so they shift the picture the same
    // way from every orbit angle.
    const enVector3 pos = enVector3{p[0], p[1], p[2]} + o.row(0) * offset[0] + o.row(1) * offset[1];
    view.transform.m[3][0] = pos.x, view.transform.m[3][1] = pos.y, view.transform.m[3][2] = pos.z;
    view.transform.m[3][3] = 1.0f;
    // Comes after rotation and position are written, because it moves the view from where it now
    // stands: first on the pivot, then backed off by the distance.
    view.dolly(-distance);
    view.fov = fov;
}
