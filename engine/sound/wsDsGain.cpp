// wsDsGain: the piecewise-linear gain curve and the per-view distance arithmetic.
#include "engine/sound/wsDsGain.h"

#include <cmath>
#include <cstring>

#include "engine/sound/enSoundManager.h"

namespace {
// Turns positions and linear gains into the attenuation, pan and placement values that the voices
// send to the device. Distance gains are computed per listener and merged for several views, while
// pan is judged from listener 0 alone. For 3D playback with several views, a source is moved so
// that listener 0 hears it as its nearest listener would. The functions keep no state, and most
// read the listener arrays of the sound manager.
float dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// Truncation towards zero; a non-finite value (a position gone bad) gives 0 instead of undefined behaviour.
int32_t truncated(float v) { return std::isfinite(v) && std::fabs(v) < 1e9f ? int32_t(v) : 0; }
void cross(const float* a, const float* b, float* out) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}
}  // namespace

// Joins straight segments through 1 = 0, 0.75 = -500, 0.5 = -1000, 0.25 = -2000 and 0.125 = -4000.
// For example, 0.6 gives 0.1 x 4 x 500 - 1000 = -800.
int32_t wsDsGainToAttenuation(float g) {
    // Tested first, because positive infinity would otherwise pass the next check as full volume.
    if (!std::isfinite(g)) return -10000;
    float a;
    if (g >= 1.0f) return 0;
    if (g >= 0.75f) a = (g - 0.75f) * 4.0f * 500.0f - 500.0f;
    else if (g >= 0.5f) a = (g - 0.5f) * 4.0f * 500.0f - 1000.0f;
    else if (g >= 0.25f) a = (g - 0.25f) * 4.0f * 1000.0f - 2000.0f;
    else if (g >= 0.125f) a = (g - 0.125f) * 8.0f * 2000.0f - 4000.0f;
    else if (g >= 0.001f) a = g * 8.0f * 6000.0f - 10000.0f;
    else return -10000;
    return int32_t(std::lround(a));
}

float wsDsDistance(const float* a, const float* b) {
    const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    return std::sqrt(dot(d, d));
}

float wsDsDistanceGain(float d, float m, float M, float v) {
    if (d > M) return 0.0f;
    if (d < m || M <= m) return v;  // equal distances: no fade band to divide by
    return (M - d) / (M - m) * v;
}

float wsDsListenerGain(const enSoundManager& manager, int32_t views, const float* source, float m, float M, float v) {
    float t = 0.0f;
    for (int i = 0; i < views && i < 4; ++i) {
        const float g = wsDsDistanceGain(wsDsDistance(manager.listenerPosition[i], source), m, M, v);
        // The order of the views matters: gains 0.4 then 0.2 give 0.2 + 0.26 = 0.46, while 0.2
        // then 0.4 give 0.53.
        t = views == 1 ? g + t : g + 0.65f * t;
        if (t > 1.0f) t = 1.0f;
    }
    return t;
}

wsDsPan wsDsSoftwarePan(const enSoundManager& manager, const float* source) {
    const float* l = manager.listenerPosition[0];
    float dir[3] = {source[0] - l[0], source[1] - l[1], source[2] - l[2]};
    const float length = std::sqrt(dot(dir, dir));
    // A source exactly at the listener has no direction; the zero vector gives it centre pan and
    // no behind attenuation.
    if (length > 0.0f)
        for (float& c : dir) c /= length;
    else
        dir[0] = dir[1] = dir[2] = 0.0f;
    float side[3];
    cross(manager.listenerFront[0], manager.listenerTop[0], side);
    wsDsPan p;
    p.pan = truncated(2500.0f * dot(dir, side));
    const float s = dot(dir, manager.listenerFront[0]);
    // The extra attenuation begins 120 degrees off the front and grows with the cosine: s = -0.75
    // gives -250 and s = -1 gives -500, for unit front vectors.
    if (s < -0.5f) p.behind = truncated((s + 0.5f) * 1000.0f);
    return p;
}

void wsDsPlaceForViews(const enSoundManager& manager, int32_t views, const float* source, float* out) {
    // The unchanged source is the answer for one view or when listener 0 is nearest. The output
    // must not overlap the source, which is read again below.
    std::memcpy(out, source, 3 * sizeof(float));
    if (views <= 1) return;
    // A source 1000 or more from every listener, or with a NaN distance, leaves which at -1 and is
    // placed far away.
    float nearest = 1000.0f;
    int which = -1;
    for (int i = 0; i < views && i < 4; ++i) {
        const float d = wsDsDistance(manager.listenerPosition[i], source);
        if (d < nearest) {
            nearest = d;
            which = i;
        }
    }
    const float* l0 = manager.listenerPosition[0];
    if (which < 0 || nearest > 120.0f) {
        for (int a = 0; a < 3; ++a) out[a] = l0[a] + 1000.0f;
        return;
    }
    if (which == 0) return;
    const float* li = manager.listenerPosition[which];
    const float offset[3] = {source[0] - li[0], source[1] - li[1], source[2] - li[2]};
    float sideI[3], side0[3];
    cross(manager.listenerFront[which], manager.listenerTop[which], sideI);
    cross(manager.listenerFront[0], manager.listenerTop[0], side0);
    // Splits the offset into side, up and front parts of the nearest listener, then rebuilds it on
    // listener 0's axes: 3 units ahead of listener 2 becomes 3 units ahead of listener 0.
    const float a = dot(offset, sideI), b = dot(offset, manager.listenerTop[which]), c = dot(offset, manager.listenerFront[which]);
    for (int k = 0; k < 3; ++k)
        out[k] = l0[k] + a * side0[k] + b * manager.listenerTop[0][k] + c * manager.listenerFront[0][k];
}
