// wsTimer over the platform's monotonic counter.
#include "platform/window/wsTimer.h"

#include "platform/window/wsPlatform.h"

// Measures seconds as the counter's distance from a stored start, divided by the frequency read
// when that start was set, so the same back-end should stay current in between.
wsTimer::wsTimer() { restart(); }

void wsTimer::restart() {
    m_frequency = double(wsPlatform::current().counterFrequency());
    m_start = int64_t(wsPlatform::current().counter());
}

void wsTimer::setElapsed(double t) {
    m_frequency = double(wsPlatform::current().counterFrequency());
    // At 1000 counts per second, t = 2.5 puts the start 2500 counts back.
    m_start = int64_t(wsPlatform::current().counter()) - int64_t(t * m_frequency);
}

double wsTimer::elapsedSeconds() const {
    return double(int64_t(wsPlatform::current().counter()) - m_start) / m_frequency;
}
