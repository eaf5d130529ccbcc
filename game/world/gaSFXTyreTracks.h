// One of the car effects the car boot gives a car: the switching of a car's tyre tracks by surface. The race world
// brings the effect; until then the behaviour does nothing.
#pragma once
#include "engine/core/enAI.h"

class gaSFXTyreTracks : public enAI {
public:
    gaSFXTyreTracks() : enAI("gaSFXTyreTracks") {}
    enAI* create() const override { return new gaSFXTyreTracks(); }
};
