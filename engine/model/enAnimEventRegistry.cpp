// enAnimEventRegistry: the handler table, empty until someone registers.
#include "engine/model/enAnimEventRegistry.h"

#include <algorithm>

// Keeps the handlers in one flat list, created on the first instance call: add appends without
// looking for duplicates, and lookup scans from the front, so the earliest of several matching
// entries answers until remove drops it.
enAnimEventRegistry& enAnimEventRegistry::instance() {
    static enAnimEventRegistry r;
    return r;
}

void enAnimEventRegistry::add(int32_t owner, enName animation, int32_t event, enAnimEventHandler* handler) {
    m_entries.push_back({owner, animation, event, handler});
}

void enAnimEventRegistry::remove(enAnimEventHandler* handler) {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.handler == handler; }), m_entries.end());
}

enAnimEventHandler* enAnimEventRegistry::lookup(int32_t owner, enName animation, int32_t event) const {
    for (const Entry& e : m_entries)
        if (e.owner == owner && e.animation == animation && e.event == event) return e.handler;
    return nullptr;
}
