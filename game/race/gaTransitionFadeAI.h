// The whole-screen colour fade: one plain block over the screen whose colour runs from a start colour to
// an end colour over a time, after an optional delay, optionally removing its entity at the end. Users
// put one in slot 0 of an entity of their own, set its fields and call restart.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaTransitionFadeAI : public enAI {
public:
    static constexpr const char* kBlock = "misc/fade/block32w";

    gaTransitionFadeAI() : enAI("gaTransitionFadeAI") {}

    enAI* create() const override { return new gaTransitionFadeAI(); }
    /// Gives the entity the hidden block (group 1, so front-end screen changes keep it).
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// Asks for a run from the start colour; served at the next update.
    void restart() { restartRequest = true; }

    float level = -1.0f;  // 0..1 while running; below 0 idle
    float duration = 1.0f;  // seconds
    bool restartRequest = false;
    int32_t delay = 0;  // ticks after a restart before the level rises
    bool removeWhenDone = false;
    float endColour[4] = {0, 0, 0, 1};
    float startColour[4] = {1, 1, 1, 1};
    float currentColour[4] = {1, 1, 1, 1};
};
