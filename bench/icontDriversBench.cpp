// The computer driver manager's update on its own: 15 computer cars (the traffic grid idle above four cars)
// and 4 (grid active), standing on the rules' circuit in memory. Goal: at most 15 us a tick, 1 us a driver.
#include <benchmark/benchmark.h>

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/control/icont/gaIContAIManager.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceData.h"
#include "tests/support/icontScenario.h"

namespace {
void runManager(benchmark::State& state, int32_t n) {
    sfTest::resetDrivers();
    sfTest::sampleTuning();
    const sfTest::CircuitPath path = sfTest::icontStadium();
    auto cars = sfTest::makeMemoryCars(n, std::vector<int32_t>(size_t(n), 2));
    for (int32_t i = 0; i < n; ++i) {
        enVector3 p, f;
        sfTest::icontGridSlot(path, i, p, f);
        cars[size_t(i)]->place(p, f, 20.0f);
    }
    enEgg* line = new enEgg();
    line->tickPriority = 1;
    line->setBehaviour(0, new gaRaceCentreLineAI());
    gaIContAIManager* m = sfTest::startManager(0.5f);
    sfTest::releaseCars(n);
    sfTest::worldTicks(2);  // the line locates every car
    enEgg* egg = enEggManager::instance().findByName(enName("IContManager"));
    for (auto _ : state) m->update(egg);
    state.counters["drivers"] = double(m->drivers().size());
    state.counters["per driver"] =
        benchmark::Counter(double(state.iterations()) * double(n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    cars.clear();
    sfTest::resetDrivers();
}
}  // namespace

static void BM_ManagerUpdate15CarsGridIdle(benchmark::State& state) { runManager(state, 15); }
BENCHMARK(BM_ManagerUpdate15CarsGridIdle)->Unit(benchmark::kMicrosecond);

static void BM_ManagerUpdate4CarsGridActive(benchmark::State& state) { runManager(state, 4); }
BENCHMARK(BM_ManagerUpdate4CarsGridActive)->Unit(benchmark::kMicrosecond);
