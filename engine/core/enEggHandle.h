// A reference to an entity that may outlive it: it reads as empty once the entity is destroyed.
#pragma once
#include <cstdint>

class enEgg;

class enEggHandle {
public:
    enEggHandle() = default;
    explicit enEggHandle(const enEgg* egg);
    /// The entity while it exists (dead or alive), else null.
    enEgg* get() const;
    bool isEmpty() const { return get() == nullptr; }
    void reset() { m_slot = -1; }

private:
    int32_t m_slot = -1;
    uint32_t m_generation = 0;
};
