// enEggNameIndex: lookups are direct slot indexing by name id.
#include "engine/core/enEggNameIndex.h"

#include <algorithm>

#include "engine/core/enEgg.h"

// Keeps name buckets in step with the entities and counts every call as a change, even one that
// alters no bucket. Both calls use the entity's present name, so a rename must remove it before
// the name changes and insert it afterwards.
enEggNameIndex::enEggNameIndex() { m_slots.reserve(5120); }

void enEggNameIndex::insert(enEgg* egg) {
    ++m_changes;
    if (egg->name().id <= 0) return;
    std::vector<enEgg*>* bucket = m_slots.find(egg->name());
    if (!bucket) bucket = m_slots.create(egg->name());
    bucket->push_back(egg);
}

void enEggNameIndex::remove(enEgg* egg) {
    ++m_changes;
    std::vector<enEgg*>* bucket = m_slots.find(egg->name());
    if (!bucket) return;
    auto it = std::find(bucket->begin(), bucket->end(), egg);
    if (it != bucket->end()) bucket->erase(it);
}
