// carEffectsScene: the car, its wheels, its output record and the particle types, for the car-effect tests.
#include "tests/support/carEffectsScene.h"

#include <cstdio>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enString.h"
#include "engine/core/enView.h"
#include "engine/render/enParticleRecords.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaVehicleParticleAI.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleEffects.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace sfTest {
namespace {
// Builds cars for the vehicle effect code and reads back the particle requests that code leaves on
// them. The constructor empties the engine's singletons and registers the particle types. After
// that a test adds a car, attaches the particle behaviour, warms it up, changes the car's record
// and takes the requests. Entity, wheels and output record are tied together purely by name, so
// nameOf must give the same text everywhere. Its second number is ignored by formats that use one.
enName nameOf(const char* format, int32_t a, int32_t b = 0) {
    char text[48];
    std::snprintf(text, sizeof text, format, int(a), int(b));
    return enName(text);
}
// Wheel centres relative to the car: 0 and 1 at the +z end, 2 and 3 at the -z end, the even ones
// on the -x side.
const enVector3 kWheelAt[4] = {{-0.8f, 0.3f, 1.3f}, {0.8f, 0.3f, 1.3f}, {-0.8f, 0.3f, -1.3f}, {0.8f, 0.3f, -1.3f}};
}  // namespace

// The ids start without a parser table and are then filled in by hand, so surface numbers do not
// depend on any loaded data.
CarEffectsScene::CarEffectsScene() : ids(nullptr) {
    enEggManager::instance().clear();
    enBroker::instance().clear();
    gaRaceData::instance().writeDefaults();
    enViewSet::instance().resetAll();
    enViewSet::instance().activeViews = 1;
    gaVehicleEffects::clearRegistry();
    enParticleRecords::instance().reset();
    // One record for each type name. typeOf finds its way back from a request through these, so a
    // type missing here would be counted as -1.
    for (int32_t t = 0; t < gaVehicleParticleAI::kTypeCount; ++t) {
        enParticleRecord r;
        r.name = enName(gaVehicleParticleAI::typeName(t));
        enParticleRecords::instance().addOrReplace(r);
    }
    ids.tarmac = 0, ids.harddirt = 1, ids.harddirt2 = 2, ids.gravel = 3, ids.grass = 4, ids.mud = 5;
    ids.water = 10, ids.sands = 11, ids.shortcut_dirt = 12, ids.shortcut_grass = 13;
}

// The scene deletes the controls it made itself, and does so before clearing the broker they are
// published in.
CarEffectsScene::~CarEffectsScene() {
    for (gaCarControls* c : m_controls) delete c;
    enEggManager::instance().clear();
    enBroker::instance().clear();
    gaVehicleEffects::clearRegistry();
    enParticleRecords::instance().reset();
    enViewSet::instance().resetAll();
}

enEgg* CarEffectsScene::addCar(int32_t index, enVector3 at) {
    enEgg* car = new enEgg();
    car->setName(nameOf("Car%d", index));
    car->set3d(nullptr);
    en3d* part = car->part3d();
    part->transform = enMatrix44::identity();
    part->transform.m[3][0] = at.x, part->transform.m[3][1] = at.y, part->transform.m[3][2] = at.z;
    part->flags3d |= EN3D_VISIBLE;
    auto* out = new gaVehicleOutputData();
    out->block.bound[0] = out->block.bound[1] = true;
    // The record holds its own copy of the pose. A test that moves the car later must change the
    // entity and the record.
    out->block.transform = part->transform;
    out->block.position = at;
    out->block.gear = 2;
    for (int32_t w = 0; w < 4; ++w) {
        enEgg* wheel = new enEgg();
        const enName wheelName = nameOf("Car%dWheel%d", index, w);
        wheel->setName(wheelName);
        wheel->set3d(nullptr);
        enMatrix44& m = wheel->part3d()->transform;
        m = enMatrix44::identity();
        // The offset is added without turning it, which is right only because the car's axes are
        // identity. With the car at (0, 0, 5), wheel 0 lands at (-0.8, 0.3, 6.3).
        const enVector3 p = at + kWheelAt[w];
        m.m[3][0] = p.x, m.m[3][1] = p.y, m.m[3][2] = p.z;
        gaVehicleOutputWheel& r = out->wheels[size_t(w)];
        // This name is the link from the record to the wheel entity, so both must use the same
        // one.
        r.wheelEntityName = wheelName;
        // Takes off the same 0.3 that kWheelAt adds, which puts the contact at the car's own
        // height.
        r.contactPoint = p - enVector3{0, 0.3f, 0};
        r.surfaceIndex = ids.tarmac;
        r.compression = 0.05f;
    }
    enBroker::instance().setObject(car->name(), out);
    return car;
}

// The car must have been added before, as the result of the lookup is used without a test.
gaVehicleOutputData& CarEffectsScene::record(int32_t index) { return *gaVehicleOutputData::find(nameOf("Car%d", index)); }

gaVehicleParticleAI* CarEffectsScene::addParticles(enEgg* car) {
    auto* ai = new gaVehicleParticleAI();
    // Set before the behaviour goes onto the car, so it is there from its first use. The behaviour
    // points into this scene, which must outlive it.
    ai->surfaceIds = &ids;
    car->setBehaviour(0, ai);
    return ai;
}

void CarEffectsScene::warmUp(gaVehicleParticleAI* particles, enEgg* car) {
    for (int i = 0; i < 8; ++i) particles->effectsStep(car, nullptr);
    // Dropped once after the last step, so what a test reads next comes from its own steps.
    requests(car).clear();
}

std::vector<enParticleRequest>& CarEffectsScene::requests(enEgg* car) { return enParticleRequestList::of(car)->requests; }

// Swapping with an empty list hands the requests over and empties the car's list in one go. A
// second take with no step between gives nothing.
std::vector<enParticleRequest> CarEffectsScene::take(enEgg* car) {
    std::vector<enParticleRequest> out;
    out.swap(requests(car));
    return out;
}

// Requests carry a record index, not a type, so each type's name is looked up until its index
// matches.
int32_t CarEffectsScene::typeOf(const enParticleRequest& r) {
    const enParticleRecords& records = enParticleRecords::instance();
    for (int32_t t = 0; t < gaVehicleParticleAI::kTypeCount; ++t)
        if (records.find(enName(gaVehicleParticleAI::typeName(t))) == r.recordIndex) return t;
    return -1;
}

// Asking for type -1 counts the requests that match no known type.
int32_t CarEffectsScene::count(const std::vector<enParticleRequest>& list, int32_t type) {
    int32_t n = 0;
    for (const enParticleRequest& r : list) n += typeOf(r) == type ? 1 : 0;
    return n;
}

// Each call makes a new record, so call it once for an index and keep the reference.
gaCarControls& CarEffectsScene::controls(int32_t index) {
    auto* c = new gaCarControls(index);  // publishes itself under "Controller/Car<index>"
    m_controls.push_back(c);
    return *c;
}

void CarEffectsScene::addDescriptor(int32_t index, const char* name, enVector3 pipe1, enVector3 pipe2, enVector3 seat) {
    auto* d = new gaVehicleDescriptorXml();
    const float p1[3] = {pipe1.x, pipe1.y, pipe1.z}, p2[3] = {pipe2.x, pipe2.y, pipe2.z}, s[3] = {seat.x, seat.y, seat.z};
    d->setVec3("Pipe Pos 1", p1);
    d->setVec3("Pipe Pos 2", p2);
    d->setVec3("Driver Pos", s);
    char key[96];
    // The key holds 95 characters, 14 of them fixed, so a name may have up to 81 before it is cut.
    std::snprintf(key, sizeof key, "Vehicles/%s_xbox", name);
    enBroker::instance().setObject(enName(key), d);
    // Ties the index to the descriptor: the same name is in the key above.
    gaRaceData::instance().setCarName(index, enString(name));
}

}  // namespace sfTest
