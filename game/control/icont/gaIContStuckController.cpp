// Stuck test, release test and the reverse latch.
#include "game/control/icont/gaIContStuckController.h"

#include "engine/core/enVector3.h"
#include "game/control/icont/gaIContDriver.h"
#include "game/control/icont/gaIContGeometry.h"

namespace {
constexpr float kStuckSpeed = 2.0f;
constexpr int32_t kReverseTicks = 150;  // 5 s
// Cosine of about 53 degrees.
constexpr float kFacing = 0.6f;

float dot(const enVector3& a, const enVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

bool gaIContStuckController::stuck(gaIContDriver& driver, const enVector3& probe) const {
    if (driver.speed >= kStuckSpeed) return false;
    const enVector3 f = driver.forward();
    // A contact decides alone: its normal must point against the heading. The ray is cast only
    // without one.
    if (driver.inContact()) return dot(driver.contactNormal(), f) < -0.2f;
    return driver.rayHitsLandscape(probe, probe + f * 2.0f);
}

bool gaIContStuckController::release(gaIContDriver& driver, const enVector3& probe) const {
    // reverseBlend raises the counter by one per call, so an exact match is enough to catch the
    // limit.
    if (driver.reverseCounter == kReverseTicks) return true;
    const enVector3 f = driver.forward();
    // A slow car is let go only when the contact pushes it forward, meaning it has backed into
    // something.
    if (driver.speed < kStuckSpeed) return driver.inContact() && dot(driver.contactNormal(), f) > 0.2f;
    if (driver.gear() == -1) {
        const float d = icontLength(probe - driver.reversePoint);
        const float limit = 3.0f * driver.carLength;
        // Facing the target ends the reverse early only in this state; otherwise the car must get
        // three car lengths from reversePoint.
        if (state == FACING_AWAY) {
            const enVector3 t = icontNormalise(driver.targetDirection);
            if (t.x * f.x + t.z * f.z > kFacing || d > limit) return true;
        } else if (d > limit) {
            return true;
        }
    }
    return false;
}

void gaIContStuckController::update(gaIContDriver& driver) {
    const enVector3 probe = driver.probePoint();
    const int32_t g = driver.gear();
    if (stuck(driver, probe)) {
        // A car already in reverse keeps its point and counter; restarting them here would put off
        // the release.
        if (g >= 0) {
            const enVector3 fwd = driver.forward();
            const enVector3 f{fwd.x, 0.0f, fwd.z};
            const enVector3 t = icontNormalise(driver.targetDirection);
            if (dot(t, f) < kFacing) {
                state = FACING_AWAY;
            } else {
                // reversePoint still holds the previous stuck place, so this must come before it
                // is overwritten below. The squared limit of 2 is about 1.4 units.
                const enVector3 m = probe - driver.reversePoint;
                state = dot(m, m) > 2.0f ? STUCK_MOVED : STUCK_AGAIN;
            }
            driver.reversePoint = probe;
            driver.reverseCounter = 0;
            driver.reverseLatch = true;
        }
        return;
    }
    if (g < 0 && release(driver, probe)) {
        state = DRIVING;
        driver.reverseLatch = false;
    }
}
