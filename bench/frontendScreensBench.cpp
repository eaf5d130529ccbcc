// Front-end screen hot paths: a tick of the name screen with its wheel of 39 letters turning under a held
// direction and ten letters in the name line (the goal: 15 µs a tick).
#include <benchmark/benchmark.h>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/sound/enSoundManager.h"
#include "game/frontend/gaFEScreenNameAI.h"
#include "game/frontend/gaFrontendMouse.h"

namespace {
/// The name screen's own update, as its entity's tick runs it, with the wheel stepping every other tick.
void BM_NameWheelTick(benchmark::State& state) {
    enEggManager::instance().clear();
    enBroker::instance().clear();
    frontendMouse() = gaFrontendMouseState();
    enBroker::instance().setString(enName("Frontend/Name"), "Settings/Player1Name");
    enBroker::instance().setString(enName("Settings/Player1Name"), "ABCDEFGHI");
    auto* host = new enEgg();
    host->setName(enName("Screen"));
    auto* screen = new gaFEScreenNameAI();
    host->setBehaviour(0, screen);
    enEggManager::instance().update();
    screen->update(host);
    int32_t ticks = 0;
    for (auto _ : state) {
        // Held the whole time: the repeats fall to one step every second tick.
        screen->input()->right = 1;
        screen->update(host);
        if ((++ticks & 1023) == 0) enSoundManager::instance().requests.clear();
        benchmark::DoNotOptimize(screen->position);
    }
    if (screen->name.size() != 9) state.SkipWithError("the name changed");
    enSoundManager::instance().requests.clear();
    enEggManager::instance().clear();
    enBroker::instance().clear();
}
BENCHMARK(BM_NameWheelTick);
}  // namespace

BENCHMARK_MAIN();
