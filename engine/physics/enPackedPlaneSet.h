// A convex set of consecutive planes of a plane table, packed in 32 bits: count in bits 24-31, first
// plane index in bits 0-23. The region behind every plane of the set is solid.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/enCollisionPlane.h"

class enLineTest;
extern float planeEpsilon;

using enPlaneTable = std::vector<enCollisionPlane>;

struct enPackedPlaneSet {
    uint32_t word = 0;

    static enPackedPlaneSet make(uint32_t first, uint32_t count) { return {count << 24 | (first & 0xFFFFFFu)}; }
    uint32_t count() const { return word >> 24; }
    uint32_t first() const { return word & 0xFFFFFFu; }
    void clear() { word = 0; }
    /// Whether the set's planes lie within a table of that many planes.
    bool fits(size_t tableSize) const { return size_t(first()) + count() <= tableSize; }

    // The operations read the table of the tree the set belongs to; without one, or for a set that does
    // not fit it, containsPoint answers false and the other two do nothing.
    /// True when the point is strictly behind every plane (by the epsilon); an empty set holds every point.
    bool containsPoint(const enPlaneTable* table, const float* point) const;
    /// Copies the nearest face plane (id 0 or more) that the point is not in front of, when nearer than best.
    void nearestPlane(const enPlaneTable* table, const float* point, enCollisionPlane& out, float& best) const;
    /// Appends the part of the piece behind every plane, taken from the shared pools.
    void clipSegment(const enPlaneTable* table, const enLineTest& piece, std::vector<enLineTest*>& out) const;
};

/// The value of a point against a plane: positive in front.
inline float planeValue(const enCollisionPlane& p, const float* v) { return p.a * v[0] + p.b * v[1] + p.c * v[2] + p.d; }

/// The side of a line test against a plane by its start, else by its end: +1 front, -1 behind, 0 on.
inline int32_t lineTestSide(float startValue, float endValue) {
    if (startValue >= planeEpsilon) return 1;
    if (startValue <= -planeEpsilon) return -1;
    if (endValue >= planeEpsilon) return 1;
    if (endValue <= -planeEpsilon) return -1;
    return 0;
}
/// Whether the values put the two ends on opposite sides, each clear of the plane by the epsilon.
inline bool valuesCross(float startValue, float endValue) {
    return (startValue >= planeEpsilon && endValue <= -planeEpsilon) || (endValue >= planeEpsilon && startValue <= -planeEpsilon);
}
/// Splits the piece by the plane into two pieces from the shared pools (the cut point from the point pool).
void splitPieceByPlane(const enLineTest& piece, const enCollisionPlane& plane, enLineTest*& back, enLineTest*& front);
/// The back (or front) piece of splitPieceByPlane alone, from the shared pools.
enLineTest* splitPieceSide(const enLineTest& piece, const enCollisionPlane& plane, bool back);
/// A copy of the line test in a record of the shared line-test pool.
enLineTest* pooledCopy(const enLineTest& piece);
