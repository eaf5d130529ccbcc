// One cache of loaded resources by name id: a table of entries that grows by doubling, an entry
// per name ever asked for, each loaded once, a failure remembered until the entry is dropped.
#pragma once
#include "engine/core/enResourceRef.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class enFile;

/// One name's entry: the loaded object (null before the first load and after a failed one), the
/// reference of the first request (its group decides when the entry dies) and the load attempts.
template <class T>
struct enResourceCacheEntry {
    std::unique_ptr<T> object;
    enResourceRef reference;
    int32_t loadCount = 0;
};

template <class T>
class enResourceCache {
public:
    static constexpr size_t kInitialSlots = 1024;

    explicit enResourceCache(enFile* log) : m_log(log), m_table(kInitialSlots) {}
    virtual ~enResourceCache() = default;
    enResourceCache(const enResourceCache&) = delete;
    enResourceCache& operator=(const enResourceCache&) = delete;

    /// The object of the reference, loading it on the first request; null for a failed name, which
    /// is not tried again until its entry is dropped.
    T* get(const enResourceRef& ref) {
        const int32_t id = ref.id();
        if (id < 0) return nullptr;  // ids are dense and start at 0
        if (size_t(id) >= m_table.size()) m_table.resize(std::max(m_table.size() * 2, size_t(id) + 1));
        std::unique_ptr<Entry>& slot = m_table[size_t(id)];
        if (!slot) {
            slot = std::make_unique<Entry>();
            slot->reference = ref;
        }
        if (slot->object) return slot->object.get();
        if (slot->loadCount > 0) return nullptr;
        slot->object = load(ref);
        ++slot->loadCount;
        return slot->object.get();
    }
    /// Destroys every object and frees every entry (failed ones too); the table keeps its size.
    void destroyAll() {
        for (std::unique_ptr<Entry>& slot : m_table) slot.reset();
    }
    /// Destroys the objects and entries first asked for in the group.
    void releaseGroup(enName group) {
        for (std::unique_ptr<Entry>& slot : m_table)
            if (slot && slot->reference.group() == group) slot.reset();
    }

    size_t slotCount() const { return m_table.size(); }
    /// The entry of the name id, or null.
    const enResourceCacheEntry<T>* entry(int32_t id) const {
        return id >= 0 && size_t(id) < m_table.size() ? m_table[size_t(id)].get() : nullptr;
    }
    enFile* log() const { return m_log; }

protected:
    using Entry = enResourceCacheEntry<T>;
    /// Reads the named resource; null when it cannot be had.
    virtual std::unique_ptr<T> load(const enResourceRef& ref) = 0;
    template <class F>
    void forEachObject(F&& f) {
        for (std::unique_ptr<Entry>& slot : m_table)
            if (slot && slot->object) f(*slot->object);
    }

private:
    enFile* m_log;
    std::vector<std::unique_ptr<Entry>> m_table;
};
