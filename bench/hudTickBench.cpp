// One tick of the one-player HUD (every display and its text widget, and the layout): with every value
// it shows changing each tick, and with nothing changing.
#include <benchmark/benchmark.h>

#include "tests/support/hudScenario.h"

namespace {
void hudTick(benchmark::State& state, bool changing) {
    sfTest::HudScenario hud;
    hud.addOnePlayerHud();
    sfTest::HudScenario::tick(40);  // past the start delays
    int32_t i = 0;
    for (auto _ : state) {
        if (changing) hud.changeEverything(++i);
        enEggManager::instance().update();
    }
}
void BM_HudTickEveryValueChanging(benchmark::State& state) { hudTick(state, true); }
void BM_HudTickUnchanged(benchmark::State& state) { hudTick(state, false); }
}  // namespace

BENCHMARK(BM_HudTickEveryValueChanging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudTickUnchanged)->Unit(benchmark::kMicrosecond);
