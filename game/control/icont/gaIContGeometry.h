// Plane geometry shared by the computer drivers and the track path model: the segment crossing test with
// its half-unit rounding, and the nearest point of a segment.
#pragma once
#include <cmath>

#include "engine/core/enVector3.h"

/// Whether segments 1-2 and 3-4 (x-z plane) cross; the crossing, each coordinate shifted half a unit away
/// from zero by the rounding offset of half the denominator, in x and z.
bool segmentIntersection(float x1, float z1, float x2, float z2, float x3, float z3, float x4, float z4, float& x,
                         float& z);

/// The foot of p on the line a-b, or the nearer end when the foot falls outside the segment.
enVector3 closestPointOnPathSegment(const enVector3& p, const enVector3& a, const enVector3& b);

/// Length of a vector, and the vector over its length (zero for a zero vector). Inline: every driver calls
/// them dozens of times a tick.
inline float icontLength(const enVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
inline enVector3 icontNormalise(const enVector3& v) {
    const float l = icontLength(v);
    if (!(l > 0.0f) || !std::isfinite(l)) return enVector3{0, 0, 0};
    return enVector3{v.x / l, v.y / l, v.z / l};
}
