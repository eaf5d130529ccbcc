// A corner of a convex hull: its world position (a point of the hull's shape part, or of the shared
// point pool when a cut made it), its side of the current cutting plane, and what the contact code
// keeps on it from step to step.
#pragma once
#include <cstdint>

#include "engine/core/enCollisionPlane.h"

struct enHullFace;

struct enHullVertex {
    uint8_t fromFile = 0;
    int32_t side = -1;  // -1 behind the cutting plane, 0 on it, +1 in front
    int32_t index = -1;
    float* position = nullptr;
    /// The other hull's face it last pushed out through, while it stays inside that hull.
    enHullFace* faceLink = nullptr;
    /// The tree face plane it entered the solid through, while it stays inside; the default plane else.
    enCollisionPlane contactPlane;

    /// A fresh position from the shared point pool holding the point.
    void takePosition(const float* point);
    void reset() { *this = enHullVertex(); }
};
