// Rotation quaternion stored w, x, y, z, with blending and 3x3 matrix conversion.
#pragma once

struct enMatrix33;

struct enQuat {
    float w, x, y, z;

    /// Spherical blend from a (t = 0) to b (t = 1) along the arc a and b span as given (no shorter-arc flip).
    static void slerp(enQuat& out, float t, const enQuat& a, const enQuat& b);
    static void toMatrix3(const enQuat& q, enMatrix33& out);
    static void fromMatrix3(const enMatrix33& p, enQuat& q);
};
