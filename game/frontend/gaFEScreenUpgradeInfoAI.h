// The upgrade information screen after a race that won upgrade points: the points, the next level and, one
// screen per level won, the parts of that level.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenUpgradeInfoAI : public enAI {
public:
    static constexpr int32_t kScreen = 29;

    gaFEScreenUpgradeInfoAI() : enAI("gaFEScreenUpgradeInfoAI") {}
    ~gaFEScreenUpgradeInfoAI() override;
    enAI* create() const override { return new gaFEScreenUpgradeInfoAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    int32_t car = 0;          // upgrade index of car 0
    int32_t levelShown = 0;   // 0: none

private:
    void fill();
    bool m_filled = false;
};
