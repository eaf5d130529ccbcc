// enPortalData: the even-odd point-in-outline test and the zone lookup.
#include "engine/model/enPortalData.h"

bool enPortalZone::contains(float x, float z) const {
    const size_t n = edges.size();
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float* a = edges[i].first;
        const float* b = edges[j].first;
        // On the edge counts as inside: the cross product is zero and the point lies between the ends.
        const float cross = (b[0] - a[0]) * (z - a[2]) - (b[2] - a[2]) * (x - a[0]);
        if (cross == 0.0f && (x - a[0]) * (x - b[0]) <= 0.0f && (z - a[2]) * (z - b[2]) <= 0.0f) return true;
        if ((a[2] > z) != (b[2] > z)) {
            const float at = a[0] + (z - a[2]) * (b[0] - a[0]) / (b[2] - a[2]);
            if (x < at) inside = !inside;
        }
    }
    return inside;
}

int32_t enPortalData::findZone(int32_t zoneSet, float x, float z) const {
    if (zoneSet < 0 || size_t(zoneSet) >= zoneSets.size()) return -1;
    const enPortalZoneSet& set = zoneSets[size_t(zoneSet)];
    for (size_t i = 0; i < set.size(); ++i)
        if (set[i].contains(x, z)) return int32_t(i);
    return -1;
}
