// Named marker lists of the current scene: race lines, lanes, start grids, camera paths.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/enMarker.h"
#include "engine/core/enName.h"

/// The markers of one list, in file order.
class enMarkerList {
public:
    std::vector<enMarker> markers;

    size_t size() const { return markers.size(); }
    /// The marker at the index, or null outside the list.
    const enMarker* at(size_t index) const { return index < markers.size() ? &markers[index] : nullptr; }
    void append(const enMarker& marker) { markers.push_back(marker); }
};

/// Slots indexed directly by list name id; an empty slot has id 0 and no list.
class enMarkerListRegistry {
public:
    struct Slot {
        enName name;
        std::unique_ptr<enMarkerList> list;
    };

    static enMarkerListRegistry& instance();

    /// The list stored under the name, or null.
    enMarkerList* find(enName name) const;
    /// A new empty list under the name, replacing the one there; the registry owns it.
    enMarkerList* create(enName name);
    /// Stores the list (owned from now on) under the name, destroying the one there. Id 0 is refused
    /// and the list destroyed, since that id marks empty slots.
    void set(enName name, enMarkerList* list);
    void remove(enName name);
    void clear();

    /// For walks in id order; skip slots without a list.
    const std::vector<Slot>& slots() const { return m_slots; }

private:
    std::vector<Slot> m_slots;
};
