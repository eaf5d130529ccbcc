// A model's portal cells: zone sets of zones in the horizontal x-z plane, each zone an outline of
// edges with the zone across each edge, the zones always drawn with it and a flag byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct enPortalEdge {
    float first[3] = {0, 0, 0};
    float second[3] = {0, 0, 0};
    int32_t neighbour = -1;  // -1: a wall
};

struct enPortalZone {
    std::vector<enPortalEdge> edges;
    std::vector<int32_t> drawnWith;
    uint8_t flag = 0;

    /// Whether the outline (first points, y ignored) holds the point; a point on an edge is inside.
    bool contains(float x, float z) const;
};

using enPortalZoneSet = std::vector<enPortalZone>;

struct enPortalData {
    std::vector<enPortalZoneSet> zoneSets;
    /// The first zone of the set whose outline holds the point, or -1 (also for a set out of range).
    int32_t findZone(int32_t zoneSet, float x, float z) const;
};
