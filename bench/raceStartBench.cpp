// One tick of a race start with 16 cars: the world update with the starter and the countdown holding,
// counting and releasing the cars, over whole starts from the first update to the countdown's end.
#include <benchmark/benchmark.h>

#include "engine/core/enEggManager.h"
#include "game/race/gaRaceData.h"
#include "tests/support/raceStartScene.h"

namespace {
// 11 updates of waiting, 171 of counting; the start camera is cleared at once.
constexpr int kTicksPerStart = 11 + 171;

void BM_RaceStartTick(benchmark::State& state) {
    const int cars = int(state.range(0));
    int64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sfTest::resetRaceStart();
        sfTest::beginRaceStart(cars, 1);
        gaRaceData::instance().setStartCameraState(0, false);
        state.ResumeTiming();
        for (int t = 0; t < kTicksPerStart; ++t) enEggManager::instance().update();
        ticks += kTicksPerStart;
    }
    state.SetItemsProcessed(ticks);
    state.counters["time_per_tick"] =
        benchmark::Counter(double(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    sfTest::resetRaceStart();
}
}  // namespace

// Goal: a tick of a 16-car start under 20 µs.
BENCHMARK(BM_RaceStartTick)->Arg(16)->Unit(benchmark::kMicrosecond);
