// One world update (deletions, arrivals, parts and behaviours passes, draw-order pass) over a built world.
#include <benchmark/benchmark.h>

#include "engine/core/enEggManager.h"
#include "tests/support/enWorldScenario.h"

static void BM_WorldUpdate(benchmark::State& state) {
    enEggManager& world = enEggManager::instance();
    world.clear();
    const int32_t count = int32_t(state.range(0));
    buildWorldScenario(count);
    for (auto _ : state) world.update();
    state.counters["ns/entity"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    world.clear();
}
BENCHMARK(BM_WorldUpdate)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);
