// A bonus pick-up standing on the track: it turns about the vertical, hides when a car collects it and
// shows again when its respawn count has run out.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaBonusAI : public enAI {
public:
    static constexpr int32_t kRespawnTicks = 300;
    static constexpr float kTurnPerTick = 0.2f;  // radians

    gaBonusAI() : enAI("gaBonusAI") {}

    enAI* create() const override { return new gaBonusAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// Hides the object at once; it shows again after `ticks` updates, or 300 when `ticks` is 0.
    void hide(int32_t ticks);
    int32_t countdown() const { return m_countdown; }

private:
    enEgg* m_egg = nullptr;  // the entity that carries the behaviour and owns it
    int32_t m_countdown = 0;
    int32_t m_counter = 0;
};
