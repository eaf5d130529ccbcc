// The behaviour of a traffic car that the switch manager runs with full dynamics or a cheap model. Until
// the switch manager lands it is a place holder the car boot puts in a traffic car's behaviour array.
#pragma once
#include "engine/core/enAI.h"

class gaSwitchableLODVehicle : public enAI {
public:
    gaSwitchableLODVehicle() : enAI("gaSwitchableLODVehicle") {}
    enAI* create() const override { return new gaSwitchableLODVehicle(); }
};
