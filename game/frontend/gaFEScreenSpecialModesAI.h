// The special modes screen: hot lap, custom Trel, circuit endurance, Route 66 checkpoint and Mother Road
// endurance, each once opened, with the unlock hint of the highlighted one.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenSpecialModesAI : public enAI {
public:
    static constexpr int32_t kScreen = 24;
    static constexpr int32_t kButtons = 5;

    gaFEScreenSpecialModesAI() : enAI("gaFEScreenSpecialModesAI") {}
    enAI* create() const override { return new gaFEScreenSpecialModesAI(); }
    void start(enEgg* egg) override;
    /// The screen a result asks for is taken at the end of the same tick.
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    bool open[kButtons] = {};
    int32_t shownActive = -1;  // the button whose hint is published
};
