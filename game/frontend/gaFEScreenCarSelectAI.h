// The car screen: the player's car among those the bonus score opens and its paint, in a showroom; also
// the car choice of network races and of each split-screen player.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaCarShowroom.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenCarSelectAI : public enAI {
public:
    static constexpr int32_t kScreen = 8;

    gaFEScreenCarSelectAI() : enAI("gaFEScreenCarSelectAI") {}
    enAI* create() const override { return new gaFEScreenCarSelectAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    gaCarShowroom showroom;
    bool firstTick = true;
};
