// The track limits per update: 16 cars driving a closed 400-marker stadium whose four limit lists run beside
// the line; cars off the line at staggered offsets so every state and the outer search are exercised.
#include <benchmark/benchmark.h>

#include "engine/core/enEgg.h"
#include "game/world/gaLimitsAI.h"
#include "tests/support/limitsScenario.h"
#include "tests/support/raceRulesScenario.h"

namespace {
void BM_Limits16Cars400Markers(benchmark::State& state) {
    std::unique_ptr<sfTest::BusyRace> race = sfTest::makeBusyRace();
    sfTest::makeLimitLists(race->path->points(), 6.0f, 6.0f);
    // Riders at -14 .. 14 m from the line: on the road, in the band and beyond the outer limits.
    for (size_t i = 0; i < race->drive->riders.size(); ++i) race->drive->riders[i].offset = -14.0f + 28.0f * float(i) / 15.0f;
    enEgg* egg = new enEgg();
    auto* limits = new gaLimitsAI();
    egg->setBehaviour(0, limits);
    race->drive->placeAll();
    for (auto _ : state) {
        race->drive->update(race->driveEgg);
        limits->update(egg);
    }
    state.SetItemsProcessed(state.iterations());
    race.reset();
    sfTest::resetRaceRules();
}

// The driving script alone, to subtract from the update above.
void BM_DriveScriptOnly(benchmark::State& state) {
    std::unique_ptr<sfTest::BusyRace> race = sfTest::makeBusyRace();
    for (auto _ : state) race->drive->update(race->driveEgg);
    race.reset();
    sfTest::resetRaceRules();
}
}  // namespace

// Goal: one update for 16 cars at most 8 µs.
BENCHMARK(BM_Limits16Cars400Markers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DriveScriptOnly)->Unit(benchmark::kMicrosecond);
