// gaTrailCameraBehaviour: the tether pulled along by the car, the height clamp and the look-ahead target.
#include "game/camera/gaTrailCameraBehaviour.h"

#include <algorithm>

#include "engine/core/enMatrix44.h"
#include "game/camera/gaCamera.h"

gaTrailCameraBehaviour::gaTrailCameraBehaviour(enName car, float distance, float tether, float minHeight, float maxHeight,
                                               float lookHeight, float lookAhead)
    : car(car),
      distance(distance),
      tether(tether),
      minHeight(minHeight),
      maxHeight(maxHeight),
      lookHeight(lookHeight),
      lookAhead(lookAhead) {}

void gaTrailCameraBehaviour::update(gaCamera& camera) {
    const enMatrix44* t = carTransform(car);
    if (!t) return;
    const enVector3 P = t->row(3);
    const enVector3 Z = t->row(2);
    if (snap) {
        cameraPoint = P - Z * distance;
        tetherPoint = P - Z * tether;
        carPosition = previousCarPosition = P;
    }
    previousCarPosition = carPosition;
    carPosition = P;
    const enVector3 moved = carPosition - previousCarPosition;

    enVector3 n = enVector3::normalizeOrZero(tetherPoint - carPosition, 0.0);
    // The height band is kept in one step: the tether's slope is clamped, then made unit again.
    const float h = std::clamp(n.y * distance, minHeight, maxHeight);
    n.y = distance != 0.0f ? h / distance : 0.0f;
    n = enVector3::normalizeOrZero(n, 0.0);
    tetherPoint = carPosition + n * tether;
    cameraPoint = carPosition + n * distance;

    const enVector3 target = P + moved * lookAhead + enVector3{0, lookHeight, 0};
    const enVector3 direction = enVector3::normalizeOrZero(target - cameraPoint, 0.0);
    camera.setDesiredPosition(cameraPoint, false);
    camera.setDesiredDirection(direction, snap);
}
