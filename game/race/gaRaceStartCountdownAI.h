// The start countdown: holds the cars on the grid, shows "3", "2", "1", "GO!" in each player's view
// with a beep per step, then releases the cars and removes itself.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"

class en2d;
class enSoundEmitter;

class gaRaceStartCountdownAI : public enAI {
public:
    static constexpr int32_t kSteps = 4;          // "3", "2", "1", "GO!"
    static constexpr int32_t kStepTicks = 34;     // 1.13 s a step
    static constexpr int32_t kStartWait = 11;     // updates waited after start
    static constexpr int32_t kRollingHold = 150;  // a rolling start counts this much later
    static constexpr int32_t kTextGroup = 201;

    gaRaceStartCountdownAI();
    ~gaRaceStartCountdownAI() override;

    enAI* create() const override { return new gaRaceStartCountdownAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    int32_t tick() const { return m_tick; }
    int32_t step() const { return m_step; }
    int32_t players() const { return m_players; }
    int32_t textWidth(int32_t step) const { return m_width[step & 3]; }
    int32_t textHeight(int32_t step) const { return m_height[step & 3]; }
    const enSoundEmitter* beep() const { return m_sound.get(); }
    /// The entity of a player's step (player x 4 + step), or null.
    enEgg* stepEntity(int32_t index) const;

private:
    void showStep(int32_t player, int32_t step, int8_t drawPriority, float scale, float alpha);
    void writeLocks(bool lock);

    enEggHandle m_stepEggs[2 * kSteps];
    int32_t m_width[kSteps] = {0, 0, 0, 0};
    int32_t m_height[kSteps] = {0, 0, 0, 0};
    int32_t m_tick = 0;
    int32_t m_hold = 0;
    int32_t m_step = -1;
    int32_t m_wait = 0;
    int32_t m_cars = 0;
    int32_t m_players = 0;
    bool m_rolling = false;
    std::unique_ptr<enSoundEmitter> m_sound;
    float m_scale = 1.0f, m_previousScale = 1.0f;
    float m_alpha = 1.0f, m_previousAlpha = 1.0f;
};
