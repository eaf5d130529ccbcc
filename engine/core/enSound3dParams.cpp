// enSound3dParams: the range fade a voice applies per listener.
#include "engine/core/enSound3dParams.h"

float enSound3dParams::rangeGain(float distance, float volume) const {
    if (distance > maxDistance) return 0.0f;
    if (distance < minDistance) return volume;
    const float span = maxDistance - minDistance;
    if (span <= 0.0f) return volume;  // both distances equal: no fade band
    return (maxDistance - distance) / span * volume;
}

float enSound3dParams::combineListenerGains(const float* gains, int count) {
    if (!gains || count <= 0) return 0.0f;
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        total = count == 1 ? gains[i] + total : gains[i] + 0.65f * total;
        if (total > 1.0f) total = 1.0f;
    }
    return total;
}
