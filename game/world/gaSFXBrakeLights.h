// One of the car effects the car boot gives a car: a car's brake lights. The race world
// brings the effect; until then the behaviour does nothing.
#pragma once
#include "engine/core/enAI.h"

class gaSFXBrakeLights : public enAI {
public:
    gaSFXBrakeLights() : enAI("gaSFXBrakeLights") {}
    enAI* create() const override { return new gaSFXBrakeLights(); }
};
