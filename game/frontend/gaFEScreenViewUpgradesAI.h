// The upgrade viewer before a race: the levels the player's car has won as a list, the parts of the chosen
// level, and on to the loading screen.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenViewUpgradesAI : public enAI {
public:
    static constexpr int32_t kScreen = 46;

    gaFEScreenViewUpgradesAI() : enAI("gaFEScreenViewUpgradesAI") {}
    ~gaFEScreenViewUpgradesAI() override;
    enAI* create() const override { return new gaFEScreenViewUpgradesAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    int32_t car = 0;
    int32_t levelShown = 0;

private:
    void show(int32_t level);
    bool m_first = true;
};
