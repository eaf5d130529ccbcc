// The steer controller's direction, steering value and corrections.
#include "game/control/icont/gaIContSteerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/control/icont/gaIContAIManager.h"
#include "game/control/icont/gaIContDriver.h"
#include "game/control/icont/gaIContGeometry.h"
#include "game/control/icont/gaIContTrafficGrid.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace {
constexpr float kSteerGain = 0.55f;
constexpr float kSteerLimit = 0.8727f;  // 50 degrees
constexpr int32_t kSwingTicks = 50;

float dot(const enVector3& a, const enVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

gaIContSteerController::gaIContSteerController() {
    enBroker& b = enBroker::instance();
    // A setting that is not finite becomes 0; with maxDistance at 0, targetDirection takes the way
    // back to the path alone.
    maxDistance = finiteOr(b.getFloat(enName("ICont/SteerController/MaxDistanceFromPath")), 0.0f);
    minDistance = finiteOr(b.getFloat(enName("ICont/SteerController/MinDistanceFromPath")), 0.0f);
}

void gaIContSteerController::targetDirection(gaIContDriver& driver, enVector3& out) const {
    const std::vector<enVector3>& path = driver.path;
    if (path.size() < 2) {
        out = enVector3{0, 0, 1};
        return;
    }
    const enVector3 F = driver.frontPoint();
    // Index of the path point to aim at: 3 above speed 50, 4 above 62.5. The min below keeps it
    // inside a short path.
    size_t look = 2;
    if (2.4f * driver.speed > 150.0f) look = 4;
    else if (2.4f * driver.speed > 120.0f) look = 3;
    look = std::min(look, path.size() - 1);
    const enVector3 T = path[look];
    const enVector3 Q = closestPointOnPathSegment(F, path[0], path[1]);
    // Sums the chord from path[1] to T and the line from the car to T, so A follows the path and
    // still leads to the look-ahead point.
    const enVector3 A = icontNormalise((T - path[1]) + (T - F));
    const float d = icontLength(Q - F);
    // Aims 5 units along A beyond the closest point, so the car rejoins the path at a slant
    // instead of square to it.
    const enVector3 B = icontNormalise(Q + A * 5.0f - F);
    // std::clamp needs its low bound no higher than its high one, hence the max.
    const float h = std::clamp(d, minDistance, std::max(minDistance, maxDistance));
    // The farther the car is from the path, the more B counts: with maxDistance 10, a distance of
    // 2 gives w = 0.2. The 0.7 floor keeps some pull when the car is on the line.
    const float w = maxDistance > 0.0f ? std::clamp(std::max(h, 0.7f) / maxDistance, 0.0f, 1.0f) : 1.0f;
    out = icontNormalise(A * (1.0f - w) + B * w);

    // Make room for a local human closing in from behind.
    static const enName managerEntity("IContManager"), managerClass(gaIContAIManager::kClassName);
    enEgg* egg = enEggManager::instance().findByName(managerEntity);
    enAI* ai = egg ? egg->behaviour(0) : nullptr;
    // From here on each early return leaves the path direction already in out. The class name is
    // checked before the cast below relies on it.
    if (!ai || ai->className != managerClass) return;
    const gaIContDriver* human = static_cast<gaIContAIManager*>(ai)->findFirstHumanDriver();
    if (!human || human == &driver) return;
    const float k = gaFrontendData::instance().getDifficultyFactor();
    if (k < 0.0f) return;
    const float reach = k > 0.0f ? 12.0f : 9.0f;
    const enVector3 H = human->frontPoint();
    const enVector3 own = icontNormalise(driver.forward());
    // The human must be within reach and heading within about 26 degrees of this car, and car 0's
    // time must be past 5.
    if (icontLength(H - F) >= reach || gaRaceData::instance().getCarTime(0) <= 5.0f ||
        dot(own, icontNormalise(human->forward())) <= 0.9f)
        return;
    const enVector3 c = icontNormalise(H - F);
    const float cf = dot(c, own);
    // Cosine between the heading and the line to the human: between 120 and about 154 degrees off
    // the nose, so behind and to one side, not straight behind.
    if (cf > -0.9f && cf < -0.5f) {
        const enVector3 R = icontNormalise(driver.output().block.transform.row(0));
        // The sideways axis, flipped if needed to point to the human's side, replaces the path
        // direction altogether.
        out = dot(R, c) >= 0.0f ? R : -R;
    }
}

enVector3 gaIContSteerController::reverseBlend(gaIContDriver& driver, const enVector3& q) const {
    // Taken before the counter moves. The counter climbs in reverse gear and runs down afterwards,
    // so the swing fades out over the same 50 calls; a count above 50 holds the full swing until
    // it drops below.
    const int32_t m0 = std::min(driver.reverseCounter, kSwingTicks);
    if (driver.gear() == -1) {
        driver.reverseCounter += 1;
    } else {
        if (m0 <= 0) return q;
        driver.reverseCounter -= 1;
    }
    const enVector3 F = driver.forward();
    const float u = std::sqrt((F.x - q.x) * (F.x - q.x) + (F.z - q.z) * (F.z - q.z));
    const float t = 1.0f - u;
    // The sign puts D on the other side of the heading from q: heading (0,0,1) with q (0.6,0,0.8)
    // gives u = 0.63 and D = (-0.63,0,0.37).
    const float m = q.z * F.x - F.z * q.x < 0.0f ? u : -u;
    const enVector3 D{t * F.x + m * -F.z, 0.0f, t * F.z + m * F.x};
    // Share of q: 1 at count 0, 0.5 at 25, and 0 from 50 on, where D alone is used.
    const float v = float(kSwingTicks - m0) * 0.02f;
    return icontNormalise(q * v + D * (1.0f - v));
}

// Each call advances both the smoothed direction and the reverse counter, so a second call in one
// tick would age them twice.
float gaIContSteerController::steering(gaIContDriver& driver, const enVector3& direction) const {
    driver.smoothedDirection = (direction + driver.smoothedDirection) * 0.5f;
    enVector3 q = icontNormalise(driver.smoothedDirection);
    q = reverseBlend(driver, q);
    const enVector3 f = driver.forward();
    const float fl = std::sqrt(f.x * f.x + f.z * f.z), ql = std::sqrt(q.x * q.x + q.z * q.z);
    const float fx = fl > 0.0f ? f.x / fl : 0.0f, fz = fl > 0.0f ? f.z / fl : 0.0f;
    const float qx = ql > 0.0f ? q.x / ql : 0.0f, qz = ql > 0.0f ? q.z / ql : 0.0f;
    // Sine of the flat angle from heading to q. A zero-length vector leaves it 0, and the car
    // steers straight.
    const float s = fz * qx - fx * qz;
    float steer;
    // With the target behind, the sine shrinks again toward 180 degrees, so the full gain is held
    // instead.
    if (fx * qx + fz * qz < 0.0f) steer = s < 0.0f ? -kSteerGain : kSteerGain;
    else steer = kSteerGain * s;
    return std::clamp(finiteOr(steer, 0.0f), -kSteerLimit, kSteerLimit);
}

float gaIContSteerController::correctForLoad(const gaIContDriver& driver, float steering) const {
    if (!(driver.sideslip < 1.0f)) return steering;
    float w[4];
    // The small addition keeps the divisions below from meeting a zero load.
    for (int32_t i = 0; i < 4; ++i) w[i] = finiteOr(driver.wheelLoad(i), 0.0f) + 0.0001f;
    // When wheels 0 and 1 carry less on average than 2 and 3, steering is scaled by the mean of
    // the latter: means of 0.4 and 0.6 turn 0.2 into 0.12.
    if ((w[0] + w[1]) / 2.0f < (w[2] + w[3]) / 2.0f) return steering * (w[2] + w[3]) / 2.0f;
    if (driver.sideslip > 0.4f && driver.sideslip < 0.9f) {
        const float R = (w[1] + w[3]) / 2.0f, L = (w[0] + w[2]) / 2.0f;
        // The divisor is the mean of the lighter side, and only steering of one sign is changed
        // for each side.
        if (R > L) {
            if (steering > 0.0f) steering /= L;
        } else if (steering < 0.0f) {
            steering /= R;
        }
    }
    return steering;
}

float gaIContSteerController::applySideBlock(const gaIContDriver& driver, float steering) const {
    // Asking exists() first matters because instance() would create a grid.
    if (!gaIContTrafficGrid::exists()) return steering;
    const gaIContTrafficGrid& grid = gaIContTrafficGrid::instance();
    if (steering > 0.0f && grid.blocksPositiveSide(driver.car)) return 0.0f;
    if (steering <= 0.0f && grid.blocksNegativeSide(driver.car)) return 0.0f;
    return steering;
}
