// The "enginecams" scene loaded from data/ on the null device: one tick of its 2D panel (scroller and text
// controller, tile boxes, gradient box, value, multi-image, browser, colour changer, scaler and A-to-B mover,
// the last three cycling in their test modes) with the browser highlighted and stepped, and for scale the
// whole engine step of the scene with its four cameras. Goal: the panel at most 30 µs a tick.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEgg.h"
#include "engine/ui/enUIState.h"
#include "platform/gfx/null/gfxNullDevice.h"
#include "tests/support/sceneRig.h"
#include "tools/animgen/anmGenEngineCams.h"

namespace {
gfxSystem* nullDevice() { return new gfxNullSystem(); }

bool openScene(sfSceneRig& rig, benchmark::State& state) {
    rig.device = nullDevice;
    rig.ready = [] { return sfSceneRig::entity("Rider") != nullptr; };
    if (rig.load()) return true;
    state.SkipWithError("the enginecams scene did not load");
    return false;
}
}  // namespace

static void BM_EngineCamsPanelTick(benchmark::State& state) {
    sfSceneRig rig("enginecams");
    if (!openScene(rig, state)) return;
    std::vector<enEgg*> panel;
    for (const char* name : anmEngineCams::kPanelEggs)
        if (enEgg* e = sfSceneRig::entity(name)) panel.push_back(e);
    if (panel.size() != std::size(anmEngineCams::kPanelEggs)) return state.SkipWithError("a panel entity is missing");
    enUIState& ui = enUIState::instance();
    ui.setActive(1);  // the browser takes the codes
    int t = 0;
    for (auto _ : state) {
        ui.setControl(++t % 8 < 4 ? EN_UI_DOWN : EN_UI_UP);
        for (enEgg* e : panel)
            for (int slot = 0; slot < 4; ++slot)
                if (enAI* b = e->behaviour(slot)) b->update(e);
    }
}
BENCHMARK(BM_EngineCamsPanelTick)->Unit(benchmark::kMicrosecond);

static void BM_EngineCamsSceneTick(benchmark::State& state) {
    sfSceneRig rig("enginecams");
    if (!openScene(rig, state)) return;
    for (auto _ : state) rig.tick();
}
BENCHMARK(BM_EngineCamsSceneTick)->Unit(benchmark::kMicrosecond);
