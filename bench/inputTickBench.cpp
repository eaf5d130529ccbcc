// One input step of a race: keyboard, mouse and 8 joysticks polled, then the adapters of four
// cars' controls records, the game controller's keyboard flags and a menu input.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "tests/support/inputRig.h"

static void BM_InputTickFourCars(benchmark::State& state) {
    inputRaceScene scene;
    if (!scene.open()) {
        state.SkipWithError("the scripted devices did not open");
        return;
    }
    int t = 0;
    for (int i = 0; i < 60; ++i) scene.step(t++);  // adapters made, analog channels found
    scene.rig.system.clearEffectLog();
    for (auto _ : state) {
        scene.step(t++);
        benchmark::DoNotOptimize(scene.cars[0]->steering);
        if ((t & 1023) == 0) scene.rig.system.clearEffectLog();  // the log is the test's, not the game's
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InputTickFourCars);
