// Entities by name: a vector indexed directly by name id, each slot a bucket in insertion order.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enName.h"

class enEgg;

class enEggNameIndex {
public:
    enEggNameIndex();
    /// Appends the entity to its name's bucket; names of id 0 and below are not indexed.
    void insert(enEgg* egg);
    /// Erases the first occurrence of the entity from its name's bucket.
    void remove(enEgg* egg);
    /// The first entity inserted under the id, or null.
    enEgg* find(enName id) const;
    void clear();

private:
    struct Slot {
        enName id;
        std::unique_ptr<std::vector<enEgg*>> bucket;
    };
    std::vector<Slot> m_slots;
};
