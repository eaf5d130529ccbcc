// gaPhysicsWorld: the nine pair passes in their fixed order with their wakes, the lifts, and the sleep rules.
#include "gaPhysicsManager/gaPhysicsWorld.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/en3d.h"
#include "engine/physics/enCollisionModelCache.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"
#include "engine/physics/enSurfaceTypeParser.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTick = 1.0f / 30.0f;
constexpr float kVehicleLiftStep = 0.1f;
constexpr float kBodyLiftStep = 0.01f;

enSceneQuery& scene() { return *enCollisionQuery::instance().sceneQuery; }

enEgg* lookUp(enName name) { return name.isNull() ? nullptr : enEggManager::instance().findByName(name); }
}  // namespace

gaPhysicsWorld::gaPhysicsWorld() : restingThreshold(kGravity * kTick) {}

gaPhysicsWorld::~gaPhysicsWorld() = default;

enEgg* gaPhysicsWorld::landscapeEntity() {
    if (!m_landscape) m_landscape = lookUp(landscapeName);
    return m_landscape;
}

enEgg* gaPhysicsWorld::entityOf(enRigidBody& body) {
    if (!body.entity) body.entity = lookUp(body.entityName);
    return body.entity;
}

enEgg* gaPhysicsWorld::wheelEntityOf(gaVehicleWheel& wheel) {
    if (!wheel.wheelEntity) wheel.wheelEntity = lookUp(wheel.wheelEntityName);
    return wheel.wheelEntity;
}

bool gaPhysicsWorld::isAsleep(const gaVehicle* vehicle) {
    return !vehicle || !vehicle->chassis || !vehicle->chassis->body || vehicle->body().inactive;
}

void gaPhysicsWorld::wakeVehicle(gaVehicle& vehicle) {
    gaVehicleDynamics::sleepWhole(vehicle, false);
    vehicle.body().restCounter = 0;
}

void gaPhysicsWorld::wakeBody(enRigidBody& body) {
    body.inactive = false;
    body.restCounter = 0;
}

void gaPhysicsWorld::setLandscape(enName name) {
    landscapeName = name;
    m_landscape = nullptr;
    if (landscapeBody) return;
    landscapeBody = std::make_unique<enRigidBody>(name);
    landscapeBody->initialise();
    landscapeBody->restitution = 1.0f;
    landscapeBody->makeImmovable();
}

void gaPhysicsWorld::addVehicle(gaVehicle* vehicle) {
    if (!vehicle) return;
    vehicles.push_back(vehicle);
    vehicle->world = this;
    bindCollision();
    liftVehicle(*vehicle);
}

void gaPhysicsWorld::addBody(enRigidBody* body) {
    if (!body) return;
    bodies.push_back(body);
    bindCollision();
    liftBody(*body);
}

void gaPhysicsWorld::bindCollision() {
    if (chassisSurface < 0 && wheelSurface < 0) {
        if (const enSurfaceTypeParser* parser = getSurfaceTypeParser()) {
            chassisSurface = parser->findByTypeName("$surfacetype(metal)");
            wheelSurface = parser->findByTypeName("$surfacetype(rubber)");
        }
    }
    // The bindings in their order, found first (the look-ups read names only, which no binding changes),
    // then made with the next entities' records on their way in: each binding reads its entity's model and
    // extension, and a frame's other work has most often moved them out of the cache by now.
    m_binds.clear();
    for (gaVehicle* v : vehicles) {
        if (!v->chassis || !v->chassis->body) continue;
        enEgg* e = v->findEntity();
        if (!e) continue;
        m_binds.push_back({e, &v->body(), chassisSurface});
        for (gaVehicleWheel* w : v->wheels)
            if (enEgg* we = wheelEntityOf(*w)) m_binds.push_back({we, &v->body(), wheelSurface});
    }
    for (enRigidBody* b : bodies)
        if (enEgg* e = entityOf(*b)) m_binds.push_back({e, b, b->surfaceIndex});
    if (enEgg* l = landscapeEntity(); l && landscapeBody)
        m_binds.push_back({l, landscapeBody.get(), landscapeBody->surfaceIndex});
    enSceneQuery& s = scene();
    const size_t n = m_binds.size();
    if (n > 0) __builtin_prefetch(m_binds[0].entity);
    if (n > 1) __builtin_prefetch(m_binds[1].entity);
    for (size_t i = 0; i < n; ++i) {
        if (i + 2 < n) __builtin_prefetch(m_binds[i + 2].entity);
        if (i + 1 < n) {
            const enEgg* next = m_binds[i + 1].entity;
            if (const en3d* part = next->part3d()) __builtin_prefetch(&part->model());
            __builtin_prefetch(next->extension());
        }
        s.bindEntity(m_binds[i].entity, m_binds[i].body, m_binds[i].surface);
    }
}

void gaPhysicsWorld::dropVanished() {
    vehicles.erase(std::remove_if(vehicles.begin(), vehicles.end(), [](gaVehicle* v) { return !v->findEntity(); }),
                   vehicles.end());
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](enRigidBody* b) { return !entityOf(*b); }),
                 bodies.end());
    scene().dropVanished();
}

float gaPhysicsWorld::reachOf(gaVehicle& v) {
    enCollisionModelCache* models = enCollisionModelCache::installed();
    const enEgg* e = v.findEntity();
    if (!models || !e || !e->part3d()) return -1.0f;
    float centre[3] = {0, 0, 0}, radius = 0.0f;
    if (!models->boundingSphere(e->part3d()->model(), centre, radius)) return -1.0f;
    // The model's sphere is about the entity's origin, which lies the centre-of-mass offset from the body.
    const enVector3 offset = v.body().centreOfMassOffset;
    float reach = enLength(enVector3{centre[0], centre[1], centre[2]} - offset) + radius;
    for (const gaVehicleWheel* w : v.wheels) {
        const float travel = w->maxBounce > w->maxDroop ? w->maxBounce : w->maxDroop;
        const float wheel = enLength(w->restCentre - offset) + travel + 2.0f * w->radius;
        if (wheel > reach) reach = wheel;
    }
    return reach;
}

bool gaPhysicsWorld::outOfReach(const gaVehicle* a, float reachA, const gaVehicle* b, float reachB) const {
    return outOfReach(a->body().position, reachA, b->body().position, reachB);
}

bool gaPhysicsWorld::outOfReach(const enVector3& a, float reachA, const enVector3& b, float reachB) {
    if (reachA < 0.0f || reachB < 0.0f) return false;
    const float apart = reachA + reachB;
    return (a - b).lengthSquared() > apart * apart;
}

void gaPhysicsWorld::sortLists(bool freshReaches) {
    awakeVehicles.clear();
    sleepingVehicles.clear();
    awakeBodies.clear();
    sleepingBodies.clear();
    m_awakeReach.clear();
    m_sleepingReach.clear();
    // The reaches are read only for a pair of cars: a lone car's is never asked for.
    const bool pairs = vehicles.size() > 1;
    // A car's reach reads its model's sphere, its centre-of-mass offset and its wheels' rest centres, travel
    // and radii, which only the car's construction writes: a later sub-step of the frame finds the same.
    if (freshReaches || m_vehicleReach.size() != vehicles.size()) {
        m_vehicleReach.resize(vehicles.size());
        for (size_t i = 0; i < vehicles.size(); ++i)
            m_vehicleReach[i] = vehicles[i] && pairs ? reachOf(*vehicles[i]) : -1.0f;
    }
    for (size_t i = 0; i < vehicles.size(); ++i) {
        gaVehicle* v = vehicles[i];
        const bool asleep = isAsleep(v);
        (asleep ? sleepingVehicles : awakeVehicles).push_back(v);
        (asleep ? m_sleepingReach : m_awakeReach).push_back(m_vehicleReach[i]);
    }
    for (enRigidBody* b : bodies) (!b || b->inactive ? sleepingBodies : awakeBodies).push_back(b);
}

bool gaPhysicsWorld::test(enEgg* a, enEgg* b, enContactList& list) {
    if (!a || !b || a->collisionMask == 0 || b->collisionMask == 0) return false;
    return m_scene->pairTest(a, b, &list);
}

void gaPhysicsWorld::generateContacts(enContactList& list, bool freshReaches) {
    sortLists(freshReaches);
    enSceneQuery& s = scene();
    if (&s == enCollisionQuery::instance().defaultSceneQuery) return;  // no collision service: no contacts
    m_scene = &s;  // the pair tests' service, which no test replaces
    s.setStale();
    enEgg* const landscape = landscapeEntity();
    const auto wheelOf = [](gaVehicle* v, int32_t w) { return wheelEntityOf(*v->wheels[w]); };

    // 1. The landscape against everything awake.
    if (landscape) {
        for (size_t i = 0; i < awakeVehicles.size(); ++i) {
            // The next car's entity on its way in while this car's test runs.
            if (i + 1 < awakeVehicles.size()) __builtin_prefetch(awakeVehicles[i + 1]->entity);
            test(landscape, awakeVehicles[i]->findEntity(), list);
        }
        for (enRigidBody* b : awakeBodies) test(landscape, entityOf(*b), list);
    }
    // Which awake cars are within reach of each other, worked out once for the two passes that ask: no test
    // moves a car, and the answer for a pair does not depend on its order (the difference of the positions
    // only changes sign, the sum of the reaches is the same).
    const size_t n = awakeVehicles.size();
    if (n < 2) {
        // No pair of awake cars: every car has no neighbour, and passes 2 and 3 find no awake pair to test.
        m_nearStart.assign(n + 1, 0);
        m_nearCars.clear();
    } else {
        m_awakePosition.resize(n);
        for (size_t i = 0; i < n; ++i) m_awakePosition[i] = awakeVehicles[i]->body().position;
        m_awakeNear.assign(n * n, 0);
        m_nearCount.assign(n, 0);
        uint8_t* const near = m_awakeNear.data();
        uint32_t* const count = m_nearCount.data();
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                if (outOfReach(m_awakePosition[i], m_awakeReach[i], m_awakePosition[j], m_awakeReach[j])) continue;
                near[i * n + j] = near[j * n + i] = 1;
                ++count[i];
                ++count[j];
            }
        // Each awake car's neighbours within reach, in the order of the list; a row without one is not read.
        m_nearStart.resize(n + 1);
        m_nearCars.clear();
        for (size_t j = 0; j < n; ++j) {
            m_nearStart[j] = uint32_t(m_nearCars.size());
            if (count[j] == 0) continue;
            const uint8_t* const row = near + j * n;
            for (size_t k = 0; k < n; ++k)
                if (row[k]) m_nearCars.push_back(uint32_t(k));
        }
        m_nearStart[n] = uint32_t(m_nearCars.size());
    }
    // 2. Car against car; an awake car touching a sleeping one wakes it. Cars farther apart than their parts
    // reach cannot touch: their tests would find nothing, and are not made.
    for (size_t i = 0; i < n; ++i) {
        // A car without a neighbour within reach and without a sleeper to meet has no test here.
        if (m_nearStart[i] == m_nearStart[i + 1] && sleepingVehicles.empty()) continue;
        gaVehicle* v = awakeVehicles[i];
        enEgg* a = v->findEntity();
        for (uint32_t at = m_nearStart[i]; at < m_nearStart[i + 1]; ++at)
            if (const uint32_t j = m_nearCars[at]; j > i) test(a, awakeVehicles[j]->findEntity(), list);
        for (size_t s = 0; s < sleepingVehicles.size(); ++s) {
            gaVehicle* sleeper = sleepingVehicles[s];
            if (outOfReach(v, m_awakeReach[i], sleeper, m_sleepingReach[s])) continue;
            if (test(a, sleeper->findEntity(), list)) wakeVehicle(*sleeper);
        }
    }
    // 3. Every awake car against the wheels of every other awake car.
    for (size_t j = 0; j < n; ++j) {
        if (m_nearStart[j] == m_nearStart[j + 1]) continue;
        enEgg* a = awakeVehicles[j]->findEntity();
        for (uint32_t at = m_nearStart[j]; at < m_nearStart[j + 1]; ++at)
            for (int32_t w = 0; w < 4; ++w) test(a, wheelOf(awakeVehicles[m_nearCars[at]], w), list);
    }
    // Every pass from here on pairs a free body with something.
    if (awakeBodies.empty() && sleepingBodies.empty()) return;
    // 4. Body against body, waking sleepers.
    for (size_t i = 0; i < awakeBodies.size(); ++i) {
        enEgg* a = entityOf(*awakeBodies[i]);
        for (size_t j = i + 1; j < awakeBodies.size(); ++j) test(a, entityOf(*awakeBodies[j]), list);
        for (enRigidBody* sleeper : sleepingBodies)
            if (test(a, entityOf(*sleeper), list)) wakeBody(*sleeper);
    }
    // 5. Awake bodies against awake cars.
    for (enRigidBody* b : awakeBodies) {
        enEgg* a = entityOf(*b);
        for (gaVehicle* v : awakeVehicles) test(a, v->findEntity(), list);
    }
    // 6. Awake bodies wake the sleeping cars they touch.
    for (enRigidBody* b : awakeBodies) {
        enEgg* a = entityOf(*b);
        for (gaVehicle* sleeper : sleepingVehicles)
            if (test(a, sleeper->findEntity(), list)) wakeVehicle(*sleeper);
    }
    // 7. Awake cars wake the sleeping bodies they touch.
    for (gaVehicle* v : awakeVehicles) {
        enEgg* car = v->findEntity();
        for (enRigidBody* sleeper : sleepingBodies)
            if (test(entityOf(*sleeper), car, list)) wakeBody(*sleeper);
    }
    // 8. Bodies against the wheels of the awake cars; sleeping bodies are not woken by wheels.
    for (gaVehicle* v : awakeVehicles) {
        for (enRigidBody* b : awakeBodies)
            for (int32_t w = 0; w < 4; ++w) test(entityOf(*b), wheelOf(v, w), list);
        for (enRigidBody* b : sleepingBodies)
            for (int32_t w = 0; w < 4; ++w) test(entityOf(*b), wheelOf(v, w), list);
    }
}

bool gaPhysicsWorld::lift(enRigidBody& body, enEgg* entity, float firstStep, const char* what) {
    enEgg* landscape = lookUp(landscapeName);
    if (!landscape || !entity) return true;
    enSceneQuery& s = scene();
    const enVector3 start = body.position;
    float step = firstStep;
    s.setStale();
    for (int32_t pass = 0;; ++pass) {
        const bool touching = s.pairTest(entity, landscape, &m_liftList);
        m_liftList.reset(0.0f);
        if (!touching) return true;
        if (pass == kMaxLiftPasses) break;
        body.position.y += step;
        step += firstStep;
        s.setStale();
    }
    if (what) {
        body.position = start;
        s.setStale();
        const char* name = body.entityName.text();
        std::printf("gaPhysicsWorld: %s %s still touches the landscape after %d lifts; it stays where it was placed\n",
                    what, name ? name : "", int(kMaxLiftPasses));
    }
    return false;
}

bool gaPhysicsWorld::liftVehicle(gaVehicle& vehicle) {
    if (std::find(vehicles.begin(), vehicles.end(), &vehicle) == vehicles.end()) return true;
    if (!vehicle.chassis || !vehicle.chassis->body) return true;
    // Looked up afresh: a placement can come between frames, when the frame's pointers are gone.
    return lift(vehicle.body(), lookUp(vehicle.entityName), kVehicleLiftStep, "car");
}

bool gaPhysicsWorld::liftBody(enRigidBody& body) {
    if (std::find(bodies.begin(), bodies.end(), &body) == bodies.end()) return true;
    return lift(body, lookUp(body.entityName), kBodyLiftStep, nullptr);
}

void gaPhysicsWorld::applySleepRules(const enContactList* list, float dt, float clampTime) {
    for (gaVehicle* v : vehicles) {
        if (!v->chassis || !v->chassis->body) continue;
        enRigidBody& b = v->body();
        if (gaVehicleDynamics::restTest(*v)) {
            if (v->PlayerType == 1) continue;
            if (float(b.restCounter) * dt > clampTime) gaVehicleDynamics::sleepWhole(*v, true);
            else b.restHold();
        } else if (!b.inactive) {
            b.restCounter = 0;
            gaVehicleDynamics::sleepWhole(*v, false);
        }
    }
    if (!list) return;
    for (enRigidBody* b : bodies) {
        if (list->findForBody(b)) {
            if (float(b->restCounter) * dt > clampTime) b->inactive = true;
            else b->restHold();
        } else if (!b->inactive) {
            b->restCounter = 0;
        }
    }
}
