// enFrameCounters: counters advance once per tick at the start of the engine step.
#include "engine/core/enFrameCounters.h"

#include <algorithm>

enFrameCounter::enFrameCounter(enFrameCounters* owner) : m_owner(owner ? owner : &enFrameCounters::instance()) {
    m_owner->m_counters.push_back(this);
}

enFrameCounter::~enFrameCounter() {
    auto& list = m_owner->m_counters;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
}

enFrameCounters::enFrameCounters() {
    // The built-ins join this list directly: instance() is still being built.
    m_engine = new enFrameCounter(this);
    m_scene = new enFrameCounter(this);
}

enFrameCounters& enFrameCounters::instance() {
    static enFrameCounters* counters = new enFrameCounters();
    return *counters;
}

void enFrameCounters::advanceAll() {
    for (enFrameCounter* c : m_counters)
        if (c->running) ++c->ticks;
}

void enFrameCounters::resetBuiltIn() {
    m_engine->restart();
    m_scene->restart();
}
