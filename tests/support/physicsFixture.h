// A physics manager built from entities made in code on the sample track's collision: the tables a car needs,
// car entities with their wheel, axle and spring entities at chosen places, their descriptors and race keys,
// and the manager entity started last. Shared by the manager, world and switching tests.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"
#include "tests/support/physicsScene.h"

class enEgg;
class gaPhysicsManager;
struct gaVehicleParams;

namespace sfTest {

class PhysicsFixture {
public:
    /// Tables, race keys reset, an empty world, and the "landscape" entity showing the track.
    PhysicsFixture();
    ~PhysicsFixture();
    PhysicsFixture(const PhysicsFixture&) = delete;
    PhysicsFixture& operator=(const PhysicsFixture&) = delete;

    struct CarSpec {
        int32_t index = 0;
        int32_t playerType = 0;
        bool descriptor = true;  // the default set under "Vehicles/Car<index>"
        bool wheelEntities = true;
        int32_t missingWheel = -1;  // a wheel whose "/Wheel" entity is left out
        enMatrix44 start = enMatrix44::identity();  // rows: axes, then the centre of mass
    };
    /// The car's entities (at the start transform), race keys and descriptor; answers the car entity.
    enEgg* addCar(const CarSpec& plan);
    /// A car resting on its wheels at (x, z) facing +z, rolled by the angle about its forward axis.
    static enMatrix44 restingAt(float x, float z, float roll = 0.0f);
    /// The entity "gaPhysicsManager" with a manager that starts now; "Race/TotalnumCars" = count first.
    gaPhysicsManager* startManager(int32_t totalCars);
    /// One world update: deletions, arrivals, every behaviour (the manager's frame among them).
    void tick();
    enEgg* entity(const std::string& name) const;

    PhysicsTrack track;
    enEgg* managerEntity = nullptr;
};

}  // namespace sfTest
