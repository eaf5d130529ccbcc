// The bonus-score mode's career screen: a new game (the player's score and furthest race cleared) or the
// one under way, both on to the bonus-score car screen.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenCareerModeAI : public enAI {
public:
    static constexpr int32_t kScreen = 19;

    gaFEScreenCareerModeAI() : enAI("gaFEScreenCareerModeAI") {}
    enAI* create() const override { return new gaFEScreenCareerModeAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    bool firstTick = true;
};
