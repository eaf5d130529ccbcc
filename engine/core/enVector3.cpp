// Vector operations shared by the matrix and transform code.
#include "engine/core/enVector3.h"

#include "engine/core/enMathUtil.h"

#include <cmath>

float enVector3::length() const { return std::sqrt(lengthSquared()); }

enVector3 enVector3::cross(const enVector3& a, const enVector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// With a zeroLimit of 0 or more, the <= below sends the exact zero vector to the early return, so
// the division never sees a length of 0.
enVector3 enVector3::normalizeOrZero(const enVector3& v, double zeroLimit)
{
    const float q = v.lengthSquared();
    if (static_cast<double>(q) <= zeroLimit)
        return {0.0f, 0.0f, 0.0f};
    return v * (1.0f / std::sqrt(q));
}

void enVector3::orthogonalPart(const enVector3& v, const enVector3& axis, enVector3& out)
{
    // For example v = (3, 4, 0) and axis = (2, 0, 0) give n = (1, 0, 0), d = 3 and rest = (0, 4,
    // 0), so out becomes (0, 1, 0).
    const enVector3 n = normalizeOrZero(axis, enTinySquare);
    const float d = dot(v, n);
    const enVector3 rest = {v.x - n.x * d, v.y - n.y * d, v.z - n.z * d};
    // Written last, when v and axis are no longer read.
    out = normalizeOrZero(rest, enTinySquare);
}

enVector3& enVector3::setFromDoubles(double dx, double dy, double dz)
{
    x = static_cast<float>(dx);
    y = static_cast<float>(dy);
    z = static_cast<float>(dz);
    return *this;
}
