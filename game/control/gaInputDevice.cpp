// inputSnapshotDiffers: what counts as the player touching a device.
#include "game/control/gaInputDevice.h"

#include <cmath>

bool inputSnapshotDiffers(const gaInputSnapshot& a, const gaInputSnapshot& b) {
    const float kAnalogSlack = 0.02f;  // sensor noise is not the player
    if (std::fabs(a.throttle - b.throttle) > kAnalogSlack) return true;
    if (std::fabs(a.steering - b.steering) > kAnalogSlack) return true;
    if (std::fabs(a.brake - b.brake) > kAnalogSlack) return true;
    return a.fire != b.fire || a.gearUp != b.gearUp || a.gearDown != b.gearDown || a.gearHold != b.gearHold ||
           a.reset != b.reset || a.lookBack != b.lookBack || a.reverse != b.reverse || a.changeView != b.changeView ||
           a.pause != b.pause;
}
