// Attract mode: limits a race that plays by itself in time, switches the camera at a fixed interval and
// ends with a wipe of square tiles and the return to the front end.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaAttractModeAI : public enAI {
public:
    static constexpr int32_t kDefaultTicks = 3600;  // two minutes
    static constexpr int32_t kWipeTicks = 24;       // the wipe starts this many ticks before the end
    static constexpr int32_t kSwitchTicks = 300;    // a camera switch every ten seconds

    gaAttractModeAI() : enAI("gaAttractModeAI") {}
    /// Leaves the motion blur at its normal value.
    ~gaAttractModeAI() override;
    enAI* create() const override { return new gaAttractModeAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    int32_t countdown() const { return m_countdown; }
    bool done() const { return m_done; }

private:
    int32_t m_countdown = 0;
    bool m_done = false;
    bool m_started = false;
};
