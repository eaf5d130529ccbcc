// The high-resolution clock of the main loop: elapsed seconds since the last restart.
#pragma once
#include <cstdint>

class wsTimer {
public:
    wsTimer();
    void restart();
    /// Moves the start so that the elapsed time is t seconds now.
    void setElapsed(double t);
    double elapsedSeconds() const;

private:
    int64_t m_start = 0;
    double m_frequency = 1.0;
};
