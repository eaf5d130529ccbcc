// Quaternion blending and conversion to and from 3x3 rotation matrices.
#include "engine/core/enQuat.h"

#include "engine/core/enMatrix33.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this sine the two quaternions are treated as equal.
constexpr float kSineLimit = 0.001f;
} // namespace

void enQuat::slerp(enQuat& out, float t, const enQuat& a, const enQuat& b)
{
    // Rounding can push the dot of two unit quaternions just past 1; acos would give NaN.
    const float d = std::clamp(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z, -1.0f, 1.0f);
    const float angle = std::acos(d);
    const float s = std::sin(angle);
    if (s < kSineLimit) {
        out = a;
        return;
    }
    const float sa = std::sin((1.0f - t) * angle);
    const float sb = std::sin(t * angle);
    out = {a.w * sa / s + b.w * sb / s, a.x * sa / s + b.x * sb / s, a.y * sa / s + b.y * sb / s,
           a.z * sa / s + b.z * sb / s};
}

void enQuat::fromMatrix3(const enMatrix33& src, enQuat& q)
{
    const float* p = src.m;
    const float tr = p[0] + p[4] + p[8];
    if (tr > 0.0f) {
        const float r = std::sqrt(tr + 1.0f);
        q.w = r / 2.0f;
        q.x = (p[7] - p[5]) * 0.5f / r;
        q.y = (p[2] - p[6]) * 0.5f / r;
        q.z = (p[3] - p[1]) * 0.5f / r;
        return;
    }
    // Start from the largest diagonal element so r stays well away from zero.
    int i = p[4] > p[0] ? 1 : 0;
    if (p[8] > p[4 * i])
        i = 2;
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    float v[3];
    const float r = std::sqrt(p[4 * i] - p[4 * j] - p[4 * k] + 1.0f);
    v[i] = r / 2.0f;
    const float w = (p[3 * k + j] - p[3 * j + k]) * 0.5f / r;
    v[j] = (p[3 * i + j] + p[3 * j + i]) * 0.5f / r;
    v[k] = (p[3 * i + k] + p[3 * k + i]) * 0.5f / r;
    q = {w, v[0], v[1], v[2]};
}
