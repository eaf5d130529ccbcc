// Animates three of the engine's tuning values over time, as a slow gusting wind.
#pragma once

#include "engine/core/enAI.h"

class aiWind : public enAI {
public:
    aiWind() : enAI("aiWind") {}

    enAI* create() const override { return new aiWind(); }
    /// Counts the tick and writes the sixth, eighth and ninth tuning values.
    void update(enEgg* egg) override;

    float counter = 0.0f;  // ticks
};
