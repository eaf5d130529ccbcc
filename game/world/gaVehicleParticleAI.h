// One of the car effects the car boot gives a car: surface particles a car throws up: dust, mud, water, sand. The race world
// brings the effect; until then the behaviour does nothing.
#pragma once
#include "engine/core/enAI.h"

class gaVehicleParticleAI : public enAI {
public:
    gaVehicleParticleAI() : enAI("gaVehicleParticleAI") {}
    enAI* create() const override { return new gaVehicleParticleAI(); }
};
