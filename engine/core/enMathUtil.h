// Shared tolerances and the transform helpers built on vectors and matrices.
#pragma once

#include "engine/core/enMarker.h"
#include "engine/core/enVector3.h"

#include <span>

struct enMatrix44;

/// Tolerance of every unit-length and parallel test.
inline constexpr float enFloatEpsilon = 0x1p-23f;
/// Square of the smallest normal float; squared lengths at or below it count as zero (compared in double).
inline constexpr double enTinySquare = 0x1p-252;

/// v lies within enFloatEpsilon of zero.
inline bool enWithinEpsilon(float v) { return v >= -enFloatEpsilon && v <= enFloatEpsilon; }

struct enVector2 {
    float x, y;
};

/// Position, then angles in degrees: pitch about x, roll about z, yaw about y.
struct enPositionAngles {
    float x, y, z;
    float pitch, roll, yaw;
};

/// (0, 0) for a zero pair, the input when already of unit length, else the input scaled to unit length. out may be in.
void normalizeVector2d(const enVector2& in, enVector2& out);

/// Blend of two transforms by t, re-orthonormalised; a uniform scale is blended separately. out may be a or b.
void interpolateTransform(const enMatrix44& a, const enMatrix44& b, float t, enMatrix44& out);

/// True when the point lies inside the loop in the x-z plane; false for fewer than three points.
bool isPointInsideLoop(std::span<const enMarker> loop, const enVector3& point);

/// The transform of a position and three angles.
void positionAnglesToMatrix(const enPositionAngles& record, enMatrix44& out);
