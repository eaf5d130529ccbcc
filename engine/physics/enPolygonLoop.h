// A convex polygon held as a loop of line tests, one per side, each with the planes that bound it at
// its two ends and the plane it was cut along: split, merged and walked by the contact code.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/enCollisionPlane.h"
#include "engine/core/enLineTest.h"

class enRecordPool;

// A side's fields as the loops use them: polygons[0] and [1] are the planes at its start and end, owner
// the line test it was first cut from, tag the plane it was made along.
inline const enCollisionPlane* sourcePlaneOf(const enLineTest& side) {
    return reinterpret_cast<const enCollisionPlane*>(side.tag);
}
inline void setSourcePlane(enLineTest& side, const enCollisionPlane* plane) { side.tag = reinterpret_cast<uintptr_t>(plane); }

class enPolygonLoop {
public:
    enPolygonLoop() { cornerSides.reserve(8); }

    /// Fills the corner lists against the plane; true when there are corners on both sides of it.
    bool classify(const enCollisionPlane& plane);
    /// After classify: +1 or -1 when every corner is on that side or in the plane, 0 when all lie in it.
    int32_t side() const;
    /// After classify: cuts the loop into the part behind the plane and the part in front, each closed
    /// by a side along the plane. False (the results half made) for a side lying in the plane, a third
    /// crossing or a wrong number of corners on the plane.
    bool splitByPlane(const enCollisionPlane& plane, enPolygonLoop& back, enPolygonLoop& front);
    /// Puts the side between the first two neighbours that each share a corner with it.
    bool insertSide(enLineTest* side);
    /// Joins the other loop's sides into this one along a side both were cut along; the other loop is
    /// emptied. False when they have no such side or their sides do not meet.
    bool merge(enPolygonLoop& other);

    // Each rotation stops after one full turn at most.
    void rotateWhileLastBounded();
    void rotateUntilLast(const enLineTest* side);
    void rotateUntilFirst(const enLineTest* side);
    void popFront();
    void popBack() { sides.pop_back(); }
    void pushBack(enLineTest* side) { sides.push_back(side); }
    void pushFront(enLineTest* side) { sides.insert(sides.begin(), side); }

    /// Appends pairs of face planes of different ids met at the loop's corners (two entries a pair).
    void cornerFacePlanes(std::vector<const enCollisionPlane*>& out);
    /// Gives every side whose source plane has a corner of the loop in front of it the source plane
    /// turned around as its end plane.
    void closeSideEnds();
    /// Whether a corner not on the side lies on the given side (sign) of the side's source plane.
    bool hasCornerOnSide(const enLineTest* side, int32_t sign) const;
    float area() const;
    void centre(float* out) const;
    void assign(const enPolygonLoop& other);
    void reset();
    /// The corner between side i - 1 and side i (the last and the first for 0), or null.
    const float* corner(size_t i) const;

    std::vector<enLineTest*> sides;
    std::vector<int32_t> cornerSides;
    std::vector<const float*> cornersOnPlane;
};

/// The shared pool of loop records; the owner of a query gives them back with releaseAll.
enRecordPool& enPolygonLoopPool();
/// An empty loop from the pool.
enPolygonLoop* takePolygonLoop();
