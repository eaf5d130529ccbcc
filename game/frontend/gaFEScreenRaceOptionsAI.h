// The race options screen: the lap count and, in a quick race, the number of opponents; then the era
// screen (or the network lobby).
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenRaceOptionsAI : public enAI {
public:
    static constexpr int32_t kScreen = 28;

    gaFEScreenRaceOptionsAI() : enAI("gaFEScreenRaceOptionsAI") {}
    /// Kills entity group 2, the opponents' widgets; the network countdown lets go of this screen.
    ~gaFEScreenRaceOptionsAI() override;
    enAI* create() const override { return new gaFEScreenRaceOptionsAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    bool firstTick = true;
};
