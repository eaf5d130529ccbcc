// One of the car effects the car boot gives a car: a police car's flashing lights. The race world
// brings the effect; until then the behaviour does nothing.
#pragma once
#include "engine/core/enAI.h"

class gaSFXCopLights : public enAI {
public:
    gaSFXCopLights() : enAI("gaSFXCopLights") {}
    enAI* create() const override { return new gaSFXCopLights(); }
};
