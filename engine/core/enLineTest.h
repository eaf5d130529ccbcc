// Directed segments between shared points, and the edge operations of the collision geometry.
#pragma once
#include <cstdint>

#include "engine/core/enCollisionPlane.h"

/// The side tolerance of the collision geometry's plane tests.
extern float planeEpsilon;

class enLineTest {
public:
    enLineTest() : owner(this) {}
    enLineTest(const enLineTest&) = default;
    enLineTest& operator=(const enLineTest&) = default;

    /// The two points (owned elsewhere), their unit direction and length; no polygons, tag 0, owner
    /// itself.
    void set(const float* from, const float* to);
    /// As set; the owner is stored and the tag becomes its id.
    void set(const float* from, const float* to, const enCollisionPlane* ownerRecord);
    /// As set, with the caller's pointer as the tag.
    void setTagged(const float* from, const float* to, const void* tagPointer);
    void copy(const enLineTest& other) { *this = other; }

    const float* start = nullptr;
    const float* end = nullptr;
    float direction[3] = {0.0f, 0.0f, 0.0f};  // zero when the length is below 0.000001
    float length = 0.0f;
    const enCollisionPlane* polygons[2] = {nullptr, nullptr};  // the faces on either side of an edge
    const void* owner;
    uintptr_t tag = 0;
};

/// The area of the triangle a, b, c; 0 for a degenerate one.
float triangleArea(const float* a, const float* b, const float* c);
/// The point that two edges share (compared as pointers), or null.
const float* sharedVertex(const enLineTest& e1, const enLineTest& e2);
/// Cuts the edge by the plane: the cut point is written to cut (owned by the caller) and the two
/// pieces, each ending at it, to outA and outB.
void splitByPlane(const enLineTest& edge, const enCollisionPlane& plane, enLineTest& outA, enLineTest& outB, float* cut);
/// One of splitByPlane's two pieces alone (outA when wantA), the very piece it would make.
void splitOneSideByPlane(const enLineTest& edge, const enCollisionPlane& plane, bool wantA, enLineTest& out, float* cut);
bool bothSidesSet(const enLineTest& edge);
bool bothSidesValid(const enLineTest& edge);
/// Extends the edge over the other when they share an end point; direction and length are kept.
bool joinEdge(enLineTest& edge, const enLineTest& other);
/// The line in which two planes meet; false (point 0, 0, 0) when they are parallel.
bool intersectPlanes(const enCollisionPlane& p1, const enCollisionPlane& p2, float* point, float* direction);

class enSegment {
public:
    void set(const float* from, const float* to);
    /// A capsule test: the point lies within sqrt(radiusSquared) of the segment, boundary included.
    bool isPointWithin(const float* point, float radiusSquared) const;

    float delta[3] = {0.0f, 0.0f, 0.0f};
    float direction[3] = {0.0f, 0.0f, 0.0f};
    float start[3] = {0.0f, 0.0f, 0.0f};
    float end[3] = {0.0f, 0.0f, 0.0f};
};
