// One of the car effects the car boot gives a car: a car's paint, from its race colour. The race world
// brings the effect; until then the behaviour does nothing.
#pragma once
#include "engine/core/enAI.h"

class gaColourModifierAI : public enAI {
public:
    gaColourModifierAI() : enAI("gaColourModifierAI") {}
    enAI* create() const override { return new gaColourModifierAI(); }
};
