// Owned objects in slots indexed directly by name id; an empty slot has id 0 and no object.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/enName.h"

template <class T>
class enNameSlots {
public:
    struct Slot {
        enName name;
        std::unique_ptr<T> list;
    };

    /// The object stored under the name, or null.
    T* find(enName name) const {
        if (name.id <= 0 || size_t(name.id) >= m_slots.size()) return nullptr;
        return m_slots[size_t(name.id)].list.get();
    }
    /// A new empty object under the name, replacing (and destroying) the one there; null for id 0.
    T* create(enName name) {
        T* list = new T();
        set(name, list);
        return find(name) == list ? list : nullptr;
    }
    /// Stores the object (owned from now on) under the name, destroying the one there. Id 0 is refused
    /// and the object destroyed, since that id marks empty slots.
    void set(enName name, T* list) {
        if (name.id <= 0) {
            delete list;
            return;
        }
        if (size_t(name.id) >= m_slots.size()) m_slots.resize(size_t(name.id) + 1);
        Slot& slot = m_slots[size_t(name.id)];
        slot.list.reset(list);
        slot.name = list ? name : enName();
    }
    void remove(enName name) {
        if (name.id <= 0 || size_t(name.id) >= m_slots.size()) return;
        m_slots[size_t(name.id)].list.reset();
        m_slots[size_t(name.id)].name = enName();
    }
    void clear() { m_slots.clear(); }

    /// For walks in id order; skip slots without an object.
    const std::vector<Slot>& slots() const { return m_slots; }

private:
    std::vector<Slot> m_slots;
};
