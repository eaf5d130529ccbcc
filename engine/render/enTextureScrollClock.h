// The clock scrolling textures follow: one timer for every basic pass, held still while the game
// is frozen and continuing from where it stopped, restarted at every scene load.
#pragma once
#include "platform/window/wsTimer.h"

class enTextureScrollClock {
public:
    static enTextureScrollClock& instance();
    /// Follows the entity manager's frozen flag; called once a frame before anything scrolls.
    void update();
    /// Seconds of unfrozen time since the last reset.
    double seconds() const;
    /// No pause time, not paused, the timer back at zero.
    void reset();

private:
    enTextureScrollClock() = default;
    wsTimer m_timer;
    double m_pausedTotal = 0.0;  // frozen time taken off the timer
    double m_frozenAt = 0.0;
    bool m_frozen = false;
};

/// The scene-loaded notice's restart of the scroll clock.
void resetTextureScrollClock();
