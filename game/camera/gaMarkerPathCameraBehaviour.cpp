// gaMarkerPathCameraBehaviour: the path built from the markers, the car's distance along it from its last
// passed marker, the lead across the path's wrap and the speed shake.
#include "game/camera/gaMarkerPathCameraBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enMatrix44.h"
#include "game/camera/gaCamera.h"

namespace {
constexpr float kHeightShake = 0.05f;

enVector3 positionOf(const enMarker& m) { return {m.x, m.y, m.z}; }
}  // namespace

gaMarkerPathCameraBehaviour::gaMarkerPathCameraBehaviour(enName car, enName markerList) : car(car), markerList(markerList) {
    const char* name = car.text();
    lastMarkerKey = enName(("Race/" + std::string(name ? name : "") + "/LastMarker").c_str());
    const enMarkerList* list = enMarkerListRegistry::instance().find(markerList);
    if (!list || list->size() == 0) return;
    const std::vector<enMarker>& m = list->markers;
    // Each later point is passed the straight-line gap from the marker before it. A missing or
    // empty list returns above, leaving the path without points, and update then does nothing.
    path.insertPoint(positionOf(m[0]), 0.0f);
    for (size_t i = 1; i < m.size(); ++i) path.appendPoint(positionOf(m[i]), (positionOf(m[i]) - positionOf(m[i - 1])).length());
    path.closed = true;
    // The leg from the last marker back to the first belongs to no point, so it is stored on its
    // own before the length is taken.
    path.closingLength = (positionOf(m.front()) - positionOf(m.back())).length();
    pathLength = path.length();
}

int32_t gaMarkerPathCameraBehaviour::wrap(int32_t i) const {
    const int32_t n = path.pointCount();
    // The remainder keeps the sign of its left side, hence the second step: with 8 points, -1
    // gives -1, then 7.
    return n > 0 ? ((i % n) + n) % n : 0;
}

void gaMarkerPathCameraBehaviour::update(gaCamera& cam) {
    enBroker& broker = enBroker::instance();
    // A path of fewer than two markers places nothing.
    const int32_t points = path.pointCount();
    if (points < 2) return;
    // An activated camera starts at the marker after the last one passed, or at marker 0 when none
    // has been. The flag is cleared at the end of a full update, so an early return repeats this
    // next time.
    if (reset) {
        const int32_t k = broker.getInt(lastMarkerKey);
        const int32_t next = k < 0 ? 0 : wrap(k + 1);
        pathPosition = path.pointDistance(next);
        cameraPoint = path.pointPosition(next);
    }
    const enMatrix44* t = carTransform(car);
    if (!t) return;
    const enMarkerList* list = enMarkerListRegistry::instance().find(markerList);
    if (!list) return;
    // The list is looked up again on each call, so the count is held to the path's points and an
    // index below it fits both.
    const int32_t count = std::min(int32_t(list->size()), points);
    if (count < 2) return;
    const enVector3 P = t->row(3);

    // -1 (no marker passed yet) and values past the list wrap: the car is then between the last marker and the first.
    const int32_t i = ((broker.getInt(lastMarkerKey) % count) + count) % count;
    const int32_t next = (i + 1) % count, prev = (i + count - 1) % count;
    const enVector3 Mi = positionOf(list->markers[size_t(i)]);
    const enVector3 forward = enVector3::normalizeOrZero(positionOf(list->markers[size_t(next)]) - Mi, 0.0);
    const enVector3 backward = enVector3::normalizeOrZero(positionOf(list->markers[size_t(prev)]) - Mi, 0.0);
    // t1 is how far the car lies from marker i towards the next marker, t2 how far towards the
    // previous one.
    const float t1 = enVector3::dot(P - Mi, forward);
    const float t2 = enVector3::dot(P - Mi, backward);
    const enVector3 F1 = Mi + forward * t1, F2 = Mi + backward * t2;

    float s;
    // The car is still short of marker i when the incoming leg is nearer and t1 is negative. With
    // the marker at 100 and t2 = 4, s is 96; at marker 0 it counts back from the path's end
    // instead.
    if ((P - F2).lengthSquared() > (P - F1).lengthSquared() && t1 < 0.0f) {
        s = i == 0 ? pathLength - t2 : path.pointDistance(i) - t2;
    } else {
        s = path.pointDistance(i) + t1;
    }
    s += leadDistance;
    // A gap over half the path means the shorter way crosses the start. On a 500 m path at 490
    // with s = 20, s becomes 520, half the gap leads to 505, and the wrap below gives 5.
    if (std::fabs(s - pathPosition) > pathLength * 0.5f) {
        if (s < pathPosition) s += pathLength;
        else pathPosition += pathLength;
    }
    pathPosition -= (pathPosition - s) * followRate;
    if (pathPosition < 0.0f) pathPosition += pathLength;
    else if (pathPosition > pathLength) pathPosition -= pathLength;

    rating = 0.5f;
    cameraPoint = path.evaluate(pathPosition) + enVector3{offset[0], offset[1], offset[2]};
    const enVector3 direction = enVector3::normalizeOrZero(P - cam.current.position, 0.0);
    float speed = 0.0f;
    // Distance per tick over the tick's length is speed; at 25 m/s the factor 0.04 reaches the cap
    // of 1. After a reset the previous position is stale, so no shake is computed.
    if (!reset) speed = std::min((P - previousCarPosition).length() / tickLength * shakeFactor, 1.0f);
    previousCarPosition = P;
    cam.rollShake = speed;
    cam.positionShake[0] = 0.0f;
    cam.positionShake[1] = kHeightShake * speed;
    cam.positionShake[2] = 0.0f;
    cam.setDesiredPosition(cameraPoint, false);
    cam.setDesiredDirection(direction, false);
    reset = false;
}
