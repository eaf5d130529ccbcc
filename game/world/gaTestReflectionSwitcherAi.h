// A developer behaviour that switches car 0's reflection layer between drawing the track and drawing nothing.
#pragma once
#include "engine/core/enAI.h"

class gaTestReflectionSwitcherAi : public enAI {
public:
    gaTestReflectionSwitcherAi() : enAI("gaTestReflectionSwitcherAi") {}

    enAI* create() const override { return new gaTestReflectionSwitcherAi(); }
    /// Sets the layers up for the flag: true the track's entities, false none.
    void start(enEgg* egg) override;
    /// Key "R" flips the flag and sets the layers up again.
    void update(enEgg* egg) override;

    /// Replaces the render layer list with the one reflection layer of car 0; with the track it lists
    /// "Layer0" and "landscape".
    static void setUp(bool withTrack);

    bool withTrack = true;
};
