// The sun's lens glare over a race; the race world's drawing of it lands later, until then it draws nothing.
#pragma once
#include "engine/core/enAI.h"

class gaLensGlareAI : public enAI {
public:
    gaLensGlareAI() : enAI("gaLensGlareAI") {}
    enAI* create() const override { return new gaLensGlareAI(); }
};
