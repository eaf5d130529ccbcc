// A held button turned into single actions: on the first tick, 13 ticks later, then every 2 ticks.
#pragma once
#include <cstdint>

struct gaHeldRepeat {
    bool active = false;
    int32_t nextTick = 0;

    /// Counted on the scene frame counter.
    bool update(bool pressed);
    /// The same on an explicit tick count.
    bool update(bool pressed, int32_t tick);
};
