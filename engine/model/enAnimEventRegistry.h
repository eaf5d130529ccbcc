// The process's table of animation event handlers by event owner, animation and event index.
// Nothing in the game registers one; tests and tools may.
#pragma once
#include "engine/core/enName.h"

#include <cstdint>
#include <vector>

class en3d;

class enAnimEventHandler {
public:
    virtual ~enAnimEventHandler() = default;
    /// An event fired: the part whose channel passed it and the event's value.
    virtual void fire(en3d* part, int32_t value) = 0;
};

class enAnimEventRegistry {
public:
    static enAnimEventRegistry& instance();

    /// Not owned; it must stay alive while registered.
    void add(int32_t owner, enName animation, int32_t event, enAnimEventHandler* handler);
    /// Drops every entry of the handler.
    void remove(enAnimEventHandler* handler);
    /// The handler of the first entry matching all three, or null.
    enAnimEventHandler* lookup(int32_t owner, enName animation, int32_t event) const;
    size_t size() const { return m_entries.size(); }

private:
    enAnimEventRegistry() = default;
    struct Entry {
        int32_t owner;
        enName animation;
        int32_t event;
        enAnimEventHandler* handler;
    };
    std::vector<Entry> m_entries;
};
