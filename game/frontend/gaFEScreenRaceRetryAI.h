// The retry screen after a race: watch the replay (when there is one), continue, retry or leave.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenRaceRetryAI : public enAI {
public:
    static constexpr int32_t kScreen = 17;

    gaFEScreenRaceRetryAI() : enAI("gaFEScreenRaceRetryAI") {}
    enAI* create() const override { return new gaFEScreenRaceRetryAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    bool replayAllowed = false;
};
