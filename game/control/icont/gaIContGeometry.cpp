// The segment crossing test in float and the closest point of a segment.
#include "game/control/icont/gaIContGeometry.h"

#include <cmath>

namespace {
bool sameSign(float a, float b) { return (a < 0.0f) == (b < 0.0f); }
}  // namespace

bool segmentIntersection(float x1, float z1, float x2, float z2, float x3, float z3, float x4, float z4, float& x,
                         float& z) {
    const float a1 = z2 - z1, b1 = x1 - x2, c1 = x2 * z1 - x1 * z2;
    const float r3 = a1 * x3 + b1 * z3 + c1, r4 = a1 * x4 + b1 * z4 + c1;
    if (r3 != 0.0f && r4 != 0.0f && sameSign(r3, r4)) return false;
    const float a2 = z4 - z3, b2 = x3 - x4, c2 = x4 * z3 - x3 * z4;
    const float r1 = a2 * x1 + b2 * z1 + c2, r2 = a2 * x2 + b2 * z2 + c2;
    if (r1 != 0.0f && r2 != 0.0f && sameSign(r1, r2)) return false;
    const float denom = a1 * b2 - a2 * b1;
    if (denom == 0.0f) return false;
    // The rounding offset of the integer form is kept: it is part of every distance measured with it.
    const float offset = denom < 0.0f ? -denom / 2.0f : denom / 2.0f;
    const float nx = b1 * c2 - b2 * c1;
    x = (nx < 0.0f ? nx - offset : nx + offset) / denom;
    const float nz = a2 * c1 - a1 * c2;
    z = (nz < 0.0f ? nz - offset : nz + offset) / denom;
    return std::isfinite(x) && std::isfinite(z);
}

enVector3 closestPointOnPathSegment(const enVector3& p, const enVector3& a, const enVector3& b) {
    const enVector3 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    if (len2 <= 0.0f) return a;
    const enVector3 ap = p - a;
    const float t = (ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / len2;
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return a + ab * t;
}
