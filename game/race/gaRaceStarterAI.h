// The race starter: turns a freshly loaded race scene into a running race. At start it makes the race's
// run-time entities, lays out the grid and covers the screen for the first frames; for its first 25
// updates it holds the cars' race state, then it removes itself.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaRaceStarterAI : public enAI {
public:
    static constexpr int32_t kLifetime = 25;     // updates before the starter removes itself
    static constexpr int32_t kSettleUpdates = 10;  // race state 1 for these, then 2
    static constexpr int32_t kMaxReplayLaps = 10;

    gaRaceStarterAI() : enAI("gaRaceStarterAI") {}

    enAI* create() const override { return new gaRaceStarterAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    int32_t updateCount() const { return m_updateCount; }
    bool noCountdown() const { return m_noCountdown; }

private:
    int32_t m_updateCount = 0;
    bool m_noCountdown = false;
};
