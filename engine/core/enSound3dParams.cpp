// enSound3dParams: the range fade a voice applies per listener.
#include "engine/core/enSound3dParams.h"

float enSound3dParams::rangeGain(float distance, float volume) const {
    if (distance > outerDistance) return 0.0f;
    if (distance < innerDistance) return volume;
    const float span = outerDistance - innerDistance;
    if (span <= 0.0f) return volume;  // inner and outer equal: no fade band
    return (outerDistance - distance) / span * volume;
}

float enSound3dParams::combineListenerGains(const float* gains, int count) {
    if (!gains || count <= 0) return 0.0f;
    float total = gains[0];
    for (int i = 1; i < count; ++i) total = gains[i] + 0.65f * total;
    return total > 1.0f ? 1.0f : total;
}
