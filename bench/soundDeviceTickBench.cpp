// One tick of the sound layer for 16 cars on the capture back-end: 16 engine sounds of four samples
// (64 engine buffers), 64 positioned emitters and 8 one-shots a tick, every value moving.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enView.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/enSoundObjects.h"
#include "engine/sound/wsDsDevice.h"
#include "tests/support/soundRig.h"

static void BM_DeviceTick16Cars(benchmark::State& state) {
    sfTest::SoundRig rig;
    enViewSet::instance().resetAll();
    // The section name must equal the engine sounds' name set below, as that is how they refer to
    // this table.
    std::string table = "[benchcar]\nh 1 0 0\nh 1 0 0 0 0\n";
    const char* bands[4] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        rig.writeTone(std::string("engines/") + bands[i], 60.0 + 40 * i, 0.5);
        // The four rising numbers make neighbouring bands overlap: band 0 has 0, 0.1, 0.2, 0.3 and
        // band 1 has 0.25, 0.35, 0.45, 0.55, so both cover 0.25 to 0.3.
        table += std::string("x\\engines\\") + bands[i] + ".wav 1 0.9 0 " + std::to_string(i * 0.25) + " " +
                 std::to_string(i * 0.25 + 0.1) + " " + std::to_string(i * 0.25 + 0.2) + " " + std::to_string(i * 0.25 + 0.3) +
                 " 0.8 1.3 * 0 0 0 0 0 0 0 0 0 * 0 0 0 0 0 0 0 0 0\n";
    }
    table += "[End]\n";
    rig.writePcFile("audio/enfxrevs.dat", table);
    for (const char* s : {"vehicles/dirt_skid", "vehicles/tarmac_skid", "vehicles/dirt", "vehicles/tarmac"}) rig.writeTone(s, 300, 1.0);
    for (int i = 0; i < 8; ++i) rig.writeTone("vehicles/crash" + std::to_string(i), 500, 0.01);
    // The tones and the table are written before the start, so they are in place when the sound
    // layer first needs them.
    rig.start();
    rig.device->setLogging(false);
    enEngineSound* engines[16];
    enSoundEmitter* loops[64];
    for (int car = 0; car < 16; ++car) {
        engines[car] = new enEngineSound();
        engines[car]->sound = enName("benchcar");
        engines[car]->minDistance = 2.5f;
        engines[car]->maxDistance = 70.0f;
        for (int k = 0; k < 4; ++k) {
            // Car and sample give the index: car 15 with k = 3 is emitter 63, the last.
            enSoundEmitter* e = loops[car * 4 + k] = new enSoundEmitter();
            e->sound = enName(k == 0 ? "vehicles/dirt_skid" : k == 1 ? "vehicles/tarmac_skid" : k == 2 ? "vehicles/dirt" : "vehicles/tarmac");
            e->minDistance = 8;
            e->maxDistance = 50;
            e->playing = 1;
        }
    }
    enName crashes[8];
    // Names are built once here, which keeps string work out of the timed ticks.
    for (int i = 0; i < 8; ++i) crashes[i] = enName(("vehicles/crash" + std::to_string(i)).c_str());
    enSoundManager& manager = enSoundManager::instance();
    int tick = 0;
    wsDsDevice& layer = wsDsDevice::instance();
    for (auto _ : state) {
        ++tick;
        for (int car = 0; car < 16; ++car) {
            // Each car drifts 14.7 units in 50 ticks and then jumps back: car 2 is at 12 on tick
            // 50 and at 12.3 on tick 51.
            const float x = float(car * 6) + 0.3f * float(tick % 50), z = 10.0f + float(car);
            // Sweeps the full range from 0 to 1, shifted a little for each car, so the engines
            // pass through all four bands at different moments.
            engines[car]->revRatio = 0.5f + 0.5f * std::sin(0.05f * float(tick + car));
            engines[car]->position[0] = x;
            engines[car]->position[2] = z;
            for (int k = 0; k < 4; ++k) {
                enSoundEmitter* e = loops[car * 4 + k];
                e->position[0] = x;
                e->position[2] = z;
                e->velocity[2] = 9.0f;
                // Stays between 0.1 and 0.9, so no emitter falls silent through its own volume.
                e->volume = 0.5f + 0.4f * std::sin(0.1f * float(tick + k));
            }
        }
        const float at[3] = {float(tick % 30), 0.0f, 15.0f};
        for (int i = 0; i < 8; ++i) manager.play3d(crashes[i], 0.8f, 0.9f, at, 8.0f, 50.0f, 0);
        // Listeners are brought up to date before the layer's update, so that update works with
        // this tick's views.
        manager.updateListeners();
        layer.update();
        // Rendering moves the playing sounds on between ticks, and clearing keeps captured output
        // from growing with the iterations. Neither belongs to the tick's cost.
        state.PauseTiming();
        rig.device->renderFrames(1470);
        rig.device->clearCaptured();
        state.ResumeTiming();
    }
    // Read after the last tick: too few voices here would mean the time covers less work than
    // intended.
    state.counters["engineVoices"] = double(layer.engineVoiceCount());
    state.counters["emitterVoices"] = double(layer.emitterVoiceCount());
}
BENCHMARK(BM_DeviceTick16Cars)->Unit(benchmark::kMicrosecond);
