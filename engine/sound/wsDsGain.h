// The gain curve from linear gain to device attenuation, and the software distance gain and pan shared by
// voices, one-shots and engine voices.
#pragma once
#include <cstdint>

class enSoundManager;

/// Hundredths of a decibel, -10000 to 0; a non-finite gain is silence.
int32_t wsDsGainToAttenuation(float gain);

/// 0 beyond the maximum distance, the volume inside the minimum, falling linearly between.
float wsDsDistanceGain(float distance, float minDistance, float maxDistance, float volume);

/// The distance gains of the active views combined (t = g + 0.65 t for several, limited to 1 after each).
float wsDsListenerGain(const enSoundManager& manager, int32_t views, const float* source, float minDistance,
                       float maxDistance, float volume);

struct wsDsPan {
    int32_t pan = 0;     // 2500 at the side
    int32_t behind = 0;  // extra attenuation of a source behind listener 0 (down to -500)
};
/// Pan and behind attenuation of a source heard from view 0's listener.
wsDsPan wsDsSoftwarePan(const enSoundManager& manager, const float* source);

/// The point a 3D voice is placed at when several views listen: the source re-expressed from its nearest
/// view's listener into view 0's, or far away (1000 along each axis) when no listener is within 120.
void wsDsPlaceForViews(const enSoundManager& manager, int32_t views, const float* source, float* out);

float wsDsDistance(const float* a, const float* b);
