// The car effects of a tick: sixteen cars' vehicle particles with every wheel emitting (and with a scrape), one
// driver figure, one lens-glare tick (counting allocations) and one car's lamps and tyre tracks.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enView.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaDriver.h"
#include "game/world/gaDriverPositions.h"
#include "game/world/gaLensGlareAI.h"
#include "game/world/gaSFXBrakeLights.h"
#include "game/world/gaSFXCopLights.h"
#include "game/world/gaSFXReverseLights.h"
#include "game/world/gaSFXTyreTracks.h"
#include "game/world/gaVehicleParticleAI.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/carEffectsScene.h"

namespace {
// Atomic because operator new may run on any thread; relaxed order is enough, as only the total
// matters. It is constant-initialised, so allocations made by other static initialisers are
// counted properly too.
std::atomic<long> g_allocations{0};
}  // namespace

// Replaces the global operator for the whole program, so allocations inside libraries that use
// plain new, and the default new[], are counted as well; direct malloc calls are not. A size of 0
// asks for 1 byte, since malloc(0) may return null and would then be taken for a failure.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both the plain and the sized delete must
// hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using Scene = sfTest::CarEffectsScene;

struct SixteenCars {
    Scene scene;
    std::vector<enEgg*> cars;
    std::vector<gaVehicleParticleAI*> particles;
    explicit SixteenCars(bool scrape) {
        for (int32_t i = 0; i < 16; ++i) {
            gaRaceData::instance().setCarPlayerType(i, i == 0 ? 1 : 2);
            // The cars stand in rows of four: car 6 is at x = 2 * 4 = 8 and z = 5 + 1 * 6 = 11.
            enEgg* car = scene.addCar(i, {float(i % 4) * 4.0f, 0.0f, 5.0f + float(i / 4) * 6.0f});
            gaVehicleOutputData& out = scene.record(i);
            out.block.velocity = {0, 0, 12};
            if (scrape) {
                out.block.inContact = true;
                out.block.strongestForce.force = {0, 0, 80};
            }
            // Alternate the surfaces: smoke on tarmac, dirt and a grass throw, splashes in water.
            const int32_t surfaces[4] = {scene.ids.tarmac, scene.ids.gravel, scene.ids.grass, scene.ids.tarmac};
            // Each car has two wheels on tarmac, one on gravel and one on grass, shifted by one
            // wheel from car to car: car 1's wheel 2 takes entry 3, tarmac. Wheel 3 alone stands
            // in water, whatever its surface.
            for (int w = 0; w < 4; ++w) {
                gaVehicleOutputWheel& r = out.wheels[size_t(w)];
                r.surfaceIndex = surfaces[(i + w) % 4];
                r.effectIntensity = 0.6f;
                r.slipRatio = 1.0f;
                r.longitudinalSpeed = 12.0f;
                r.angularVelocity = 30.0f;
                r.waterDepth = w == 3 ? 0.5f : 0.0f;
            }
            gaVehicleParticleAI* ai = scene.addParticles(car);
            // Done after the wheel record is filled, so the warm-up already runs with the values
            // that the timed steps use.
            Scene::warmUp(ai, car);
            cars.push_back(car);
            particles.push_back(ai);
        }
    }
};

void BM_VehicleParticles16Cars(benchmark::State& state) {
    const bool scrape = state.range(0) != 0;
    SixteenCars s(scrape);
    size_t emitted = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < s.cars.size(); ++i) {
            if (scrape) s.particles[i]->scrapeBuildUp = 1.0f;  // every scrape at full build-up: the most sparks
            s.particles[i]->effectsStep(s.cars[i], nullptr);
            // A reference to the car's own list, which nothing else empties in this loop. Without
            // the clear it would keep growing and old requests would be counted again: 10 a step
            // would add 10, then 20, then 30 to emitted.
            std::vector<enParticleRequest>& list = Scene::requests(s.cars[i]);
            emitted += list.size();
            list.clear();
        }
    }
    // The rate divides the car steps, in millions, by the seconds, and the inversion turns that
    // into microseconds per car. 1000 iterations in 0.08 s: 0.016 / 0.08 = 0.2, inverted 5 µs.
    state.counters["us_per_car"] =
        benchmark::Counter(double(state.iterations()) * 16.0 / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["requests_per_car"] = double(emitted) / (double(state.iterations()) * 16.0);
}
BENCHMARK(BM_VehicleParticles16Cars)->Arg(0)->Arg(1)->ArgName("scrape")->Unit(benchmark::kMicrosecond);

void BM_DriverFigureTick(benchmark::State& state) {
    Scene scene;
    enBroker::instance().setInt(enName("Race/TotalNumCars"), 1);
    scene.addCar(0);
    scene.controls(0);
    // The positions, the car and its controls are set up before the driver's first update.
    enBroker::instance().setObject(enName("DriverPositions"), new gaDriverPositions());
    enEgg* egg = new enEgg();
    egg->setName(enName("Driver0"));
    auto* driver = new gaDriver();
    egg->setBehaviour(0, driver);
    driver->setViewFlag(true);
    // One update ahead of the loop keeps first-time work out of the measurement.
    driver->update(egg);
    gaVehicleOutputData& out = scene.record(0);
    float t = 0.0f;
    for (auto _ : state) {
        // The speed rises by 0.05 a tick, so the driver gets a new value each time, while the
        // steering stays at 0.5.
        t += 0.05f;
        out.block.steering = 0.5f;
        out.block.forwardSpeed = t;
        driver->update(egg);
    }
}
BENCHMARK(BM_DriverFigureTick)->Unit(benchmark::kMicrosecond);

void BM_LensGlareTick(benchmark::State& state) {
    Scene scene;
    enViewSet::instance().view(0).fov = 60.0f;
    enViewSet::instance().view(0).setViewport(0, 0, 640, 480);
    const float solar[3] = {0, -1, 0};
    enBroker::instance().setVec3(enName("Lights/Solar/Direction"), solar);
    enEgg* egg = new enEgg();
    auto* glare = new gaLensGlareAI();
    egg->setBehaviour(0, glare);
    glare->update(egg);
    // Taken after the first update, so what that one allocates is left out.
    const long before = g_allocations.load();
    for (auto _ : state) glare->update(egg);
    // A total for the whole loop, not divided by the iterations: one allocation a tick would show
    // as the iteration count, and 0 means that no tick allocated through operator new.
    state.counters["allocations"] = double(g_allocations.load() - before);
}
BENCHMARK(BM_LensGlareTick)->Unit(benchmark::kMicrosecond);

// The lamp nodes of the car model.
struct LampSwitches : enModelSwitchInterface {
    enModelSwitchTable table;
    LampSwitches() {
        for (const char* n : {"blight", "rlight", "rcoplight", "bcoplight"}) table.entries.push_back({enName(n), 0, 2});
    }
    // The same table is returned for every argument. It belongs to this object, which must
    // therefore outlive any use of the pointer.
    const enModelSwitchTable* modelSwitches(int32_t) override { return &table; }
};

void BM_CarLampsAndTracks(benchmark::State& state) {
    Scene scene;
    LampSwitches switches;
    // The hooks keep a plain pointer to a local, which is why they are reset at the end of the
    // function.
    enGraphicsHooks::instance().switches = &switches;
    enEgg* car = scene.addCar(0);
    car->part3d()->setModel(enResourceRef::fromPath("vehicles/samplecar/car"));
    scene.controls(0).brake = 200;
    enBroker::instance().setInt(enName("DirectX/TyreTracks/NumberOfTriangles"), 200);
    auto* brake = new gaSFXBrakeLights();
    auto* reverse = new gaSFXReverseLights();
    auto* cop = new gaSFXCopLights();
    auto* tracks = new gaSFXTyreTracks();
    car->setBehaviour(0, brake);
    car->setBehaviour(1, reverse);
    car->setBehaviour(2, cop);
    car->setBehaviour(3, tracks);
    // The four behaviours are updated directly, in slot order, so the time is the sum of all four
    // for one car.
    for (auto _ : state) {
        brake->update(car);
        reverse->update(car);
        cop->update(car);
        tracks->update(car);
    }
    // Shows whether the brake lamp was in state 2 after the last tick, so a run that never lit it
    // can be told from the counters.
    state.counters["lit_brake"] = brake->lamp.state(car) == 2 ? 1 : 0;
    // The eggs are cleared while the hooks still point to a live switches object; only then are
    // the hooks reset, before that local is destroyed.
    enEggManager::instance().clear();
    enGraphicsHooks::instance().resetToDefaults();
}
BENCHMARK(BM_CarLampsAndTracks)->Unit(benchmark::kMicrosecond);
}  // namespace
