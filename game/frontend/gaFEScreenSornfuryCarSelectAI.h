// The bonus-score mode's car screen: the car and paint as on the car screen, the bonus score shown, and
// the track taken from the player's furthest race.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaCarShowroom.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenSornfuryCarSelectAI : public enAI {
public:
    static constexpr int32_t kScreen = 56;

    gaFEScreenSornfuryCarSelectAI() : enAI("gaFEScreenSornfuryCarSelectAI") {}
    enAI* create() const override { return new gaFEScreenSornfuryCarSelectAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    gaCarShowroom showroom;
    int32_t track = 0;
    bool firstTick = true;
};
