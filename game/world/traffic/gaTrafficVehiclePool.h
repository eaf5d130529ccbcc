// The traffic's supply of real vehicles: the switchable kinematic cars that the physics switch manager lists
// on "PhysicsSwitchManager". A vehicle is borrowed while its own taken byte is set; the pool keeps no list.
#pragma once
#include <cstdint>

#include "engine/core/enEggHandle.h"

class gaPhysicsSwitchManager;
class gaSwitchableLODVehicle;

/// A borrowed vehicle as a traffic car holds it: the switch manager's index and the vehicle's entity, so a
/// vehicle whose entity is gone reads as none.
struct gaTrafficVehicleRef {
    int32_t index = -1;
    enEggHandle entity;
    bool isEmpty() const { return index < 0; }
};

class gaTrafficVehiclePool {
public:
    static constexpr int32_t kMaxActive = 6;

    /// Finds the switch manager and readies its vehicles (taken cleared, hidden, no collisions); does nothing
    /// once ready, and leaves the pool not ready (to be tried again) while there is no vehicle.
    void setUp();
    /// A free vehicle, now taken; empty when not ready, none is free or six are out.
    gaTrafficVehicleRef take();
    /// Clears the vehicle's taken byte; the vehicle is not moved or hidden. One whose entity is gone counts
    /// free again; one that was not taken changes nothing.
    void giveBack(const gaTrafficVehicleRef& vehicle);
    /// The vehicle while its entity lives, else null.
    gaSwitchableLODVehicle* resolve(const gaTrafficVehicleRef& vehicle);

    bool ready = false;
    int32_t total = 0;
    int32_t free = 0;
    int32_t maximumActive = 12;
    int32_t cursor = 0;

private:
    gaPhysicsSwitchManager* manager();

    enEggHandle m_manager;
};
