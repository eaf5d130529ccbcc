// The trophy screen: announces the lowest trophy just won, one screen per trophy.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenTrophyAI : public enAI {
public:
    static constexpr int32_t kScreen = 25;

    gaFEScreenTrophyAI() : enAI("gaFEScreenTrophyAI") {}
    enAI* create() const override { return new gaFEScreenTrophyAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    int32_t trophy = -1;  // the one announced; -1 none left
};
