// One physics sub-step of 16 bodies with 4 contacts each: integration, contacts, the three contact stages.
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
