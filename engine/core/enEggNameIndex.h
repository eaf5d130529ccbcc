// Entities by name: a slot per name id, each a bucket in insertion order.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enNameSlots.h"

class enEgg;

class enEggNameIndex {
public:
    enEggNameIndex();
    /// Appends the entity to its name's bucket; names of id 0 and below are not indexed.
    void insert(enEgg* egg);
    /// Erases the first occurrence of the entity from its name's bucket.
    void remove(enEgg* egg);
    /// The first entity inserted under the id, or null.
    enEgg* find(enName id) const {
        const std::vector<enEgg*>* bucket = m_slots.find(id);
        return bucket && !bucket->empty() ? bucket->front() : nullptr;
    }
    /// The bucket of the id; null for an id of 0 or below, an index without storage or an id past its end.
    const std::vector<enEgg*>* bucket(enName id) const { return m_slots.find(id); }
    void clear() {
        m_slots.clear();
        ++m_changes;
    }
    /// Raised by every insert, remove and clear: while it reads the same, every find answers as it did.
    uint64_t changes() const { return m_changes; }

private:
    enNameSlots<std::vector<enEgg*>> m_slots;
    uint64_t m_changes = 0;
};
