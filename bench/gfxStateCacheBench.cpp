// State-cache throughput: render, stage and sampler state sets of which 90 % repeat the cached
// value, on the null device so the figure is the caches' own cost.
#include <benchmark/benchmark.h>

#include <vector>

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "platform/gfx/null/gfxNullDevice.h"

namespace {

struct Set {
    uint8_t cache;  // 0 render state, 1 stage, 2 sampler
    uint16_t key;
    uint32_t value;
};

/// 1,000 sets in a loop: 9 of every 10 set the value the cache holds already.
std::vector<Set> makeSets() {
    std::vector<Set> sets;
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 1000; ++i) {
        Set s;
        s.cache = uint8_t(next() % 3);
        s.key = uint16_t(s.cache == 0 ? GFX_RS_ALPHABLENDENABLE + next() % 4 : 1 + next() % 6);
        s.value = (i % 10 == 9) ? 1 + (i / 10) % 2 : 1;  // the tenth alternates, so it changes each time
        sets.push_back(s);
    }
    return sets;
}

}  // namespace

static void BM_StateCacheSetsNinetyPercentRedundant(benchmark::State& state) {
    gfxNullSystem* system = new gfxNullSystem();
    gfxPresentParams p;
    gfxDevice* device = nullptr;
    system->createDevice(0, GFX_DEVTYPE_HAL, 0, GFX_CREATE_HARDWARE_VERTEXPROCESSING, p, &device);
    {
        enDeviceState caches(device);
        const std::vector<Set> sets = makeSets();
        for (const Set& s : sets) {  // every key holds 1 before timing starts
            if (s.cache == 0) caches.renderStates().set(s.key, 1);
            else if (s.cache == 1) caches.stageStates().set(1, s.key, 1);
            else caches.samplers().set(1, s.key, 1);
        }
        for (auto _ : state) {
            caches.beginMaterial(enName(), 0);
            for (const Set& s : sets) {
                if (s.cache == 0) caches.renderStates().set(s.key, s.value);
                else if (s.cache == 1) caches.stageStates().set(1, s.key, s.value);
                else caches.samplers().set(1, s.key, s.value);
            }
            caches.applyChanges();
        }
        state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(sets.size()));
    }
    device->release();
    system->release();
}
BENCHMARK(BM_StateCacheSetsNinetyPercentRedundant);
