// Body impacts per update: 16 cars whose bodies are in contact every tick, each leaving one weighted record on
// its model's impact list, against the same cars touching nothing (the early exit of a headless race).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/model/enModelGeometry.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/world/gaPhysicsImpact.h"

namespace {
/// Answers the same car body for every part, as the renderer answers a loaded model.
struct CarBodies : enGraphicsInterface {
    enModelGeometry body;
    enModelGeometry* modelObject(en3d* part, int32_t word) override { return (void)part, (void)word, &body; }
};

struct Cars {
    explicit Cars(bool touching) {
        // A body of 600 vertices, 4.5 x 1.5 m: the box is taken once, not at every contact.
        for (int v = 0; v < 600; ++v) {
            const float f = float(v) / 599.0f;
            renderer.body.positions.insert(renderer.body.positions.end(), {-1.0f + 2.0f * f, -0.75f + 1.5f * f, -2.25f + 4.5f * f});
        }
        enGraphicsHooks::instance().draw = &renderer;
        for (int i = 0; i < 16; ++i) {
            const std::string name = "Car" + std::to_string(i);
            enEgg* e = new enEgg();
            e->setName(enName(name.c_str()));
            e->part3d()->transform.m[3][0] = 10.0f * float(i);
            auto* impact = new gaPhysicsImpact();
            e->setBehaviour(2, impact);
            auto* out = new gaVehicleOutputData();
            out->block.inContact = touching;
            // Struck at the nose, at the side and on the roof in turn.
            const float z = i % 3 == 0 ? 2.1f : 0.0f, y = i % 3 == 2 ? 0.6f : 0.0f;
            out->block.impact.point = {10.0f * float(i), y, z};
            out->block.impact.normal = {0.0f, 0.0f, -1.0f};
            out->block.impact.relativeSpeed = -5.0f - float(i);
            enBroker::instance().setObject(e->name(), out);
            eggs.push_back(e);
            impacts.push_back(impact);
        }
    }
    ~Cars() {
        for (enEgg* e : eggs) e->kill();
        enGraphicsHooks::instance().resetToDefaults();
        enBroker::instance().clear();
    }
    void update() {
        for (size_t i = 0; i < eggs.size(); ++i) impacts[i]->update(eggs[i]);
    }
    CarBodies renderer;
    std::vector<enEgg*> eggs;
    std::vector<gaPhysicsImpact*> impacts;
};

void BM_Impacts16CarsInContact(benchmark::State& state) {
    Cars cars(true);
    for (auto _ : state) {
        cars.update();
        benchmark::DoNotOptimize(cars.eggs[5]->part3d()->impactList()->data());
    }
    state.SetItemsProcessed(state.iterations() * 16);
}

void BM_Impacts16CarsNoContact(benchmark::State& state) {
    Cars cars(false);
    for (auto _ : state) cars.update();
    state.SetItemsProcessed(state.iterations() * 16);
}
}  // namespace

// Goal: at most 0.3 µs a car in contact (4.8 µs for the 16).
BENCHMARK(BM_Impacts16CarsInContact)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Impacts16CarsNoContact)->Unit(benchmark::kMicrosecond);
