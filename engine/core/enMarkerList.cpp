// enMarkerListRegistry: direct slots by name id, grown on demand.
#include "engine/core/enMarkerList.h"

enMarkerListRegistry& enMarkerListRegistry::instance() {
    static enMarkerListRegistry* registry = new enMarkerListRegistry();
    return *registry;
}

enMarkerList* enMarkerListRegistry::find(enName name) const {
    if (name.id <= 0 || size_t(name.id) >= m_slots.size()) return nullptr;
    return m_slots[name.id].list.get();
}

enMarkerList* enMarkerListRegistry::create(enName name) {
    enMarkerList* list = new enMarkerList();
    set(name, list);
    return find(name) == list ? list : nullptr;
}

void enMarkerListRegistry::set(enName name, enMarkerList* list) {
    if (name.id <= 0) {
        delete list;
        return;
    }
    if (size_t(name.id) >= m_slots.size()) m_slots.resize(size_t(name.id) + 1);
    Slot& slot = m_slots[name.id];
    slot.list.reset(list);
    slot.name = list ? name : enName();
}

void enMarkerListRegistry::remove(enName name) {
    if (name.id <= 0 || size_t(name.id) >= m_slots.size()) return;
    m_slots[name.id].list.reset();
    m_slots[name.id].name = enName();
}

void enMarkerListRegistry::clear() { m_slots.clear(); }
