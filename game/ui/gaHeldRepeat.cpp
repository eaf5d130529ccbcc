// gaHeldRepeat: the repeat stream of a held button.
#include "game/ui/gaHeldRepeat.h"

#include "engine/core/enFrameCounters.h"

namespace {
// Turns a held button into a first action, a delayed repeat and steady repeats.
constexpr int32_t kFirstRepeat = 13;
constexpr int32_t kRepeat = 2;
}  // namespace

bool gaHeldRepeat::update(bool pressed) { return update(pressed, enFrameCounters::instance().sceneCounter().ticks); }

bool gaHeldRepeat::update(bool pressed, int32_t tick) {
    if (!pressed) {
        active = false;
        return false;
    }
    if (!active) {
        nextTick = tick + kFirstRepeat;
        active = true;
        return true;
    }
    if (tick < nextTick) return false;
    // Counts from the due tick, not the current one, so a late call keeps the rhythm: 113, 115,
    // 117.
    nextTick += kRepeat;
    return true;
}
