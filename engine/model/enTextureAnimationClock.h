// The one clock every animated texture counts its frames by: seconds since the last scene load,
// standing still while the game is paused and taking the clock's time again when it resumes.
#pragma once
#include "platform/window/wsTimer.h"

class enTextureAnimationClock {
public:
    static enTextureAnimationClock& instance();
    /// The time now, or the time the pause began while the entity manager is frozen.
    double seconds();
    /// Back to zero, not paused (at every scene load).
    void restart();

private:
    enTextureAnimationClock() = default;
    wsTimer m_timer;
    double m_heldAt = 0.0;
    bool m_held = false;
};
