// gaMountCameraBehaviour: eye and look points in the car's frame, the roll from the car's up axis.
#include "game/camera/gaMountCameraBehaviour.h"

#include "engine/core/enMatrix44.h"
#include "game/camera/gaCamera.h"

void gaMountCameraBehaviour::update(gaCamera& camera) {
    const enMatrix44* t = carTransform(car);
    if (!t) return;
    const enVector3 X = t->row(0), Y = t->row(1), Z = t->row(2), P = t->row(3);
    // With worldUp the eye's height ignores the car's pitch and roll; the sideways and forward
    // offsets still follow the car's axes.
    const enVector3 lift = worldUp ? enVector3{0, eye[1], 0} : Y * eye[1];
    const enVector3 eyePoint = P + X * eye[0] + Z * eye[2] + lift;
    const enVector3 lookPoint = P + X * look[0] + Y * look[1] + Z * look[2];
    // On a snap the camera has not reached the eye point yet, so aiming from its current position
    // would give a wrong first direction. Otherwise the aim starts from where the camera really
    // is.
    const enVector3 from = snap ? eyePoint : camera.current.position;
    const enVector3 direction = enVector3::normalizeOrZero(lookPoint - from, 0.0);
    if (rollFollow) camera.setDesiredRollFromUp(Y, direction, snap);
    camera.setDesiredPosition(eyePoint, false);
    camera.setDesiredDirection(direction, snap);
    snap = false;
}
