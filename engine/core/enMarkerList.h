// Named marker lists of the current scene: race lines, lanes, start grids, camera paths.
#pragma once
#include <vector>

#include "engine/core/enMarker.h"
#include "engine/core/enNameSlots.h"

/// The markers of one list, in file order.
class enMarkerList {
public:
    std::vector<enMarker> markers;

    size_t size() const { return markers.size(); }
    /// The marker at the index, or null outside the list.
    const enMarker* at(size_t index) const { return index < markers.size() ? &markers[index] : nullptr; }
    void append(const enMarker& marker) { markers.push_back(marker); }
};

/// Marker lists by name id (find, create, set, remove, clear, slots); set destroys the list it replaces.
class enMarkerListRegistry : public enNameSlots<enMarkerList> {
public:
    static enMarkerListRegistry& instance();
};
