// Small helpers the contact generators share: point velocities, time values that stay numbers, and
// the surface values of a contact.
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/enVector3.h"

class enRigidBody;

inline enVector3 toVector(const float* p) { return {p[0], p[1], p[2]}; }

/// The velocity of the point p carried by the body; zero without a body.
enVector3 pointVelocity(const enRigidBody* body, const enVector3& p);
/// The velocity of the point on body a relative to body b.
inline enVector3 relativeVelocity(const enRigidBody* a, const enRigidBody* b, const enVector3& p) {
    return pointVelocity(a, p) - pointVelocity(b, p);
}
/// |numerator / denominator|, +infinity when the denominator is 0 (0 / 0 too): a contact whose points do
/// not approach is never a number that is not one.
inline float timeValue(float numerator, float denominator) {
    return denominator == 0.0f ? INFINITY : std::fabs(numerator / denominator);
}
/// The unit vector of v, zero when shorter than 1e-6.
enVector3 unitOrZero(const enVector3& v);
/// A surface's restitution and friction by index (entry 0 for an index outside the table); the values
/// of a table's default entry when there is no table.
float surfaceRestitution(int32_t index);
float surfaceFriction(int32_t index);
