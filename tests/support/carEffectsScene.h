// A racing car as the car effects see it, built in code: the entity "Car<n>" with four wheel entities, its output
// record in the broker, the eighteen particle types, a camera beside it and a known surface table. Shared by the
// car-effect tests and their benchmark.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enVector3.h"
#include "engine/render/enParticleRequest.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"

class enEgg;
class gaVehicleOutputData;
class gaVehicleParticleAI;
class gaCarControls;

namespace sfTest {

class CarEffectsScene {
public:
    /// Empties entities, broker (then the race table's defaults), views and the car registry; adds the
    /// particle types; view 0 sits at the origin looking along +z.
    CarEffectsScene();
    ~CarEffectsScene();
    CarEffectsScene(const CarEffectsScene&) = delete;
    CarEffectsScene& operator=(const CarEffectsScene&) = delete;

    /// Surface indices: tarmac 0, harddirt 1, harddirt2 2, gravel 3, grass 4, mud 5, water 10, sands 11,
    /// shortcut_dirt 12, shortcut_grass 13.
    gaSurfaceTypeIds ids;

    /// "Car<index>" at the point, its four wheels "Car<index>Wheel<w>" at (+-0.8, 0.3, +-1.3) with their
    /// axes the car's, its output record (valid, identity axes, the wheels on tarmac with contact under each).
    enEgg* addCar(int32_t index, enVector3 at = {0, 0, 5});
    gaVehicleOutputData& record(int32_t index);
    /// A vehicle particle behaviour on the car, on this scene's surface table, started.
    gaVehicleParticleAI* addParticles(enEgg* car);
    /// Effects steps until every wheel has passed the warm-up (eight steps), with the requests then dropped.
    static void warmUp(gaVehicleParticleAI* particles, enEgg* car);
    /// The car's requests, emptied after reading by `take`.
    static std::vector<enParticleRequest>& requests(enEgg* car);
    static std::vector<enParticleRequest> take(enEgg* car);
    /// The particle type of a request (its index in the behaviour's type order), -1 for none.
    static int32_t typeOf(const enParticleRequest& r);
    /// How many requests are of the type.
    static int32_t count(const std::vector<enParticleRequest>& list, int32_t type);
    /// A controls record published under "Controller/Car<index>".
    gaCarControls& controls(int32_t index);
    /// The car descriptor "Vehicles/<name>_xbox" with the two pipe positions and the seat offset, and the
    /// race table's car name for the index.
    static void addDescriptor(int32_t index, const char* name, enVector3 pipe1, enVector3 pipe2, enVector3 seat);

private:
    std::vector<gaCarControls*> m_controls;
};

}  // namespace sfTest
