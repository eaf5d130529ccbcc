// The table of named particle records, always holding the seed record that emission borrows as parent.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/enParticleRecord.h"

class enParticleRecords {
public:
    /// The table, created on first use with only the seed record.
    static enParticleRecords& instance();
    enParticleRecords();

    /// Index of the first record of that name, or -1.
    int32_t find(enName name) const;
    /// Overwrites the record of the same name in place, else appends; answers its index.
    int32_t addOrReplace(const enParticleRecord& record);
    /// Later records move down by one; an index outside the table does nothing.
    void remove(int32_t index);
    void clear();
    /// Empty but for a new "particle/seed" record.
    void reset();

    int32_t size() const { return int32_t(m_records.size()); }
    /// The record at the index, or null outside the table (indices held by particles, requests and files
    /// may be stale).
    enParticleRecord* at(int32_t index) { return index >= 0 && index < size() ? &m_records[size_t(index)] : nullptr; }
    const enParticleRecord* at(int32_t index) const {
        return index >= 0 && index < size() ? &m_records[size_t(index)] : nullptr;
    }
    int32_t seedIndex() const { return m_seedIndex; }
    std::vector<enParticleRecord>& records() { return m_records; }

    /// Set by anyone; the next update that runs drops every live particle and clears it.
    uint8_t clearRequest = 0;

private:
    std::vector<enParticleRecord> m_records;
    int32_t m_seedIndex = -1;
};
