// PhysicsFixture: entities made directly, as a scene's hatching would make them.
#include "tests/support/physicsFixture.h"

#include <cmath>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceRef.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaTyreLibrary.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/race/gaRaceData.h"
#include "tests/support/gaVehicleScenario.h"

namespace sfTest {

namespace {
// Builds a small physics scene without a scene file: the constructor empties the global egg
// manager and sets the broker and race keys, addCar makes a car's entities and its race data,
// startManager adds the physics manager, and tick updates them all. The entities made with new are
// not kept here; they are found again by name and go when the egg manager is cleared. All this
// state is global, so two fixtures must not be alive at once.
constexpr float kRestHeight = 0.75f;  // the default car's centre of mass over the ground on its wheels
constexpr float kCogOffset = 0.25f;

enEgg* hatch(const std::string& name, const char* model, const enMatrix44& transform) {
    enEgg* egg = new enEgg();
    egg->setName(enName(name.c_str()));
    if (model) egg->part3d()->setModel(enResourceRef::fromPath(model));
    egg->part3d()->transform = transform;
    // An entity without a model gets a zero mask and so takes no part in collision tests.
    egg->collisionMask = model ? 0xFFFFFFFFu : 0u;
    egg->setBehaviour(0, new AISimulateeTransform());
    return egg;
}
}  // namespace

PhysicsFixture::PhysicsFixture() {
    // Clearing comes first: entities left by an earlier user would otherwise still answer to the
    // same names.
    enEggManager::instance().clear();
    gaVehicleScenario::loadSurfaceTable();
    gaVehicleScenario::loadDataProfile("data/pc/config/tyres.xml", "tyres");
    gaTyreLibrary::release();
    enBroker& broker = enBroker::instance();
    broker.setInt(enName("Settings/Handling"), 0);
    broker.setBool(enName("Race/AttractMode"), false);
    gaRaceData::instance().writeDefaults();
    broker.setBool(enName("Replay/ReallyStartReplay"), true);
    // Descriptors are kept across scene resets: an earlier user's must not build cars here.
    for (int32_t i = 0; i < 20; ++i) broker.setObject(enName::fromString(carVehicleKey(i)), nullptr);
    enEgg* landscape = new enEgg();
    landscape->setName(enName("landscape"));
    landscape->part3d()->setModel(enResourceRef::fromPath(gaPhysicsModels::kTrack));
    landscape->collisionMask = 0xFFFFFFFFu;
}

PhysicsFixture::~PhysicsFixture() {
    enEggManager::instance().clear();
    gaTyreLibrary::release();
}

enMatrix44 PhysicsFixture::restingAt(float x, float z, float roll) {
    enMatrix44 m = enMatrix44::identity();
    const float c = std::cos(roll), s = std::sin(roll);
    // Rolled about +z: the side axis tips up, the up axis over.
    m.m[0][0] = c, m.m[0][1] = s;
    m.m[1][0] = -s, m.m[1][1] = c;
    // On its side the centre of mass rests on the box's half width instead of the wheels.
    const float y = std::fabs(s) > 0.7f ? PhysicsCarHull::kHalfWidth + 0.02f : kRestHeight;
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

enEgg* PhysicsFixture::addCar(const CarSpec& plan) {
    const std::string name = "Car" + std::to_string(plan.index);
    enMatrix44 origin = plan.start;
    // The start gives the centre of mass, while the entity's origin lies 0.25 lower: a car resting
    // at 0.75 gets its origin at 0.5.
    origin.m[3][1] -= kCogOffset;
    enEgg* car = hatch(name, gaPhysicsModels::kCar, origin);
    if (plan.wheelEntities)
        for (int32_t w = 0; w < 4; ++w) {
            hatch(name + "/Axe" + std::to_string(w), nullptr, origin);
            hatch(name + "/Spring" + std::to_string(w), nullptr, origin);
            // A missing wheel loses only its wheel entity; axle and spring entities stay. An index
            // outside 0 to 3 leaves all four wheels on.
            if (w != plan.missingWheel) hatch(name + "/Wheel" + std::to_string(w), gaPhysicsModels::kWheel, origin);
        }
    gaRaceData& race = gaRaceData::instance();
    race.setCarPlayerType(plan.index, plan.playerType);
    // The race data gets the start itself and not the lowered origin.
    race.setCarTransform(plan.index, &plan.start.m[0][0]);
    // Without this the car's descriptor key stays null, as the constructor left it.
    if (plan.descriptor) storeCarVehicleDescriptor(plan.index, gaVehicleParams::makeDefault("Default"));
    return car;
}

gaPhysicsManager* PhysicsFixture::startManager(int32_t totalCars) {
    // The number of cars is written before the manager is created, so it is there whenever the
    // manager first reads it.
    gaRaceData::instance().setTotalNumCars(totalCars);
    managerEntity = new enEgg();
    managerEntity->setName(enName(gaPhysicsManager::kClassName));
    managerEntity->tickPriority = 2;
    managerEntity->setBehaviour(0, new gaPhysicsManager());
    return gaPhysicsManager::find();
}

void PhysicsFixture::tick() { enEggManager::instance().update(); }

enEgg* PhysicsFixture::entity(const std::string& name) const {
    return enEggManager::instance().findByName(enName(name.c_str()));
}

}  // namespace sfTest
