// The unlock screen: walks the reward chain after a race (bonus movie, trophies, upgrades, the game's end)
// and then shows the column of unlock texts.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenUnlockAI : public enAI {
public:
    static constexpr int32_t kScreen = 30;

    gaFEScreenUnlockAI() : enAI("gaFEScreenUnlockAI") {}
    enAI* create() const override { return new gaFEScreenUnlockAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    int32_t linesShown = 0;

private:
    void decide();
    bool m_first = true;
};
