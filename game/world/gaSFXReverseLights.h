// One of the car effects the car boot gives a car: a car's reversing lights. The race world
// brings the effect; until then the behaviour does nothing.
#pragma once
#include "engine/core/enAI.h"

class gaSFXReverseLights : public enAI {
public:
    gaSFXReverseLights() : enAI("gaSFXReverseLights") {}
    enAI* create() const override { return new gaSFXReverseLights(); }
};
