// Spline movers: 100 movers ticking round 40-marker loops (the shared motion alone, and the general mover and
// the fun car behaviours with their car 0 look-up, trigger and transform), and the path's hinted search with
// cached weights against the marker spline's binary search with fresh weights on the same loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "game/world/gaEntityFUNCarSpline.h"
#include "game/world/gaEntitySpline.h"
#include "game/world/gaMarkerSpline.h"
#include "game/world/gaSplineMotion.h"
#include "game/world/gaSplinePath.h"
#include "tests/support/raceRulesScenario.h"

namespace {
enMarkerList loop40(int seed) {
    enMarkerList l;
    for (int i = 0; i < 40; ++i) {
        const float a = float(i) * 0.15708f;
        const float r = 60.0f + float((i * 7 + seed) % 11);
        l.append(enMarker{r * std::cos(a), float(i % 4), r * std::sin(a), 0, 0, 0});
    }
    return l;
}

void BM_MoversTick(benchmark::State& state) {
    std::vector<enMarkerList> lists;
    for (int m = 0; m < 100; ++m) lists.push_back(loop40(m));
    std::vector<gaSplineMotion> movers(100);
    for (int m = 0; m < 100; ++m) movers[size_t(m)].start(&lists[size_t(m)], "Loop", true, true, 15, 0.0005f, 30);
    for (auto _ : state) {
        for (gaSplineMotion& m : movers) {
            m.place();
            m.advance();
        }
        benchmark::DoNotOptimize(movers.data());
    }
    state.SetItemsProcessed(state.iterations() * 100);  // items: mover ticks
}
BENCHMARK(BM_MoversTick);

// 100 behaviours in entities, each with its own 40-marker loop in the registry; car 0 near them all, so the
// general movers' trigger keeps them active and the fun cars, set off at once, keep moving round their loops.
template <typename Mover> void moverBehavioursTick(benchmark::State& state) {
    sfTest::resetRaceRules();
    auto cars = sfTest::makeMemoryCars(1);
    cars[0]->place({0, 0, 0}, {1, 0, 0}, 0.0f);
    std::vector<enEgg*> eggs;
    std::vector<Mover*> movers;
    for (int m = 0; m < 100; ++m) {
        const std::string name = "Loop" + std::to_string(m);
        enMarkerListRegistry::instance().set(enName(name.c_str()), new enMarkerList(loop40(m)));
        auto* mover = new Mover();
        mover->props.markerList = enName(name.c_str());
        mover->props.activatorList = enName(name.c_str());  // the loop holds car 0 at its centre
        mover->props.banking = 0.0005f;
        eggs.push_back(new enEgg());
        eggs.back()->setBehaviour(0, mover);
        movers.push_back(mover);
    }
    for (auto _ : state) {
        for (size_t m = 0; m < movers.size(); ++m) movers[m]->update(eggs[m]);
        benchmark::DoNotOptimize(eggs.data());
    }
    state.SetItemsProcessed(state.iterations() * 100);  // items: mover ticks
    cars.clear();
    sfTest::resetRaceRules();
}

// Goal: at most 0.3 µs a mover a tick.
void BM_EntitySplineTick(benchmark::State& state) { moverBehavioursTick<gaEntitySpline>(state); }
BENCHMARK(BM_EntitySplineTick);
void BM_FunCarSplineTick(benchmark::State& state) { moverBehavioursTick<gaEntityFUNCarSpline>(state); }
BENCHMARK(BM_FunCarSplineTick);

struct Loop {
    gaSplinePath path;
    gaMarkerSpline reference;
    Loop() {
        const enMarkerList l = loop40(3);
        path.build(&l, "Loop", true, true, 15);
        for (int i = 0; i < path.pointCount(); ++i)
            reference.insertPoint(path.pointPosition(i), path.pointTime(i));
        reference.closed = true;
        reference.closingLength = path.closingTime;
    }
};

// Successive ticks, each parameter asked for twice (a second look at the same time within one tick).
void BM_PathHintedCached(benchmark::State& state) {
    Loop loop;
    float t = 0.0f;
    const float total = loop.path.totalTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(loop.path.evaluate(t));
        benchmark::DoNotOptimize(loop.path.evaluate(t));
        t += 1.0f / 30.0f;
        if (t > total) t = 0.0f;
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_PathHintedCached);

void BM_MarkerSplineBinaryFresh(benchmark::State& state) {
    Loop loop;
    float t = 0.0f;
    const float total = loop.path.totalTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(loop.reference.evaluate(t));
        benchmark::DoNotOptimize(loop.reference.evaluate(t));
        t += 1.0f / 30.0f;
        if (t > total) t = 0.0f;
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MarkerSplineBinaryFresh);

// The movers' own pattern: each tick's parameter once (a mover places itself once a tick), so only the
// segment kept from the tick before helps.
void BM_PathHintedOnce(benchmark::State& state) {
    Loop loop;
    float t = 0.0f;
    const float total = loop.path.totalTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(loop.path.evaluate(t));
        t += 1.0f / 30.0f;
        if (t > total) t = 0.0f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PathHintedOnce);

void BM_MarkerSplineOnce(benchmark::State& state) {
    Loop loop;
    float t = 0.0f;
    const float total = loop.path.totalTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(loop.reference.evaluate(t));
        t += 1.0f / 30.0f;
        if (t > total) t = 0.0f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MarkerSplineOnce);
// A parameter asked for again (a stopped or resting mover, the frame's second look): the hinted path
// answers from its cache, the marker spline searches and weighs afresh.
void BM_PathRepeatedParameter(benchmark::State& state) {
    Loop loop;
    for (auto _ : state) benchmark::DoNotOptimize(loop.path.evaluate(17.3f));
}
BENCHMARK(BM_PathRepeatedParameter);

void BM_MarkerSplineRepeatedParameter(benchmark::State& state) {
    Loop loop;
    for (auto _ : state) benchmark::DoNotOptimize(loop.reference.evaluate(17.3f));
}
BENCHMARK(BM_MarkerSplineRepeatedParameter);
}  // namespace

BENCHMARK_MAIN();
