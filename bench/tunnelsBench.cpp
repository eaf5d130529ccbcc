// The tunnel manager per update: 16 cars on a closed loop against 32 spheres spread along it, most cars
// outside every sphere (the whole list is searched) and some inside.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/enEgg.h"
#include "engine/core/enVector3.h"
#include "game/world/gaAiTunnelManager.h"
#include "tests/support/raceRulesScenario.h"

namespace {
void BM_Tunnels16Cars32Spheres(benchmark::State& state) {
    sfTest::resetRaceRules();
    std::vector<std::unique_ptr<sfTest::MemoryCar>> cars = sfTest::makeMemoryCars(16);
    enEgg* egg = new enEgg();
    auto* tunnels = new gaAiTunnelManager();
    egg->setBehaviour(0, tunnels);
    for (int32_t s = 0; s < 32; ++s) tunnels->addSphere({float(s) * 40.0f, 0.0f, 0.0f}, 12.0f);
    for (size_t i = 0; i < cars.size(); ++i) cars[i]->place({float(i) * 83.0f, 0.5f, 3.0f}, {1, 0, 0}, 20.0f);
    int64_t tick = 0;
    for (auto _ : state) {
        // Every 8th update one car moves by a sphere's length: entries and exits are written too.
        if ((++tick & 7) == 0) {
            sfTest::MemoryCar& car = *cars[size_t((tick >> 3) & 15)];
            enVector3 p = car.position();
            p.x = p.x > 1240.0f ? 0.0f : p.x + 20.0f;
            car.place(p, {1, 0, 0}, 20.0f);
        }
        tunnels->update(egg);
    }
    state.SetItemsProcessed(state.iterations());
    cars.clear();
    sfTest::resetRaceRules();
}
}  // namespace

// Goal: one update for 16 cars and 32 spheres at most 2 µs.
BENCHMARK(BM_Tunnels16Cars32Spheres)->Unit(benchmark::kMicrosecond);
