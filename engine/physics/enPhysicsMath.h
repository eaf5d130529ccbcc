// Inline vector and 3x3 helpers of the physics hot paths, each sum written in one fixed order.
#pragma once
#include <emmintrin.h>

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

/// r · m · rᵀ: a body-space tensor turned into world space. Element (i, j) of t = r · m is
/// (r_i0 m_0j + r_i1 m_1j) + r_i2 m_2j and of the result (t_i0 r_j0 + t_i1 r_j1) + t_i2 r_j2, worked out a row
/// at a time with the columns j in SSE lanes: every lane does what the element-wise sums do, in their order.
inline enMatrix33 enRotateTensor(const enMatrix33& r, const enMatrix33& m) {
    const float* a = r.m;
    const __m128 m0 = _mm_setr_ps(m.m[0], m.m[1], m.m[2], 0.0f), m1 = _mm_setr_ps(m.m[3], m.m[4], m.m[5], 0.0f),
                 m2 = _mm_setr_ps(m.m[6], m.m[7], m.m[8], 0.0f);
    // Lane j of column k of r is r_jk.
    const __m128 c0 = _mm_setr_ps(a[0], a[3], a[6], 0.0f), c1 = _mm_setr_ps(a[1], a[4], a[7], 0.0f),
                 c2 = _mm_setr_ps(a[2], a[5], a[8], 0.0f);
    alignas(16) float rows[12];
    for (int i = 0; i < 3; ++i) {
        const __m128 t = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(a[3 * i]), m0), _mm_mul_ps(_mm_set1_ps(a[3 * i + 1]), m1)),
                                    _mm_mul_ps(_mm_set1_ps(a[3 * i + 2]), m2));
        const __m128 o = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(t, t, 0x00), c0),
                                               _mm_mul_ps(_mm_shuffle_ps(t, t, 0x55), c1)),
                                    _mm_mul_ps(_mm_shuffle_ps(t, t, 0xaa), c2));
        _mm_store_ps(rows + 4 * i, o);
    }
    return {{rows[0], rows[1], rows[2], rows[4], rows[5], rows[6], rows[8], rows[9], rows[10]}};
}

inline enMatrix33 enIdentity33() { return {{1, 0, 0, 0, 1, 0, 0, 0, 1}}; }

inline bool enIsFinite(const enVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
