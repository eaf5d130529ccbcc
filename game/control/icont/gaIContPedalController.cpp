// Throttle and brake of the computer driver.
#include "game/control/icont/gaIContPedalController.h"

#include <algorithm>
#include <cmath>

#include "game/control/icont/gaIContDriver.h"
#include "game/control/icont/gaIContDriverParams.h"

float gaIContPedalController::throttle(const gaIContDriver& driver, float target) const {
    return target > driver.speed ? 1.0f : 0.0f;
}

float gaIContPedalController::brake(const gaIContDriver& driver, float target, float steering) const {
    const gaIContDriverParams& p = driver.params();
    const float b = std::max(driver.speed, 0.0001f);
    const float d = b - (target + p.brakeMargin);
    // Written as a negated test so that a NaN excess also gives no brake.
    if (!(d > 0.0f)) return 0.0f;
    // Five times the relative excess: at speed 40 with d = 4 the brake is 0.5, and from d = 8 it
    // saturates at 1. A steering value of 1 or -1 halves it.
    float brake = (1.0f - 0.5f * std::fabs(steering)) * 5.0f * d / b;
    if (driver.sideslip > p.brakeSlideLimit / 100.0f)
        brake = driver.sideslip > p.accelSlideLimit / 100.0f ? 0.0f : brake * driver.sideslip;
    return std::clamp(std::isfinite(brake) ? brake : 0.0f, 0.0f, 1.0f);
}
