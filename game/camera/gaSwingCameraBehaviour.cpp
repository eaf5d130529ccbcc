// gaSwingCameraBehaviour: the blend from the trailing point toward the ideal point, the height band and
// the travel accumulator behind the forward weight.
#include "game/camera/gaSwingCameraBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enMatrix44.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/camera/gaCamera.h"

namespace {
// Each update builds an ideal point behind and above the car and, unless snap is set, blends
// toward it from a point towed along by the previous result, within a height band. That point and
// the direction to a target ahead of the car go to the camera as desired values. The forward
// position weight then follows from travel, which carries over between updates as previousDesired
// does.
constexpr float kMph = 2.2356f;             // metres per second to miles per hour
constexpr float kTravelGoal = 10.0f;
constexpr float kTravelRise = 1.0f / 360.0f;  // a full weight of 7.5 after 12 s of driving
constexpr float kTravelFall = 1.0f / 3.0f;    // gone within a second of standing
constexpr float kReverseRise = 1.0f / 60.0f;
constexpr float kStillWeight = 0.1f;
constexpr float kMovingWeight = 7.5f;
constexpr float kSideWeight = 1000.0f;
}  // namespace

gaSwingCameraBehaviour::gaSwingCameraBehaviour(enName car, float distance, float height, float minHeight, float maxHeight,
                                               float lookAhead, float lookHeight, float weightX, float weightY, float weightZ)
    : car(car),
      distance(distance),
      height(height),
      minHeight(minHeight),
      maxHeight(maxHeight),
      lookAhead(lookAhead),
      lookHeight(lookHeight),
      weights{weightX, weightY, weightZ} {}

void gaSwingCameraBehaviour::update(gaCamera& camera) {
    const enMatrix44* t = carTransform(car);
    if (!t) return;
    const enVector3 Y = t->row(1), Z = t->row(2), P = t->row(3);
    // The absolute value keeps the height offset pointing upward when the car lies on its roof.
    const enVector3 ideal = P - Z * distance + enVector3{Y.x, std::fabs(Y.y), Y.z} * height;
    enVector3 desired;
    if (snap) {
        desired = ideal;
    } else {
        const enVector3 n = enVector3::normalizeOrZero(P - previousDesired, 0.0);
        // B is 1 when the last point lies straight behind the car and 0 when it is side-on or
        // ahead. At 0 every factor is 1 and the ideal point is taken whole; with B 0.5 and a
        // weight of 0.1 the factor is 0.55.
        const float B = std::max(enVector3::dot(n, Z), 0.0f);
        const float k[3] = {(1.0f - B) + B * weights[0], (1.0f - B) + B * weights[1], (1.0f - B) + B * weights[2]};
        const enVector3 Q = P - n * distance;
        desired = {Q.x + k[0] * (ideal.x - Q.x), Q.y + k[1] * (ideal.y - Q.y), Q.z + k[2] * (ideal.z - Q.z)};
        const float d = desired.y - P.y;
        if (d < minHeight) desired.y = P.y + minHeight;
        if (d > maxHeight) desired.y = P.y + maxHeight;
    }
    const enVector3 target = P + Z * lookAhead + enVector3{0, lookHeight, 0};
    const enVector3 direction = enVector3::normalizeOrZero(target - desired, 0.0);
    camera.setDesiredPosition(desired, snap);
    camera.setDesiredDirection(direction, snap);

    if (const gaVehicleOutputData* out = gaVehicleOutputData::find(car)) {
        const float s = out->block.forwardSpeed * kMph;
        const float goal = s < -1.0f || s >= 2.0f ? kTravelGoal : 0.0f;
        travel += goal > travel ? kTravelRise : -kTravelFall;
        if (s < -1.0f) travel += kReverseRise;
        travel = std::clamp(travel, 0.0f, kTravelGoal);
        // Cubing holds the weight low at first: travel 0.5 gives J 0.125 and a weight of 1.025,
        // travel 1 gives 7.5 and travel 2 gives 60.
        const float J = travel * travel * travel;
        const float forward = J <= 1.0f ? kMovingWeight * J + kStillWeight * (1.0f - J) : kMovingWeight * J;
        camera.setPositionWeights(kSideWeight, kSideWeight, forward);
    }
    // Stored after the height band, so the next update is towed from the point the camera was
    // given.
    previousDesired = desired;
}
