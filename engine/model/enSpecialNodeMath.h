// Small transforms the special nodes share: a point and a plane moved by a row-vector transform.
#pragma once
#include "engine/core/enMatrix44.h"
#include "engine/core/enVector3.h"

/// p times the matrix (row vectors): x row 0 + y row 1 + z row 2 + row 3.
inline enVector3 enTransformPoint(const enMatrix44& m, const float* p) {
    return {p[0] * m.m[0][0] + p[1] * m.m[1][0] + p[2] * m.m[2][0] + m.m[3][0],
            p[0] * m.m[0][1] + p[1] * m.m[1][1] + p[2] * m.m[2][1] + m.m[3][1],
            p[0] * m.m[0][2] + p[1] * m.m[1][2] + p[2] * m.m[2][2] + m.m[3][2]};
}

/// The plane a x + b y + c z + d = 0 moved by the transform: the normal times the rotation part, d
/// less the new normal's dot product with the translation.
inline void enTransformPlane(const enMatrix44& m, const float* plane, float* out) {
    for (int k = 0; k < 3; ++k) out[k] = plane[0] * m.m[0][k] + plane[1] * m.m[1][k] + plane[2] * m.m[2][k];
    out[3] = plane[3] - (out[0] * m.m[3][0] + out[1] * m.m[3][1] + out[2] * m.m[3][2]);
}
