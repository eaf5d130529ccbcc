// One tile of the attract wipe: a square image that grows in about its centre after a delay set by its
// place on the screen, holds, and shrinks away.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class en2d;

class gaTransitionAI : public enAI {
public:
    /// The tile's top-left corner on the 640 by 480 screen.
    gaTransitionAI(int32_t x = 0, int32_t y = 0);
    enAI* create() const override { return new gaTransitionAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// v rounded to the nearest integer, halves to the even one.
    static int32_t roundHalfEven(float v);

    float x, y;
    float width = 0, height = 0;
    float level = 0;
    en2d* part = nullptr;
    int32_t delay = 0;
    int32_t hold = 0;
    enName image;
    int32_t extraHold = 0;
    float colour[4] = {1, 1, 1, 1};
};
