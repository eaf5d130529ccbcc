// The vehicle code's own short series for sine and cosine and its polynomial arctangent, used in place of the
// maths library inside the simulation so that a replay re-simulates a race bit for bit on any machine.
#pragma once
#include <cmath>

#include "engine/core/enVector3.h"

/// a - a³/6.
inline float gaSinSeries(float a) { return a - a * a * a / 6.0f; }

/// 1 - a²/2 + a⁴/24.
inline float gaCosSeries(float a) {
    const float a2 = a * a;
    return 1.0f - a2 / 2.0f + a2 * a2 / 24.0f;
}

/// Arctangent: |x| > 1 is folded to 1/|x|, values above tan(15°) are turned back by 30°, and the remainder goes
/// through a rational fit; the fold and the sign are undone at the end.
inline float gaAtan(float x) {
    const bool negative = x < 0.0f;
    float a = negative ? -x : x;
    const bool folded = a > 1.0f;
    if (folded) a = 1.0f / a;
    const bool shifted = a > 0.2679492f;
    if (shifted) a = (a - 0.57735026f) / (a * 0.57735026f + 1.0f);
    const float a2 = a * a;
    float r = a * (0.25797766f * a2 + 0.99999905f) / (0.5912045f * a2 + 1.0f);
    if (shifted) r += 0.5235988f;
    if (folded) r = 1.5707964f - r;
    return negative ? -r : r;
}

/// The arctangent of n / d for d > 0, by the same steps as gaAtan but carried as a fraction to the end, so that
/// it costs one division.
inline float gaAtanOfRatio(float n, float d) {
    const bool negative = n < 0.0f;
    float a = negative ? -n : n;
    float b = d;
    const bool folded = a > b;
    if (folded) {
        const float t = a;
        a = b;
        b = t;
    }
    const bool shifted = a > 0.2679492f * b;
    if (shifted) {
        const float t = a - 0.57735026f * b;
        b = a * 0.57735026f + b;
        a = t;
    }
    const float a2 = a * a, b2 = b * b;
    float r = a * (0.25797766f * a2 + 0.99999905f * b2) / (b * (0.5912045f * a2 + b2));
    if (shifted) r += 0.5235988f;
    if (folded) r = 1.5707964f - r;
    return negative ? -r : r;
}

/// v / |v|, or zero when |v|² is at most the square of the smallest normal float.
inline enVector3 gaNormalizeOrZero(const enVector3& v) {
    const float q = v.x * v.x + v.y * v.y + v.z * v.z;
    if (!(q > 1.1754944e-38f)) return {0.0f, 0.0f, 0.0f};
    const float k = 1.0f / std::sqrt(q);
    return {v.x * k, v.y * k, v.z * k};
}

/// +1 for x > 0, -1 otherwise: zero counts as negative throughout the vehicle code.
inline float gaSign(float x) { return x > 0.0f ? 1.0f : -1.0f; }

inline float gaClamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
