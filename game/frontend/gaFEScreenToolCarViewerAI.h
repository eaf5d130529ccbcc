// The car viewer tool screen (screen 11): one car of the front-end car table on the turntable, stepped with
// left and right, its wheels placed from the car's layout every tick as it turns; back leads to the main menu.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaCarShowroom.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenToolCarViewerAI : public enAI {
public:
    static constexpr int32_t kScreen = 11;

    gaFEScreenToolCarViewerAI() : enAI("gaFEScreenToolCarViewerAI") {}
    enAI* create() const override { return new gaFEScreenToolCarViewerAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    gaCarShowroom showroom;
    bool firstTick = true;
};
