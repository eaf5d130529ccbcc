// The multiplayer select screen: a game over the LAN or two players on a split screen.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenMultiplayerSelectAI : public enAI {
public:
    static constexpr int32_t kScreen = 13;
    static constexpr int32_t kLan = 1, kSplit = 2, kBackButton = 3;

    gaFEScreenMultiplayerSelectAI() : enAI("gaFEScreenMultiplayerSelectAI") {}
    enAI* create() const override { return new gaFEScreenMultiplayerSelectAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    bool firstTick = true;
};
