// The two-player split-screen set-up: each player's car and colour and the track, each chosen on the car or
// track screen and taken back here, then the loading screen.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenSplitGameAI : public enAI {
public:
    static constexpr int32_t kScreen = 57;

    /// Kept for the whole run: the choice made on another screen that this one takes back.
    struct SubChoice {
        bool underWay = false;
        int32_t which = 0;  // 0 player 1's car, 1 player 2's car, 2 the track
        int32_t returnButton = 2;
    };
    static SubChoice& subChoice();

    gaFEScreenSplitGameAI() : enAI("gaFEScreenSplitGameAI") {}
    enAI* create() const override { return new gaFEScreenSplitGameAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    void saveLastUsed() const;
    void publishNames() const;

    std::unique_ptr<gaFEScreenBase> base;
    int32_t car[2] = {0, 0};
    int32_t colour[2] = {0, 0};
    int32_t track = 0;
    bool firstTick = true;
};
