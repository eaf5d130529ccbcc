// The model viewer's tick with 20 models loaded, spinning under the autospin camera with the menu open
// on the list of them (goal: under 50 microseconds).
#include <benchmark/benchmark.h>

#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/data/enPathManager.h"
#include "tests/support/viewerScenario.h"

namespace {

void BM_ViewerTick20Models(benchmark::State& state) {
    sfTest::TempFolder folder;
    sfTest::writeModelList(folder, aiViewerShell::kListLength);
    enPathManager paths(folder.path().c_str());
    enPathManager::setInstance(&paths);
    auto viewer = sfTest::viewerWithModels(aiViewerShell::kListLength);
    enEggManager::instance().update();
    for (auto _ : state) viewer->update(nullptr);
    state.counters["models"] = double(viewer->models().size());
    state.counters["lines"] = double(viewer->lines().size());
    viewer.reset();
    enGame::instance().reset();
    enEggManager::instance().update();
    enPathManager::setInstance(nullptr);
}
BENCHMARK(BM_ViewerTick20Models)->Unit(benchmark::kMicrosecond);

}  // namespace
