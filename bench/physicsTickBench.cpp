// One physics frame with 16 cars driving circles on the sample track: the manager's whole frame, the same
// frame taken apart into the cars (controls, preparation, integration, scrub, sleep, fill, publication), the
// contact generation and the three contact stages, and one sub-step's contact generation and stages alone
// (a frame's first and a later one). Goal: 0.12 ms a frame (cars 48 us, collision 40 us).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/core/enEgg.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enRigidBody.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaPhysicsWorld.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/control/gaCarControls.h"
#include "tests/support/physicsScene.h"

namespace {
constexpr int kCars = 16;
constexpr float kSpacing = 60.0f;  // apart enough that the circles never meet

// The scene's sixteen cars moved onto a 4 x 4 grid and set driving circles; settled for a second.
struct DrivingScene {
    DrivingScene() : scene(gaPhysicsLayout{kCars, 0, 0}) {
        gaPhysicsManager* m = scene.manager();
        for (int i = 0; i < kCars; ++i) {
            enMatrix44 start = enMatrix44::identity();
            start.m[3][0] = kSpacing * float(i % 4);
            start.m[3][1] = 0.8f;
            start.m[3][2] = kSpacing * float(i / 4);
            m->vehicleAt(i)->placeAt(start);
        }
        for (int t = 0; t < 30; ++t) frame();
    }
    void drive() {
        for (const auto& v : scene.manager()->vehicles) {
            gaCarControls& c = *v->controlState->controls;
            c.setThrottle(0.6f);
            c.setSteering(0.15f);
        }
    }
    void frame() {
        drive();
        scene.manager()->update(scene.entity("gaPhysicsManager"));
    }
    sfTest::PhysicsScene scene;
};

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}
}  // namespace

static void BM_PhysicsFrame16Cars(benchmark::State& state) {
    DrivingScene s;
    for (auto _ : state) s.frame();
    state.counters["cars"] = double(s.scene.manager()->vehicleCount());
    const enRigidBody& b = s.scene.manager()->vehicleAt(0)->body();
    state.counters["speed"] = enVector3::dot(b.forwardAxis, b.velocity);
}
BENCHMARK(BM_PhysicsFrame16Cars)->Unit(benchmark::kMicrosecond);

// The manager's sub-step order run here with a clock around each part.
static void BM_PhysicsFrame16CarsSplit(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    DrivingScene s;
    gaPhysicsManager& m = *s.scene.manager();
    const float dt = m.subStepLength();
    double cars = 0, contacts = 0, stages = 0;
    int64_t contactCount = 0;
    for (auto _ : state) {
        s.drive();
        const auto t0 = clock::now();
        for (const auto& v : m.vehicles) {
            v->chassis->contact = nullptr;
            gaVehicleDynamics::clearFrameCaches(*v);
        }
        m.world->clearFrameCaches();
        for (const auto& v : m.vehicles) gaVehicleDynamics::applyControls(*v);
        for (const auto& v : m.vehicles) gaVehicleDynamics::prepare(*v);
        auto t1 = clock::now();
        cars += seconds(t0, t1);
        for (int32_t sub = 0; sub < m.subSteps; ++sub) {
            const auto a = clock::now();
            for (const auto& v : m.vehicles) {
                enRigidBody& b = v->body();
                b.savedPosition = b.position;
                b.savedOrientation = b.orientation;
                b.savedRotation = b.rotation;
                b.savedVelocity = b.velocity;
                b.savedAngularVelocity = b.angularVelocity;
            }
            for (const auto& v : m.vehicles) gaVehicleDynamics::step(*v, dt, sub == 0, sub + 1 == m.subSteps);
            const auto b = clock::now();
            m.world->restingThreshold = 0.0f;
            m.contacts->reset(dt);
            m.world->generateContacts(*m.contacts);
            const auto c = clock::now();
            m.solveContacts(dt);
            const auto d = clock::now();
            cars += seconds(a, b);
            contacts += seconds(b, c);
            stages += seconds(c, d);
            contactCount += int64_t(m.contacts->contacts().size());
        }
        const auto t2 = clock::now();
        for (const auto& v : m.vehicles) v->chassis->contact = m.contacts->findForBody(&v->body());
        for (const auto& v : m.vehicles) gaVehicleDynamics::postStep(*v);
        m.world->applySleepRules(m.contacts.get(), dt, m.clampTime);
        for (const auto& v : m.vehicles)
            if (v->output) v->output->fillFromVehicle(*v);
        for (const auto& v : m.vehicles) gaVehicleDynamics::publish(*v);
        cars += seconds(t2, clock::now());
    }
    const double n = double(state.iterations());
    state.counters["cars_us"] = 1e6 * cars / n;
    state.counters["contacts_us"] = 1e6 * contacts / n;
    state.counters["stages_us"] = 1e6 * stages / n;
    state.counters["contacts/substep"] = double(contactCount) / (n * m.subSteps);
}
BENCHMARK(BM_PhysicsFrame16CarsSplit)->Unit(benchmark::kMicrosecond);

// One sub-step's contacts and their stages at the scene's last frame, the cars held where they are: with the
// reaches worked out afresh (a frame's first sub-step) and reused (a later one).
static void BM_SubStepContacts16Cars(benchmark::State& state) {
    DrivingScene s;
    gaPhysicsManager& m = *s.scene.manager();
    const float dt = m.subStepLength();
    const bool fresh = state.range(0) != 0;
    for (auto _ : state) {
        m.contacts->reset(dt);
        m.world->generateContacts(*m.contacts, fresh);
        m.solveContacts(dt);
    }
    state.counters["contacts"] = double(m.contacts->contacts().size());
}
BENCHMARK(BM_SubStepContacts16Cars)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
