// The completion percentage shown with the saved games, over a progress with all 120 race records and their
// track records in the broker (every race placed, so each one reads both records).
#include <benchmark/benchmark.h>

#include "engine/core/enBroker.h"
#include "game/race/gaProgress.h"
#include "tests/support/progressScenario.h"

namespace {
void BM_CompletionPercentage120Records(benchmark::State& state) {
    enBroker::instance().clear();
    sfTest::fillAllRaces(2, 3);
    sfTest::completeAllModes();
    const gaProgress& progress = gaProgress::instance();
    for (auto _ : state) benchmark::DoNotOptimize(progress.getCompletionPercentage());
    state.SetItemsProcessed(state.iterations() * gaProgress::kRaceCount);
    enBroker::instance().clear();
}
}  // namespace

BENCHMARK(BM_CompletionPercentage120Records);
BENCHMARK_MAIN();
