// Three-float vector with the few operations the engine's maths is built from.
#pragma once

struct enVector3 {
    float x, y, z;

    enVector3 operator+(const enVector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    enVector3 operator-(const enVector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    enVector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    enVector3 operator-() const { return {-x, -y, -z}; }

    float lengthSquared() const { return x * x + y * y + z * z; }
    float length() const;

    static float dot(const enVector3& a, const enVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static enVector3 cross(const enVector3& a, const enVector3& b);

    /// v times 1/|v|, or zero when |v|² (a float, compared in double) is at most zeroLimit.
    static enVector3 normalizeOrZero(const enVector3& v, double zeroLimit);

    /// Unit vector of v's part orthogonal to axis; zero when either is (near) zero. out may be v.
    static void orthogonalPart(const enVector3& v, const enVector3& axis, enVector3& out);

    /// Sets each component to the float nearest the double; answers this vector.
    enVector3& setFromDoubles(double dx, double dy, double dz);
};
