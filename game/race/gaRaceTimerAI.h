// The race timer: every car's race clock and, in countdown races, its countdown clock, advanced by a tick
// plus a small cyclic correction while the car races; in network races the clocks follow the transport's
// shared clock and stand still while the network game is paused.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaRaceTimerAI : public enAI {
public:
    static constexpr int32_t kMaxCars = 16;
    static constexpr float kTick = 1.0f / 30.0f;
    static constexpr float kCorrectionUnit = 0.005f;
    /// In units of 5 ms; the eight sum to 0.
    static constexpr int32_t kCorrection[8] = {2, 1, -2, 1, -1, 2, -1, -2};

    gaRaceTimerAI() : enAI("gaRaceTimerAI") {}

    enAI* create() const override { return new gaRaceTimerAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    float clock(int32_t car) const { return car >= 0 && car < m_cars ? m_clock[car] : 0.0f; }
    float countdown(int32_t car) const { return car >= 0 && car < m_cars ? m_countdown[car] : 0.0f; }
    int32_t correctionIndex(int32_t car) const { return car >= 0 && car < m_cars ? m_index[car] : 0; }
    float pausedTotal() const { return m_pausedTotal; }

private:
    bool m_firstRun = true;
    bool m_coop = false;
    bool m_countdownMode = false;
    bool m_lapGated = false;
    bool m_network = false;
    int32_t m_cars = 0;
    float m_clock[kMaxCars] = {};
    float m_countdown[kMaxCars] = {};
    int32_t m_index[kMaxCars] = {};
    float m_pausedTotal = 0.0f;
    float m_lastNetworkTime = 0.0f;
};
