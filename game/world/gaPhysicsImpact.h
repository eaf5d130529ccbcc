// One of the car effects the car boot gives a car: impact effects of a car: sparks, sounds and damage where it hits something. The race world
// brings the effect; until then the behaviour does nothing.
#pragma once
#include "engine/core/enAI.h"

class gaPhysicsImpact : public enAI {
public:
    gaPhysicsImpact() : enAI("gaPhysicsImpact") {}
    enAI* create() const override { return new gaPhysicsImpact(); }
};
