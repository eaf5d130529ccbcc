// The animation clock and its pause rule.
#include "engine/model/enTextureAnimationClock.h"

#include "engine/core/enEggManager.h"

// Hands out one shared time that holds still while the entity manager is frozen.
enTextureAnimationClock& enTextureAnimationClock::instance() {
    static enTextureAnimationClock s_clock;
    return s_clock;
}

double enTextureAnimationClock::seconds() {
    const double now = m_timer.elapsedSeconds();
    if (!enEggManager::instance().frozen()) {
        m_held = false;
        return now;
    }
    // Only the first call during a pause records the time; the timer runs on, so a pause from 10
    // to 15 seconds resumes at 15.
    if (!m_held) {
        m_held = true;
        m_heldAt = now;
    }
    return m_heldAt;
}

void enTextureAnimationClock::restart() {
    m_timer.restart();
    m_held = false;
    m_heldAt = 0.0;
}
