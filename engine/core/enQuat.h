// Rotation quaternion stored w, x, y, z, with blending and 3x3 matrix conversion.
#pragma once

#include "engine/core/enMatrix33.h"

struct enQuat {
    float w, x, y, z;

    /// Spherical blend from a (t = 0) to b (t = 1) along the arc a and b span as given (no shorter-arc flip).
    static void slerp(enQuat& out, float t, const enQuat& a, const enQuat& b);
    /// Inline: the physics re-derives a body's rotation from its state at every stage.
    static void toMatrix3(const enQuat& q, enMatrix33& out) {
        const float w = q.w, x = q.x, y = q.y, z = q.z;
        out.m[0] = 1.0f - 2.0f * y * y - 2.0f * z * z;
        out.m[1] = 2.0f * x * y - 2.0f * w * z;
        out.m[2] = 2.0f * x * z + 2.0f * w * y;
        out.m[3] = 2.0f * x * y + 2.0f * w * z;
        out.m[4] = 1.0f - 2.0f * x * x - 2.0f * z * z;
        out.m[5] = 2.0f * y * z - 2.0f * w * x;
        out.m[6] = 2.0f * x * z - 2.0f * w * y;
        out.m[7] = 2.0f * y * z + 2.0f * w * x;
        out.m[8] = 1.0f - 2.0f * x * x - 2.0f * y * y;
    }
    static void fromMatrix3(const enMatrix33& p, enQuat& q);
};
