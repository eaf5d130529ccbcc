// Contact generation for pairs of synthetic hulls: a car-sized body above and on a rolling ground's
// plane tree, two bodies with overlapping spheres apart and touching, a crate against a drum, and a
// hull's world update with a point test. Goals: above the ground under 1 us, resting under 20 us,
// apart under 1 us, touching under 20 us, crate against drum under 5 us, update and test under 2 us.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enCylinderContactGenerator.h"
#include "engine/physics/enEntityVolume.h"
#include "engine/physics/enTreeContactGenerator.h"
#include "engine/physics/enVolumeContactGenerator.h"
#include "tests/support/collisionFixtures.h"

namespace {
constexpr float kStep = 1.0f / 60.0f;
const enVector3 kCarHalf{1.0f, 0.6f, 2.25f};  // the default car's body, 2.0 x 1.2 x 4.5 m

struct Ground {
    sfTest::Heightfield field = sfTest::rollingGround(60, 40, 8.0f);
    std::unique_ptr<enBspFileTree> tree = sfTest::loadTree(sfTest::groundTreeSpec(field));
    std::unique_ptr<enRigidBody> world = sfTest::worldBody();
    Ground() { tree->owner = world.get(); }
};

Ground& ground() {
    static Ground g;
    return g;
}

// A car body at (x, z), its floor the given height above the ground's highest point under it.
std::unique_ptr<enRigidBody> carAt(const sfTest::Heightfield& f, float x, float z, float clearance) {
    float top = -1e9f;
    for (float dx : {-kCarHalf.x, kCarHalf.x})
        for (float dz : {-kCarHalf.z, kCarHalf.z}) top = std::fmax(top, f.heightAt(x + dx, z + dz));
    return sfTest::placedBody({x, top + kCarHalf.y + clearance, z}, nullptr, {0, -0.2f, 0});
}

void treePair(benchmark::State& state, float clearance) {
    Ground& g = ground();
    auto car = sfTest::boxCollision(kCarHalf, 0.1f);
    auto body = carAt(g.field, 200.0f, 150.0f, clearance);
    car->setOwner(body.get());
    enTreeContactGenerator generator;
    enContactList list;
    size_t contacts = 0;
    for (auto _ : state) {
        list.reset(kStep);
        car->setChanged();
        generator.generate(*car, *g.tree, list);
        contacts += list.contacts().size();
    }
    state.counters["contacts"] = double(contacts) / double(state.iterations());
}
}  // namespace

static void BM_PairCarAboveGround(benchmark::State& state) { treePair(state, 0.35f); }
BENCHMARK(BM_PairCarAboveGround)->Unit(benchmark::kMicrosecond);

static void BM_PairCarRestingOnGround(benchmark::State& state) { treePair(state, -0.02f); }
BENCHMARK(BM_PairCarRestingOnGround)->Unit(benchmark::kMicrosecond);

static void volumePair(benchmark::State& state, float gap) {
    auto a = sfTest::boxCollision(kCarHalf, 0.1f);
    auto b = sfTest::boxCollision(kCarHalf, 0.1f);
    auto bodyA = sfTest::placedBody({0, 0, 0});
    // Side by side along x, the second turned a little about y so that its corners meet the first's side.
    const float q[4] = {std::cos(0.1f), 0, std::sin(0.1f), 0};
    auto bodyB = sfTest::placedBody({2.0f * kCarHalf.x + gap, 0.2f, 0}, q, {-1, 0, 0});
    a->setOwner(bodyA.get());
    b->setOwner(bodyB.get());
    enVolumeContactGenerator generator;
    enContactList list;
    size_t contacts = 0;
    for (auto _ : state) {
        list.reset(kStep);
        a->setChanged();
        b->setChanged();
        generator.generate(*a, *b, &list);
        contacts += list.contacts().size();
    }
    state.counters["contacts"] = double(contacts) / double(state.iterations());
}

static void BM_PairTwoCarsApart(benchmark::State& state) { volumePair(state, 0.6f); }
BENCHMARK(BM_PairTwoCarsApart)->Unit(benchmark::kMicrosecond);

static void BM_PairTwoCarsTouching(benchmark::State& state) { volumePair(state, 0.15f); }
BENCHMARK(BM_PairTwoCarsTouching)->Unit(benchmark::kMicrosecond);

static void BM_PairCrateAgainstDrum(benchmark::State& state) {
    enEgg* drumEntity = new enEgg();
    drumEntity->setName(enName("BenchDrum"));
    enMatrix44& m = drumEntity->part3d()->transform;
    m = enMatrix44::identity();
    m.m[3][1] = 0.8f;
    auto crate = sfTest::boxCollision({0.5f, 0.5f, 0.5f});
    auto crateBody = sfTest::placedBody({0, 0, 0});
    crate->setOwner(crateBody.get());
    auto drumBody = sfTest::placedBody({0, 0.8f, 0}, nullptr, {0, -1, 0});
    enEntityVolume drum;
    drum.entityName = enName("BenchDrum");
    drum.owner = drumBody.get();
    enCylinderContactGenerator generator;
    enContactList list;
    size_t contacts = 0;
    for (auto _ : state) {
        list.reset(kStep);
        crate->setChanged();
        drum.changed = 1;
        generator.generate(*crate, drum, &list);
        contacts += list.contacts().size();
    }
    state.counters["contacts"] = double(contacts) / double(state.iterations());
    enEggManager::instance().clear();
}
BENCHMARK(BM_PairCrateAgainstDrum)->Unit(benchmark::kMicrosecond);

static void BM_HullUpdateWorldAndContainsPoint(benchmark::State& state) {
    auto car = sfTest::boxCollision(kCarHalf, 0.1f);
    auto body = sfTest::placedBody({3, 1, 2});
    car->setOwner(body.get());
    const float p[3] = {3.5f, 1.2f, 2.5f};
    size_t inside = 0;
    for (auto _ : state) {
        car->setChanged();
        car->first()->updateWorld();
        inside += car->containsPoint(p);
    }
    benchmark::DoNotOptimize(inside);
}
BENCHMARK(BM_HullUpdateWorldAndContainsPoint)->Unit(benchmark::kNanosecond);
