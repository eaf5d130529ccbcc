// The switch manager of traffic cars, the slot-0 behaviour of "PhysicsSwitchManager". Until it lands it
// only keeps the cars it is given, in order.
#pragma once
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"

class enEgg;
class gaSwitchableLODVehicle;

class gaPhysicsSwitchManager : public enAI {
public:
    gaPhysicsSwitchManager() : enAI("gaPhysicsSwitchManager") {}
    enAI* create() const override { return new gaPhysicsSwitchManager(); }

    /// Appends the car entity and its switchable behaviour (owned by the car's behaviour array).
    void add(enEgg* car, gaSwitchableLODVehicle* vehicle) {
        entities.push_back(enEggHandle(car));
        switchables.push_back(vehicle);
    }

    std::vector<enEggHandle> entities;
    std::vector<gaSwitchableLODVehicle*> switchables;
};
