// The texture-scroll clock and its pause rule.
#include "engine/render/enTextureScrollClock.h"

#include "engine/core/enEggManager.h"

// Subtracts frozen time from one running timer, so seconds stands still during a freeze and
// resumes without a jump, provided update sees each change of the frozen flag.
enTextureScrollClock& enTextureScrollClock::instance() {
    static enTextureScrollClock s_clock;
    return s_clock;
}

void enTextureScrollClock::update() {
    const bool frozen = enEggManager::instance().frozen();
    // Only a change of state moves the books.
    if (frozen == m_frozen) return;
    if (frozen) {
        m_frozenAt = m_timer.elapsedSeconds() - m_pausedTotal;
    } else {
        // Frozen at 10 s and resumed at 15 s, the total becomes 5, so seconds continues from 10.
        m_pausedTotal = m_timer.elapsedSeconds() - m_frozenAt;
    }
    m_frozen = frozen;
}

double enTextureScrollClock::seconds() const { return m_frozen ? m_frozenAt : m_timer.elapsedSeconds() - m_pausedTotal; }

void enTextureScrollClock::reset() {
    m_pausedTotal = 0.0;
    m_frozenAt = 0.0;
    m_frozen = false;
    m_timer.restart();
}

void resetTextureScrollClock() { enTextureScrollClock::instance().reset(); }
