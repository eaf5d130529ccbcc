// The member directory of the data archive: lower-cased member name to its central entry.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

class enArchive;

class enArchiveIndex {
public:
    /// Walks every entry of the archive (not owned). Mode 0 is the only mode: the conversion
    /// between the two forms belongs to the data builder; any other mode also prints progress.
    enArchiveIndex(enArchive* archive, int mode = 0);

    /// Makes the member current when the name (exact, case-sensitive) is in the index.
    bool locate(const char* name);
    bool valid() const { return m_valid; }
    size_t size() const { return m_entries.size(); }

private:
    struct Place {
        uint32_t position;
        uint32_t number;
    };
    enArchive* m_archive;
    std::unordered_map<std::string, Place> m_entries;
    bool m_valid = false;
    bool m_progress = false;
};
