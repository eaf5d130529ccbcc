// A junction of the road network: where a car on one lane may continue on another (or the same) lane.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

struct gaRoadLink {
    enName fromLane;         // the lane on which the junction lies
    enName toLane;           // the lane it leads into
    int32_t fromMarker = 0;  // taken at this marker of the from lane
    int32_t toMarker = 0;    // driving continues at this marker of the to lane

    bool operator==(const gaRoadLink& o) const {
        return fromLane == o.fromLane && toLane == o.toLane && fromMarker == o.fromMarker && toMarker == o.toMarker;
    }
};
static_assert(sizeof(gaRoadLink) == 16, "a junction is four 32-bit fields");
