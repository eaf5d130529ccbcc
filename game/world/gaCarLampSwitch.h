// A lamp node of a car model: a switch node found by name in the car's 3D part, state 1 unlit and 2 lit.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class enEgg;
struct en3dSwitch;

class gaCarLampSwitch {
public:
    /// Looks the node up in the entity's 3D part; false when it has none of that name.
    bool find(enEgg* egg, enName node);
    bool found() const { return m_found; }
    /// Sets state 2 (lit) when the node has at least two states, state 1 when it has at least one. The node
    /// is found again each time: a model changed since start drops the part's switch records.
    void set(enEgg* egg, bool lit) const;
    /// The node's state now, 0 when it is gone.
    int32_t state(enEgg* egg) const;

private:
    en3dSwitch* node(enEgg* egg) const;
    enName m_name;
    bool m_found = false;
};
