// One segment of the collision manager's segment queries: the two points go in, the first hit comes back in place.
#pragma once
#include <cstdint>

#include "engine/core/enVector3.h"

struct enSegmentQuery {
    enVector3 firstPoint{};
    enVector3 lastPoint{};
    enVector3 hitPoint{};
    enVector3 hitNormal{};
    int32_t faceId = -1;
    uint8_t hit = 0;

    /// What a miss leaves: flag clear, zero point and normal, face id -1.
    void clearHit() {
        hitPoint = hitNormal = enVector3{};
        faceId = -1;
        hit = 0;
    }
};
