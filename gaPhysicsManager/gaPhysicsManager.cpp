// gaPhysicsManager: the start and frame in their fixed order, car building from descriptors, free bodies,
// the sub-step with its contact solve, and the fill and publication after it.
#include "gaPhysicsManager/gaPhysicsManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enString.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enContactScratch.h"
#include "engine/physics/enFrictionStage.h"
#include "engine/physics/enImpulseSolver.h"
#include "engine/physics/enPenetrationSolver.h"
#include "engine/physics/enRigidBody.h"
#include "engine/physics/enRigidBodySystem.h"
#include "gaPhysicsManager/gaNetworkPlay.h"
#include "gaPhysicsManager/gaPhysicsWorld.h"
#include "gaPhysicsManager/gaTyreLibrary.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "gaPhysicsManager/gaVehicleEffects.h"
#include "game/race/gaRaceData.h"

namespace {
constexpr float kTick = 1.0f / 30.0f;
constexpr float kGravity = 9.81f;
constexpr float kDeepContactTicks = 10.0f;  // droppable contacts deeper in time than 10 sub-steps are dropped

// The physics asks for 64-bit significands for its whole frame. x86-64 does its float maths in SSE, which has
// no precision control, so saving, setting and restoring the control word are nothing here.
class PrecisionScope {
public:
    PrecisionScope() = default;
    void restore() {}
};

enEgg* lookUp(enName name) { return name.isNull() ? nullptr : enEggManager::instance().findByName(name); }

enName carEntityName(int32_t i) {
    enString name;
    name.appendFormat("Car%d", int(i));
    return enName::fromString(name);
}

void saveState(enRigidBody& b) {
    b.savedPosition = b.position;
    b.savedOrientation = b.orientation;
    b.savedRotation = b.rotation;
    b.savedVelocity = b.velocity;
    b.savedAngularVelocity = b.angularVelocity;
}
}  // namespace

gaPhysicsManager::gaPhysicsManager() : enAI(kClassName), landscapeName("landscape") {
    gaVehicleDynamics::reserveSharedLists(4, 20, 20);
}

gaPhysicsManager::~gaPhysicsManager() {
    // The world's lists hold nothing of their own; they go first so that nothing points into a dead car.
    world.reset();
    for (std::unique_ptr<gaVehicle>& v : vehicles) destroyVehicle(v);
    vehicles.clear();
    vehicleList.clear();
    bodies.clear();
    contacts.reset();
    scratch.reset();
    impulseSolver.reset();
    penetrationSolver.reset();
    frictionStage.reset();
    gaTyreLibrary::release();  // the next race builds it for its own handling mode
}

gaPhysicsManager* gaPhysicsManager::find() {
    static const enName name(kClassName);
    enEgg* egg = enEggManager::instance().findByName(name);
    return egg ? dynamic_cast<gaPhysicsManager*>(egg->behaviour(0)) : nullptr;
}

float gaPhysicsManager::subStepLength() const { return kTick * subStepScale; }

gaVehicle* gaPhysicsManager::vehicleAt(int32_t i) const {
    return i >= 0 && size_t(i) < vehicles.size() ? vehicles[size_t(i)].get() : nullptr;
}

void gaPhysicsManager::syncVehicleList() {
    vehicleList.clear();
    for (const std::unique_ptr<gaVehicle>& v : vehicles) vehicleList.push_back(v.get());
}

// --- start ---

void gaPhysicsManager::start(enEgg* egg) {
    (void)egg;
    PrecisionScope precision;
    clampTime = 1.0f;
    landscapeName = enName("landscape");
    contacts = std::make_unique<enContactList>();
    scratch = std::make_unique<enContactScratch>();
    world = std::make_unique<gaPhysicsWorld>();
    impulseSolver = std::make_unique<enImpulseSolver>();
    penetrationSolver = std::make_unique<enPenetrationSolver>();
    frictionStage = std::make_unique<enFrictionStage>();

    enBroker& broker = enBroker::instance();
    clampTime = broker.getFloat(enName("Physics/RigidBody/MaxClampTime"));
    int32_t n = gaRaceData::instance().getTotalNumCars();
    if (n > kMaxCars) {
        std::printf("gaPhysicsManager: \"Race/TotalnumCars\" is %d; the race has room for %d cars, and builds those\n",
                    int(n), int(kMaxCars));
        n = kMaxCars;
    }

    if (enEgg* landscape = lookUp(landscapeName)) {
        landscapeName = landscape->name();
        world->setLandscape(landscapeName);
        for (auto& v : vehicles) v->landscapeName = landscapeName;
    }
    for (int32_t i = 0; i < n; ++i) buildCar(i);
    syncVehicleList();

    bindCollision();
    clearFrameCaches(true);  // the cars' and wheels' names were written just now
    beginOutputFrame();
    dropVanished();
    bindCollision();
    gaNetworkPlay::instance().applyRemoteCars(vehicleList);
    for (auto& v : vehicles) gaVehicleDynamics::applyControls(*v);
    for (auto& v : vehicles) gaVehicleDynamics::prepare(*v);
    physicsStep();
    precision.restore();
    clearFrameCaches();
}

void gaPhysicsManager::buildCar(int32_t i) {
    enEgg* entity = lookUp(carEntityName(i));
    std::unique_ptr<gaVehicle> built = entity ? buildVehicle(entity, i) : nullptr;
    if (!built) {
        if (entity) entity->kill();
        return;
    }
    gaVehicle& car = *built;
    vehicles.push_back(std::move(built));
    car.PlayerType = gaRaceData::instance().getCarPlayerType(i);
    linkWheels(car);
    car.ensureOutputRecord();
    car.bindOutputRecord();
}

std::unique_ptr<gaVehicle> gaPhysicsManager::buildVehicle(enEgg* entity, int32_t n) {
    gaVehicleParams params;
    if (!applyCarVehicleDescriptor(n, params)) return nullptr;
    const enName name = entity->name();
    const enString key = carVehicleKey(n);
    std::unique_ptr<gaVehicle> car = gaVehicle::create(n, &name, params, key.c_str());
    if (!car) return nullptr;
    car->landscapeName = landscapeName;
    gaVehicleDynamics::reserveProbeRoom();
    gaVehicleDynamics::registerParts(*car);
    world->addVehicle(car.get());
    car->notPlayerType2 = gaRaceData::instance().getCarPlayerType(n) != 2;
    return car;
}

void gaPhysicsManager::linkWheels(gaVehicle& car) {
    enEggManager& eggs = enEggManager::instance();
    for (int32_t w = 0; w < 4; ++w) {
        gaVehicleWheel& wheel = *car.wheels[w];
        const enName names[3] = {gaVehicle::axleEntityName(car.entityName, w),
                                 gaVehicle::springEntityName(car.entityName, w),
                                 gaVehicle::wheelEntityName(car.entityName, w)};
        enName* links[3] = {&wheel.axleEntityName, &wheel.springEntityName, &wheel.wheelEntityName};
        enName* keys[3] = {&wheel.axleKey, &wheel.springKey, &wheel.wheelKey};
        for (int32_t k = 0; k < 3; ++k) {
            const enEgg* egg = eggs.findByName(names[k]);
            if (!egg) continue;
            *links[k] = names[k];
            *keys[k] = wheel.transformKey = AISimulateeTransform::makePhysicsTransformKey(egg);
        }
        if (enEgg* wheelEgg = eggs.findByName(wheel.wheelEntityName); wheelEgg && wheelEgg->part3d())
            wheelEgg->part3d()->setInterpolator(new gaWheelTransformSource(&wheel));
    }
}

// --- bodies and look-ups ---

enRigidBody* gaPhysicsManager::createBodyForEntity(enEgg* entity) {
    if (!entity || !world) return nullptr;
    auto body = std::make_unique<enRigidBody>(entity->name());
    enRigidBody& b = *body;
    b.initialise();
    const enMatrix44& t = entity->part3d()->transform;
    b.position = t.row(3);
    // The transform's rows are the body's axes: its rotation is the transpose of the 3x3 block.
    const enMatrix33 r{{t.m[0][0], t.m[1][0], t.m[2][0], t.m[0][1], t.m[1][1], t.m[2][1], t.m[0][2], t.m[1][2], t.m[2][2]}};
    enQuat::fromMatrix3(r, b.orientation);
    b.updateDerived();
    saveState(b);
    b.createSystem(enRigidBodySystem::RUNGE_KUTTA_4);
    bodies.push_back(std::move(body));
    world->addBody(&b);
    return &b;
}

enRigidBody* gaPhysicsManager::findBodyForEntity(const enEgg* entity) {
    if (!entity) return nullptr;
    for (const std::unique_ptr<enRigidBody>& b : bodies)
        if (b->entityName == entity->name() && lookUp(b->entityName) == entity) return b.get();
    return nullptr;
}

gaVehicle* gaPhysicsManager::findVehicleForEntity(const enEgg* entity) {
    if (!entity) return nullptr;
    for (const std::unique_ptr<gaVehicle>& v : vehicles)
        if (v->entityName == entity->name() && lookUp(v->entityName) == entity) return v.get();
    return nullptr;
}

// --- the frame ---

void gaPhysicsManager::clearFrameCaches(bool everything) {
    // The entity pointers are looked up by names that only a car's or body's construction writes (the cars'
    // landscape name is kept with its pointer in bindCollision): while the name index has not changed since the
    // last call, every look-up would find the entity it found then, which no destruction (that changes the
    // index) can have freed.
    const uint64_t names = enEggManager::instance().nameChanges();
    const bool keep = !everything && m_entityNamesKnown && names == m_entityNamesSeen;
    m_entityNamesSeen = names;
    m_entityNamesKnown = true;
    for (auto& v : vehicles) {
        v->chassis->contact = nullptr;
        if (!keep) gaVehicleDynamics::clearFrameCaches(*v);
    }
    if (!keep) {
        for (auto& b : bodies) b->entity = nullptr;
        if (world) world->clearFrameCaches();
    }
    enCollisionQuery::instance().sceneQuery->clearEntityCaches();
}

void gaPhysicsManager::frameStart() { clearFrameCaches(); }

void gaPhysicsManager::beginOutputFrame() {
    for (auto& v : vehicles) {
        if (!v->findEntity()) continue;
        if (gaVehicleOutputData* out = gaVehicleOutputData::find(v->entityName)) out->beginFrame(v.get());
    }
}

void gaPhysicsManager::destroyVehicle(std::unique_ptr<gaVehicle>& vehicle) {
    if (!vehicle) return;
    gaVehicleDynamics::removeParts(*vehicle);
    // A wheel entity that outlives its car must not draw through the car's wheel records.
    for (gaVehicleWheel* w : vehicle->wheels) {
        enEgg* egg = lookUp(w->wheelEntityName);
        if (!egg || !egg->part3d()) continue;
        const auto* source = dynamic_cast<const gaWheelTransformSource*>(egg->part3d()->interpolator());
        if (source && source->wheel == w) egg->part3d()->setInterpolator(nullptr);
    }
    vehicle->world = nullptr;
    vehicle.reset();
}

void gaPhysicsManager::dropVanished() {
    if (world) world->dropVanished();
    bool changed = false;
    for (std::unique_ptr<gaVehicle>& v : vehicles)
        if (!v->findEntity()) {
            destroyVehicle(v);
            changed = true;
        }
    if (changed) {
        vehicles.erase(std::remove(vehicles.begin(), vehicles.end(), nullptr), vehicles.end());
        syncVehicleList();
    }
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(),
                                [](const std::unique_ptr<enRigidBody>& b) { return !gaPhysicsWorld::entityOf(*b); }),
                 bodies.end());
}

void gaPhysicsManager::bindCollision() {
    for (auto& v : vehicles)
        if (v->landscapeName != landscapeName) {
            v->landscapeName = landscapeName;
            v->landscape = nullptr;  // found under the old name
        }
    if (world) world->bindCollision();
}

void gaPhysicsManager::update(enEgg* egg) {
    (void)egg;
    if (!world) return;  // never started
    PrecisionScope precision;
    frameStart();
    beginOutputFrame();
    dropVanished();
    bindCollision();
    gaNetworkPlay::instance().applyRemoteCars(vehicleList);
    for (auto& v : vehicles) gaVehicleDynamics::applyControls(*v);
    for (auto& v : vehicles) gaVehicleDynamics::prepare(*v);
    physicsStep();
    gaNetworkPlay::instance().sendLocalCars(vehicleList, contacts.get());
    for (auto& v : vehicles) gaVehicleDynamics::publish(*v);
    for (auto& b : bodies) b->publishState();
    precision.restore();
    for (size_t i = 0; i < vehicles.size(); ++i)
        if (gaVehicleEffects* effects = gaVehicleEffects::byIndex(int32_t(i)))
            effects->effectsStep(vehicles[i]->findEntity(), vehicles[i].get());
    clearFrameCaches();
}

void gaPhysicsManager::physicsStep() {
    const float dt = kTick * subStepScale;
    for (int32_t s = 0; s < subSteps; ++s) {
        // The saved pose and speeds are read after the sub-steps only (the scrub and the rest holds), never within
        // them: the last sub-step's save is the one read, an earlier one would be overwritten unread.
        if (s + 1 == subSteps) {
            for (auto& v : vehicles) saveState(v->body());
            for (auto& b : bodies) saveState(*b);
        }
        for (auto& b : bodies)
            if (enRigidBodySystem* system = b->ownSystem()) system->integrate(0.0f, dt, 1);
        // The wheels get their values back after the frame's last sub-step only: a held evaluation reads the
        // lanes, not the fields handed back, and nothing else between the sub-steps reads those fields; the
        // last sub-step hands back all of them (its contact points are the same candidates as every step's).
        for (auto& v : vehicles) gaVehicleDynamics::step(*v, dt, s == 0, s + 1 == subSteps);
        if (world && contacts) {
            world->restingThreshold = dt * kGravity * 0.0f;
            contacts->reset(dt);
            world->generateContacts(*contacts, s == 0);
        }
        solveContacts(dt);
        simulatedSeconds += double(dt);
    }
    for (auto& v : vehicles) v->chassis->contact = contacts ? contacts->findForBody(&v->body()) : nullptr;
    for (auto& v : vehicles) gaVehicleDynamics::postStep(*v);
    if (world) world->applySleepRules(contacts.get(), dt, clampTime);
    for (auto& v : vehicles) {
        if (!v->findEntity()) continue;
        if (gaVehicleOutputData* out = gaVehicleOutputData::find(v->entityName)) out->fillFromVehicle(*v);
    }
}

void gaPhysicsManager::solveContacts(float dt) {
    if (!contacts) return;
    if (contacts->contacts().empty()) {
        // Nothing touches: no contact to mark, drop, order, solve or apply. What the stages leave on an empty
        // set stays: cleared contact forces, the solvers' empty results and an empty working copy.
        for (auto& v : vehicles) v->body().contactForce = v->body().contactTorque = enVector3{};
        for (auto& b : bodies) b->contactForce = b->contactTorque = enVector3{};
        impulseSolver->solve(*contacts);
        penetrationSolver->solve(*contacts);
        if (scratch) scratch->contacts().clear();
        return;
    }
    const float g = world ? world->restingThreshold : 0.0f;
    // A free body against something immovable must be resolved however deep it is.
    const auto isFreeBody = [this](const enRigidBody* b) {
        for (const auto& own : bodies)
            if (own.get() == b) return true;
        return false;
    };
    for (enContact* c : contacts->contacts()) {
        if (!c) continue;
        c->droppable = true;
        if (isFreeBody(c->bodyA) && c->bodyB && !c->bodyB->movable) c->droppable = false;
        if (isFreeBody(c->bodyB) && c->bodyA && !c->bodyA->movable) c->droppable = false;
    }
    if (scratch) {
        contacts->removeDeepContacts(kDeepContactTicks * dt);
        scratch->prepare(*contacts, g);
    }
    for (auto& v : vehicles) v->body().contactForce = v->body().contactTorque = enVector3{};
    for (auto& b : bodies) b->contactForce = b->contactTorque = enVector3{};
    impulseSolver->solve(*contacts);
    penetrationSolver->solve(*contacts);
    frictionStage->run(*contacts, *scratch);
}
