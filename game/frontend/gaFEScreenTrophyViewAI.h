// The trophy cabinet: every trophy on a turntable, the one in front named, won or not, with the game's
// completion percentage; the trophy models load one a tick, nearest first.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenTrophyViewAI : public enAI {
public:
    static constexpr int32_t kScreen = 27;
    static constexpr int32_t kTrophies = 31;
    static constexpr int32_t kNotWonModel = 31;

    gaFEScreenTrophyViewAI() : enAI("gaFEScreenTrophyViewAI") {}
    ~gaFEScreenTrophyViewAI() override;
    enAI* create() const override { return new gaFEScreenTrophyViewAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The model path of trophy model n (0..30 the trophies, 31 a trophy not yet won).
    static void modelPath(int32_t n, char* out, size_t size);
    /// The turntable step of one tick: position, front trophy, texts, model turn and the next model load.
    void step();

    std::unique_ptr<gaFEScreenBase> base;
    int32_t chosen = 0;      // the trophy asked for (continuous: may leave 0..30 by whole turns)
    float position = 0;      // the turntable, easing to `chosen`
    int32_t front = 0;       // the trophy in front, 0..30
    bool loaded[kTrophies] = {};
    int32_t loadOrder[kTrophies] = {};
    int32_t loadsDone = 0;
    bool alive = false;

private:
    void refreshTexts();
    bool m_pushed = false;
};
