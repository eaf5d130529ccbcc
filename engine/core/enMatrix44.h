// 4x4 float transform, row-major with row vectors: rows 0-2 are the right, up and forward axes, row 3 the position.
#pragma once

#include "engine/core/enVector3.h"

struct enMatrix44 {
    float m[4][4];

    /// The first three elements of row i: an axis (0 to 2) or the position (3).
    enVector3 row(int i) const { return {m[i][0], m[i][1], m[i][2]}; }

    static enMatrix44 identity();
    /// The matrix whose rows are the four given rows of four floats.
    static enMatrix44 fromRows(const float r0[4], const float r1[4], const float r2[4], const float r3[4]);

    /// out = a * b over all sixteen elements. out may be a or b.
    static void multiply(const enMatrix44& a, const enMatrix44& b, enMatrix44& out);
    /// a's axes turned by b's rotation; column 3 and row 3 are a's. out may be a or b.
    static void multiplyRotation(const enMatrix44& a, const enMatrix44& b, enMatrix44& out);
    /// Makes the axes unit length and orthogonal; false (m unchanged) when they are near parallel.
    static bool orthonormalize(enMatrix44& m);
    /// Scales the first three columns of every row into destination; its column 3 is kept. Answers source.
    static const enMatrix44& scaled(const enMatrix44& source, float factor, enMatrix44& destination);
    /// Inverse of rotation times uniform scale plus translation; identity when row 0 is near zero. out may be m.
    static void invertSimilarity(const enMatrix44& m, enMatrix44& out);
    /// Transform at eye looking at target; identity (eye dropped) when the sight line is zero or parallel to up.
    static void makeLookAt(const enVector3& eye, const enVector3& target, const enVector3& up, enMatrix44& out);
};
