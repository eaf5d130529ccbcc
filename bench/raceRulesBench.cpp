// The race rules per tick: the reset manager, timer, centre line with 20 splits, four checkpoints, 50 bonus
// objects' pickups and the finish rules for 16 cars on a closed 400-marker line; and the centre line's
// full-search fallback for 16 cars at once.
#include <benchmark/benchmark.h>

#include "engine/core/enBroker.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "tests/support/raceRulesScenario.h"

namespace {
// The cars move each iteration (their script is cheap next to the rules), so every tick measures cars
// that have really driven on: new markers, splits passed, bonuses taken and respawning.
void BM_RulesTick16Cars(benchmark::State& state) {
    std::unique_ptr<sfTest::BusyRace> race = sfTest::makeBusyRace();
    sfTest::worldTicks(2);  // files the entities and runs a first tick
    for (auto _ : state) {
        race->drive->update(race->driveEgg);
        race->rulesTick();
    }
    state.SetItemsProcessed(state.iterations());
    race.reset();
    sfTest::resetRaceRules();
}

// The driving script alone, to subtract from the tick above.
void BM_DriveScriptOnly(benchmark::State& state) {
    std::unique_ptr<sfTest::BusyRace> race = sfTest::makeBusyRace();
    sfTest::worldTicks(2);
    for (auto _ : state) race->drive->update(race->driveEgg);
    race.reset();
    sfTest::resetRaceRules();
}

// 16 cars whose local search finds nothing (their last marker lies half the track away), so each falls
// back to the full search over the 400 markers.
void BM_FullSearchFallback16(benchmark::State& state) {
    std::unique_ptr<sfTest::BusyRace> race = sfTest::makeBusyRace();
    sfTest::worldTicks(1);
    const gaRaceCentreLineAI* line = gaRaceCentreLineAI::current();
    const std::vector<enVector3>& pts = race->path->points();
    gaCentreLineQuery queries[16];
    for (int i = 0; i < 16; ++i) {
        queries[i].position = pts[size_t(25 * i)] + enVector3{1.0f, 0.0f, 2.0f};
        queries[i].lastMarker = (25 * i + 200) % 400;
    }
    int found = 0;
    for (auto _ : state) {
        for (gaCentreLineQuery& q : queries) {
            gaCentreLineQuery copy = q;
            found += line->locate(copy, 0) >= 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * 16);
    race.reset();
    sfTest::resetRaceRules();
}
}  // namespace

// Goal: one rules tick for 16 cars at most 8 µs.
BENCHMARK(BM_RulesTick16Cars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DriveScriptOnly)->Unit(benchmark::kMicrosecond);
// Goal: 16 full-search fallbacks under 50 µs.
BENCHMARK(BM_FullSearchFallback16)->Unit(benchmark::kMicrosecond);
