// The collision manager's pair test and wheel rays on the in-memory yard, through the scene query as
// the physics calls them. Goals: a car on its wheels over the hills with no body contact under 1 us, a
// body resting on the ground under 20 us, two cars with overlapping spheres apart under 1 us and
// touching under 20 us, a crate against the drum under 5 us; the contacts of one sub-step of 16 cars
// on their wheels under 20 us; four wheel rays through firstHits under 1 us.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enEggManager.h"
#include "tests/support/collisionYard.h"

namespace {
constexpr float kStep = 1.0f / 60.0f;
using sfTest::CollisionYard;

enSceneQuery& query() { return sfTest::PhysicsDriver::query(); }

// The height of a car body's centre whose floor is the clearance above the ground's highest point under it.
float carHeight(const CollisionYard& yard, float x, float z, float clearance) {
    float top = -1e9f;
    for (float dx : {-yard.carHalf.x, yard.carHalf.x})
        for (float dz : {-yard.carHalf.z, yard.carHalf.z}) top = std::fmax(top, yard.ground.heightAt(x + dx, z + dz));
    return top + yard.carHalf.y + clearance;
}

void pairLoop(benchmark::State& state, enEgg* a, enEgg* b) {
    enContactList list;
    size_t contacts = 0;
    for (auto _ : state) {
        list.reset(kStep);
        query().setStale();
        benchmark::DoNotOptimize(query().pairTest(a, b, &list));
        contacts += list.contacts().size();
    }
    state.counters["contacts"] = double(contacts) / double(state.iterations());
}

void carOverGround(benchmark::State& state, float clearance) {
    CollisionYard yard;
    const float x = 300.0f, z = 150.0f;
    yard.addCarBody("Car1", {x, carHeight(yard, x, z, clearance), z}, nullptr, {0, -0.2f, 0});
    enEggManager::instance().update();
    pairLoop(state, yard.landscape, yard.entity("Car1"));
}

void twoCars(benchmark::State& state, float gap) {
    CollisionYard yard;
    // Side by side along x in the air, the second turned a little about y so its corners meet the first's side.
    const float q[4] = {std::cos(0.1f), 0, std::sin(0.1f), 0};
    yard.addCarBody("Car0", {50.0f, 5.0f, 200.0f});
    yard.addCarBody("Car1", {50.0f + 2.0f * yard.carHalf.x + gap, 5.2f, 200.0f}, q, {-1, 0, 0});
    enEggManager::instance().update();
    pairLoop(state, yard.entity("Car0"), yard.entity("Car1"));
}
}  // namespace

static void BM_ManagerPairCarOnWheels(benchmark::State& state) { carOverGround(state, 0.35f); }
BENCHMARK(BM_ManagerPairCarOnWheels)->Unit(benchmark::kMicrosecond);

static void BM_ManagerPairBodyResting(benchmark::State& state) { carOverGround(state, -0.02f); }
BENCHMARK(BM_ManagerPairBodyResting)->Unit(benchmark::kMicrosecond);

static void BM_ManagerPairTwoCarsApart(benchmark::State& state) { twoCars(state, 0.6f); }
BENCHMARK(BM_ManagerPairTwoCarsApart)->Unit(benchmark::kMicrosecond);

static void BM_ManagerPairTwoCarsTouching(benchmark::State& state) { twoCars(state, 0.15f); }
BENCHMARK(BM_ManagerPairTwoCarsTouching)->Unit(benchmark::kMicrosecond);

static void BM_ManagerPairCrateAgainstDrum(benchmark::State& state) {
    CollisionYard yard;
    yard.addDrum("Drum", 40.0f, 30.0f);
    yard.addCrate("Crate0", {40.0f, 0.5f, 30.0f + CollisionYard::kDrumRadius - 0.05f + 0.5f}, {0, 0, -1.0f});
    enEggManager::instance().update();
    pairLoop(state, yard.entity("Drum"), yard.entity("Crate0"));
}
BENCHMARK(BM_ManagerPairCrateAgainstDrum)->Unit(benchmark::kMicrosecond);

// One sub-step's contact generation for 16 cars on their wheels over the hills, 10 m apart: the
// landscape against each, then every pair.
static void BM_ManagerContactsSixteenCars(benchmark::State& state) {
    CollisionYard yard;
    for (int i = 0; i < 16; ++i) {
        const float x = 260.0f + 10.0f * float(i % 4), z = 120.0f + 10.0f * float(i / 4);
        const std::string name = "Car" + std::to_string(i);
        yard.addCarBody(name.c_str(), {x, carHeight(yard, x, z, 0.35f), z}, nullptr, {0, -0.2f, 0});
    }
    enEggManager::instance().update();
    yard.driver.beginFrame();
    enContactList list;
    size_t contacts = 0;
    for (auto _ : state) {
        list.reset(kStep);
        benchmark::DoNotOptimize(yard.driver.generateContacts(list));
        contacts += list.contacts().size();
    }
    state.counters["contacts"] = double(contacts) / double(state.iterations());
}
BENCHMARK(BM_ManagerContactsSixteenCars)->Unit(benchmark::kMicrosecond);

// A car's four wheel rays, 1 m above to 1 m below the ground, as one batch.
static void BM_ManagerFourWheelRays(benchmark::State& state) {
    CollisionYard yard;
    std::vector<enSegmentQuery> rays(4);
    for (int w = 0; w < 4; ++w) {
        const float x = 300.0f + ((w & 1) ? 0.8f : -0.8f), z = 150.0f + ((w & 2) ? 1.4f : -1.4f);
        const float h = yard.ground.heightAt(x, z);
        const float a[3] = {x, h + 1.0f, z}, b[3] = {x, h - 1.0f, z};
        rays[size_t(w)].set(a, b);
    }
    size_t hits = 0;
    for (auto _ : state) {
        query().firstHits(rays, yard.landscape);
        for (const enSegmentQuery& r : rays) hits += r.hit;
    }
    state.counters["hits"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_ManagerFourWheelRays)->Unit(benchmark::kMicrosecond);
