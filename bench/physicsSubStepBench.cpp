// One physics sub-step of 16 bodies with 4 contacts each: integration, contacts, the three contact stages, and each stage alone.
#include <benchmark/benchmark.h>

#include "tests/support/enBoxScene.h"

static void BM_SubStepSixteenBodiesFourContactsEach(benchmark::State& state) {
    enBoxScene scene;
    scene.addLandingRow(16);
    for (auto _ : state) {
        scene.restart();
        scene.subStep();
        benchmark::DoNotOptimize(scene.boxes.front().body->velocity);
    }
    state.counters["contacts"] = double(scene.list.contacts().size());
    state.counters["retries"] = double(scene.impulses.retries());
}
BENCHMARK(BM_SubStepSixteenBodiesFourContactsEach)->Unit(benchmark::kMicrosecond);

// The three contact stages alone, on the sub-step's 64 contacts (integration and contact making excluded).
static void BM_ContactStagesSixteenBodies(benchmark::State& state) {
    enBoxScene scene;
    scene.addLandingRow(16);
    for (auto _ : state) {
        state.PauseTiming();
        scene.restart();
        scene.prepareContacts();
        state.ResumeTiming();
        scene.impulses.solve(scene.list);
        scene.penetration.solve(scene.list);
        scene.friction.run(scene.list, scene.scratch);
    }
}
BENCHMARK(BM_ContactStagesSixteenBodies)->Unit(benchmark::kMicrosecond);

// Each contact stage alone on the same 64 contacts, to show where a sub-step's time goes.
static void BM_EachStageSixteenBodies(benchmark::State& state) {
    enBoxScene scene;
    scene.addLandingRow(16);
    const int stage = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        scene.restart();
        scene.prepareContacts();
        if (stage > 0) scene.impulses.solve(scene.list);
        if (stage > 1) scene.penetration.solve(scene.list);
        state.ResumeTiming();
        if (stage == 0) scene.impulses.solve(scene.list);
        if (stage == 1) scene.penetration.solve(scene.list);
        if (stage == 2) scene.friction.run(scene.list, scene.scratch);
    }
    state.SetLabel(stage == 0 ? "impulses" : stage == 1 ? "penetration" : "friction");
}
BENCHMARK(BM_EachStageSixteenBodies)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
