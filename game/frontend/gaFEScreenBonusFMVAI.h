// The bonus movie screen: plays an unlocked movie once, with the screen's entities and the music out of the way.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenBonusFMVAI : public enAI {
public:
    static constexpr int32_t kScreen = 45;

    gaFEScreenBonusFMVAI() : enAI("gaFEScreenBonusFMVAI") {}
    enAI* create() const override { return new gaFEScreenBonusFMVAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    int32_t movie = 0;  // the front-end movie played; 0 none
    int32_t updates = 0;
    bool done = false;
};
