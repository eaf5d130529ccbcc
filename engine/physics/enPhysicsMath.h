// Inline vector and 3x3 helpers of the physics hot paths, each sum written in one fixed order.
#pragma once
#include <cmath>

#include "engine/core/enMatrix33.h"
#include "engine/core/enVector3.h"

inline enVector3 enCross(const enVector3& a, const enVector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float enDot(const enVector3& a, const enVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline float enLength(const enVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

/// m · v, m row-major acting on a column vector.
inline enVector3 enMul(const enMatrix33& m, const enVector3& v) {
    return {m.m[0] * v.x + m.m[1] * v.y + m.m[2] * v.z, m.m[3] * v.x + m.m[4] * v.y + m.m[5] * v.z,
            m.m[6] * v.x + m.m[7] * v.y + m.m[8] * v.z};
}

/// a · b.
inline enMatrix33 enMul(const enMatrix33& a, const enMatrix33& b) {
    enMatrix33 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[3 * i + j] = a.m[3 * i] * b.m[j] + a.m[3 * i + 1] * b.m[3 + j] + a.m[3 * i + 2] * b.m[6 + j];
    return r;
}

/// r · m · rᵀ: a body-space tensor turned into world space.
inline enMatrix33 enRotateTensor(const enMatrix33& r, const enMatrix33& m) {
    const enMatrix33 t = enMul(r, m);
    enMatrix33 out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.m[3 * i + j] = t.m[3 * i] * r.m[3 * j] + t.m[3 * i + 1] * r.m[3 * j + 1] + t.m[3 * i + 2] * r.m[3 * j + 2];
    return out;
}

inline enMatrix33 enIdentity33() { return {{1, 0, 0, 0, 1, 0, 0, 0, 1}}; }

inline bool enIsFinite(const enVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
