// enEggNameIndex: lookups are direct vector indexing by name id.
#include "engine/core/enEggNameIndex.h"

#include <algorithm>

#include "engine/core/enEgg.h"

enEggNameIndex::enEggNameIndex() { m_slots.reserve(5120); }

void enEggNameIndex::insert(enEgg* egg) {
    int32_t k = egg->name().id;
    if (k <= 0) return;
    if (m_slots.size() <= size_t(k)) m_slots.resize(size_t(k) + 1);
    Slot& s = m_slots[size_t(k)];
    if (!s.bucket) {
        s.bucket = std::make_unique<std::vector<enEgg*>>();
        s.id = egg->name();
    }
    s.bucket->push_back(egg);
}

void enEggNameIndex::remove(enEgg* egg) {
    int32_t k = egg->name().id;
    if (k <= 0 || size_t(k) >= m_slots.size() || !m_slots[size_t(k)].bucket) return;
    std::vector<enEgg*>& bucket = *m_slots[size_t(k)].bucket;
    auto it = std::find(bucket.begin(), bucket.end(), egg);
    if (it != bucket.end()) bucket.erase(it);
}

enEgg* enEggNameIndex::find(enName id) const {
    if (id.id <= 0 || size_t(id.id) >= m_slots.size()) return nullptr;
    const Slot& s = m_slots[size_t(id.id)];
    return s.bucket && !s.bucket->empty() ? s.bucket->front() : nullptr;
}

void enEggNameIndex::clear() { m_slots.clear(); }
