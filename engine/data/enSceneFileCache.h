// The scene file preload cache: the files of the scene manager's preload list, read into memory.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enString.h"

class enSceneFileCache {
public:
    static enSceneFileCache& instance();

    /// The list of scene names to keep in memory (not owned); null puts back the scene manager's
    /// preload list, the one the running program uses.
    void setSceneList(const std::vector<enName>* list) { m_list = list; }
    /// Once per tick: fills the cache again when the list's length changed since the last fill.
    void update();
    /// Reads every listed scene (resolved by the path manager) through enFile, disk then archive;
    /// a missing or unreadable file gets an entry without a path.
    void fill(const std::vector<enName>& list);
    /// The first entry whose path equals the given one exactly (case-sensitive), with its length;
    /// -1 and 0 when there is none.
    int find(const char* path, size_t& length) const;
    /// Copies the entry's bytes into a buffer that holds its length; false out of range.
    bool copyOut(int index, void* destination) const;
    size_t entryCount() const { return m_paths.size(); }

private:
    enSceneFileCache();
    const std::vector<enName>* m_list = nullptr;
    size_t m_filledCount = 0;
    std::vector<enString> m_paths;
    std::vector<std::unique_ptr<char[]>> m_bytes;
    std::vector<size_t> m_lengths;
};
