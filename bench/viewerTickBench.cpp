// The model viewer's tick with 20 models loaded, spinning under the autospin camera with the menu open
// (goal: under 50 microseconds).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/data/enPathManager.h"
#include "tests/support/tempFolder.h"
#include "tools/aiViewerShell.h"

namespace {

void BM_ViewerTick20Models(benchmark::State& state) {
    sfTest::TempFolder folder;
    {
        std::ofstream cfg(folder.at("model.cfg"), std::ios::binary);
        for (int i = 0; i < aiViewerShell::kListLength; ++i) cfg << "data\\all\\graphics\\bench\\model_" << i << ".gxm\r\n";
    }
    enPathManager paths(folder.path().c_str());
    enPathManager::setInstance(&paths);
    auto viewer = std::make_unique<aiViewerShell>();
    viewer->start(nullptr);
    for (int i = 0; i < aiViewerShell::kListLength; ++i) {
        viewer->choose(aiViewerShell::ADD_FIRST + i);
        viewer->choose(aiViewerShell::TOGGLE_VISIBILITY_LOCK);
    }
    viewer->setMenuOpen(true);
    viewer->openEntry(aiViewerShell::MODELS);
    viewer->openEntry(aiViewerShell::SELECT);  // 20 entries shown
    enEggManager::instance().update();
    for (auto _ : state) viewer->update(nullptr);
    state.counters["models"] = double(viewer->models().size());
    viewer.reset();
    enGame::instance().reset();
    enEggManager::instance().update();
    enPathManager::setInstance(nullptr);
}
BENCHMARK(BM_ViewerTick20Models)->Unit(benchmark::kMicrosecond);

}  // namespace
