// gaTracksideCameraBehaviour: the nearest marker, the zone-crossing time, the boom, the pan after the
// car, the tilt once it has passed and the zoom by distance.
#include "game/camera/gaTracksideCameraBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/enMarkerList.h"
#include "engine/core/enMatrix44.h"
#include "game/camera/gaCamera.h"

namespace {
// Each update measures the car's position and velocity, picks a camera point from the marker list
// or the fixed point, and aims from there at the car. Boom, tilt and zoom are worked out from the
// distance between the two. A change of marker resets the per-marker state and makes the camera
// cut. The choice also leaves behind the crossing rating that getRating reports later.
constexpr float kMarkerLift = 0.5f;
constexpr float kBoomReach = 50.0f;   // the boom rises as the car comes nearer than this
constexpr float kBoomRate = 0.1f;
constexpr float kBoomTop = 5.0f;
constexpr float kLeadFraction = 0.75f;
constexpr float kStraightOn = 0.99f;
constexpr float kBlurWeight = 0.05f;
constexpr float kZoomScale = 10.0f;
}  // namespace

gaTracksideCameraBehaviour::gaTracksideCameraBehaviour(enName car, enName markerList) : car(car), markerList(markerList) {}

// Assigning a fresh object also clears the held marker and the fixed-point setup, so callers must
// set their options after activation, not before it.
void gaTracksideCameraBehaviour::onActivate() {
    const enName c = car, m = markerList;
    *this = gaTracksideCameraBehaviour(c, m);
}

void gaTracksideCameraBehaviour::onDeactivate() {
    updated = false;
    crossingComputed = false;
    firstUpdate = false;
}

float gaTracksideCameraBehaviour::getRating(gaCamera& cam) {
    (void)cam;
    // Zero until an update has run since activation; after that 0.5, or 0.25 when the car is about
    // to cross into the next zone.
    if (!updated) return 0.0f;
    return 0.5f * (crossingComputed ? crossingRating : 1.0f);
}

// Needs carPosition and carVelocity of this tick. The fixed point is never reported as a changed
// marker, so it causes no cut.
bool gaTracksideCameraBehaviour::chooseMarker() {
    markerChanged = false;
    if (!useMarkers) {
        cameraPoint = fixedPoint;
        return true;
    }
    const enMarkerList* list = enMarkerListRegistry::instance().find(markerList);
    const int32_t count = list ? int32_t(list->size()) : 0;
    int32_t nearest = -1, second = -1;
    float nearestD = std::numeric_limits<float>::infinity(), secondD = nearestD;
    for (int32_t i = 0; i < count; ++i) {
        const enMarker& m = list->markers[size_t(i)];
        const float d = (enVector3{m.x, m.y, m.z} - carPosition).lengthSquared();
        if (nearest < 0 || d < nearestD) {
            // The old nearest marker drops to second place, so one pass finds both.
            second = nearest, secondD = nearestD;
            nearest = i, nearestD = d;
        } else if (second < 0 || d < secondD) {
            second = i, secondD = d;
        }
    }
    if (lastMarker >= count) lastMarker = -1;  // the list changed under us
    if (holdMarker && lastMarker >= 0 && nearest != lastMarker) {
        // The held marker's own point: the boom is added anew below, never on top of last tick's.
        cameraPoint = markerPoint;
        return true;
    }
    if (nearest < 0) {
        cameraPoint = {0, 0, 0};
        return false;
    }
    const enMarker& n = list->markers[size_t(nearest)];
    cameraPoint = {n.x, n.y + kMarkerLift, n.z};
    markerPoint = cameraPoint;
    if (second >= 0) {
        const enMarker& s = list->markers[size_t(second)];
        const enVector3 other{s.x, s.y + kMarkerLift, s.z};
        const enVector3 mid = (cameraPoint + other) * 0.5f;
        const enVector3 axis = enVector3::normalizeOrZero(cameraPoint - mid, 0.0);
        const float closing = enVector3::dot(axis, carVelocity);
        // A car standing still (or moving along the border) never crosses: rated as not crossing.
        crossingRating = 1.0f;
        if (closing != 0.0f) {
            // The axis points from the border to the nearest marker, so closing is negative while
            // the car heads for the border. A car 10 m inside, approaching at 20 m/s, gives -10 /
            // -20 = 0.5 s, within the default window of one second. Moving away gives a negative
            // time.
            const float t = -enVector3::dot(axis, carPosition - mid) / closing;
            if (t >= 0.0f && t < crossingWindow) crossingRating = 0.5f;
        }
    } else {
        crossingRating = 1.0f;  // one marker: no zone to cross into
    }
    crossingComputed = true;
    markerChanged = nearest != lastMarker;
    lastMarker = nearest;
    return true;
}

void gaTracksideCameraBehaviour::update(gaCamera& cam) {
    updated = true;
    camera = &cam;
    const enMatrix44* t = carTransform(car);
    if (!t) return;
    carPosition = t->row(3);
    if (firstUpdate) {
        // There is no earlier position to measure from yet, so the velocity starts at zero.
        carVelocity = {0, 0, 0};
        previousCarPosition = carPosition;
    } else {
        carVelocity = (carPosition - previousCarPosition) * (1.0f / tickLength);
    }
    if (!chooseMarker()) return;

    if (markerChanged) {
        cam.setDesiredBlur(0.0f, true);
        startDirectionTaken = false;
        tilted = false;
    } else {
        cam.setDesiredBlur(0.0f, false);
        cam.setBlurWeight(kBlurWeight);
    }

    distance = (carPosition - cameraPoint).length();
    if (boom) {
        // Full lift of 5 m at the camera point, 2 m at a distance of 30 m and none from 50 m on.
        // The distance is then taken again, since tilt and zoom use the raised point.
        cameraPoint.y += std::clamp((kBoomReach - distance) * kBoomRate, 0.0f, kBoomTop);
        distance = (carPosition - cameraPoint).length();
    }
    if (!startDirectionTaken) {
        startDirection = enVector3::normalizeOrZero(carPosition - cameraPoint, 0.0);
        startDirectionTaken = true;
    }

    const enVector3 a = enVector3::normalizeOrZero(previousCarPosition - cameraPoint, 0.0);
    const enVector3 b = enVector3::normalizeOrZero(carPosition - cameraPoint, 0.0);
    const float c = enVector3::dot(a, b);
    enVector3 look;
    // Below 0.99 the car has swept more than about 8 degrees in one tick. The view then aims part
    // of the way along its last step: with c 0.8 that is 0.6 of the step, so the pan lags behind a
    // fast pass.
    if (c < kStraightOn) {
        const enVector3 lookPoint = previousCarPosition + (carPosition - previousCarPosition) * std::fabs(kLeadFraction * c);
        look = lookPoint - cameraPoint;
    } else {
        look = carPosition - cameraPoint;
    }
    lookDirection = enVector3::normalizeOrZero(look, 0.0);
    // Passed means the view has turned more than 90 degrees from the first look at the car from
    // this marker.
    passed = enVector3::dot(lookDirection, startDirection) < 0.0f;

    float roll = 0.0f;
    if (tiltAngle != 0.0f) {
        // Once set, the tilt stays until the marker changes, even if the car moves off beyond
        // tiltDistance.
        if (distance < tiltDistance && passed) tilted = true;
        roll = tilted ? tiltAngle : 0.0f;
    }
    if (zoom) {
        // With the default base of 10 this is 100 / distance: 5 degrees at 20 m, capped at 60 when
        // very close.
        float fov = distance > 0.0f ? zoomBase / distance * kZoomScale : zoomMax;
        fov = std::min(fov, zoomMax);
        fov = std::max(fov, zoomMin);
        cam.setDesiredFov(fov, false);
    }
    if (markerChanged) cam.cut = true;
    cam.setDesiredPosition(cameraPoint, markerChanged);
    cam.setDesiredDirection(lookDirection, markerChanged);
    cam.setDesiredRoll(roll, markerChanged);
    previousCarPosition = carPosition;
    firstUpdate = false;
}
