// enSceneFileCache: refilled whenever the preload list changes length; exact path lookups.
#include "engine/data/enSceneFileCache.h"

#include <cstring>

#include "engine/core/enSceneManager.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"

namespace {
// Keeps the scene files of a list in memory, to be found by full path and copied out. update()
// compares the list's length with that of the last fill and calls fill() on a difference; find()
// turns a path into an index, which copyOut() takes. Paths, buffers and lengths sit in three
// parallel vectors under the list's own index, so an index from before a new fill no longer holds.
constexpr size_t kReservedEntries = 75;
}

enSceneFileCache& enSceneFileCache::instance() {
    static enSceneFileCache* cache = new enSceneFileCache();
    return *cache;
}

enSceneFileCache::enSceneFileCache() {
    m_paths.reserve(kReservedEntries);
    m_bytes.reserve(kReservedEntries);
    m_lengths.reserve(kReservedEntries);
}

void enSceneFileCache::update() {
    const std::vector<enName>& list = m_list ? *m_list : enSceneManager::instance().preloadScenes;
    if (list.size() != m_filledCount) fill(list);
}

void enSceneFileCache::fill(const std::vector<enName>& list) {
    m_bytes.clear();
    m_paths.assign(list.size(), enString());
    m_bytes.resize(list.size());
    m_lengths.assign(list.size(), 0);
    for (size_t i = 0; i < list.size(); ++i) {
        enString path = enPathManager::instance().resolveScene(list[i].text());
        enFile file;
        if (!file.open(path.c_str(), false, true)) continue;
        uint32_t size = 0;
        // A failed read keeps no buffer: the entry stays without a path and is never found.
        if (auto bytes = file.readWhole(size)) {
            m_paths[i] = path;
            m_lengths[i] = size;
            m_bytes[i] = std::move(bytes);
        }
        file.close();
    }
    // Set even when some files failed, so a missing file is not tried again on every tick.
    m_filledCount = list.size();
}

int enSceneFileCache::find(const char* path, size_t& length) const {
    length = 0;
    if (!path) return -1;
    for (size_t i = 0; i < m_paths.size(); ++i) {
        if (m_paths[i].hasText() && std::strcmp(m_paths[i].c_str(), path) == 0) {
            length = m_lengths[i];
            return int(i);
        }
    }
    return -1;
}

bool enSceneFileCache::copyOut(int index, void* destination) const {
    // The sign is tested before the cast, since -1 from find() would turn into a huge size_t. An
    // entry whose file failed copies nothing and still answers true.
    if (index < 0 || size_t(index) >= m_paths.size() || !destination) return false;
    if (m_lengths[index] && m_bytes[index]) std::memcpy(destination, m_bytes[index].get(), m_lengths[index]);
    return true;
}
