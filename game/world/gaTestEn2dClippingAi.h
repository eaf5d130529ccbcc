// A developer behaviour that bounces the UV rectangle of an overlay picture, to try 2D clipping by eye.
#pragma once
#include "engine/core/enAI.h"

class gaTestEn2dClippingAi : public enAI {
public:
    gaTestEn2dClippingAi() : enAI("gaTestEn2dClippingAi") {}

    enAI* create() const override { return new gaTestEn2dClippingAi(); }
    /// Gives the entity an overlay 2D part showing picture 0 of "Frontend/Backgrounds/racingcar".
    void start(enEgg* egg) override;
    /// Moves the four values, bounces those that left 0..1 and hands the rectangle (a, b, d, c) on.
    void update(enEgg* egg) override;

    /// One step of the four values; the 2D part is left alone.
    void step();

    // a, b, c, d and their speeds a tick.
    float value[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    float velocity[4] = {0.01f, -0.01123f, 0.0176576f, -0.00978f};
};
