// A reference to a named resource: a pool-1 id of the normalised path and its resource group.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class enString;

class enResourceRef {
public:
    /// A reference made now: the path's id (none for null, "" and "Null") in the current resource group.
    static enResourceRef fromPath(const char* path);
    /// Normalises the path and interns it in pool 1; null, empty or "Null" give id 0.
    void setName(const char* path);
    /// The text of the id in pool 1, or null.
    const char* getName() const;
    /// Lower-cases, turns "/" into "\", drops everything up to "graphics\" and the extension.
    static void normalizePath(const char* path, enString& out);

    int32_t id() const { return m_id; }
    void setId(int32_t id) { m_id = id; }
    enName group() const { return m_group; }
    void setGroup(enName group) { m_group = group; }
    bool isEmpty() const { return m_id == 0; }
    bool operator==(const enResourceRef& other) const { return m_id == other.m_id; }

private:
    int32_t m_id = 0;
    enName m_group;
};
