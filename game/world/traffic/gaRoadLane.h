// One traffic lane: the name of its marker list and the junctions that leave it. Positions are always read
// from the marker-list registry, so a lane whose list vanishes simply has no markers.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enName.h"
#include "game/world/traffic/gaRoadLink.h"

class enMarkerList;

struct gaRoadLane {
    enName markerList;
    std::vector<gaRoadLink> links;  // in the order appended
    int32_t number = 0;             // the first number of the name; 0 when it does not scan
    bool rightHand = false;         // the name scans as a right-hand lane

    /// The lane's markers in the registry now, or null when the list is gone.
    const enMarkerList* markers() const;
    /// The marker count, 0 when the list is gone.
    int32_t markerCount() const;
};
