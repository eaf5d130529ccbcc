// One tick of the camera managers on the in-memory camera scene: the race manager (five landscape
// cameras probing the ground, the start, finish, rear and output cameras and the blend) following a
// car round a circle among three others, and the attract manager's television shots of the same car.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/camera/gaAttractCameraManager.h"
#include "game/camera/gaRaceCameraManager.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/cameraScene.h"

namespace {
constexpr float kRadius = 60.0f;  // the circle passes over the pond and the sand
constexpr float kStep = 0.005f;   // radians a tick: 0.3 m, about 9 m/s

struct Circuit {
    sfTest::CameraScene scene;
    enEgg* car = nullptr;
    float angle = 0.0f;

    Circuit() {
        car = scene.addCar(0, {kRadius, 0, 0});
        for (int i = 1; i < 4; ++i) scene.addCar(i, {kRadius + 5.0f * float(i), 0, 10}, {0, 0, 1}, 2);
        scene.addLandscape();
        scene.addHud();
        std::vector<enVector3> cameras, centre;
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * 0.785398f;
            cameras.push_back({(kRadius + 12.0f) * std::cos(a), 2.0f, (kRadius + 12.0f) * std::sin(a)});
        }
        for (int i = 0; i < 32; ++i) {
            const float a = float(i) * 0.19635f;
            centre.push_back({kRadius * std::cos(a), 0.0f, kRadius * std::sin(a)});
        }
        sfTest::CameraScene::addMarkers("Cameras", cameras);
        sfTest::CameraScene::addMarkers("CentreLine", centre);
        scene.output(0).block.forwardSpeed = 9.0f;
    }
    void drive() {
        angle += kStep;
        const enVector3 at{kRadius * std::cos(angle), 0.0f, kRadius * std::sin(angle)};
        sfTest::CameraScene::place(car, at, {-std::sin(angle), 0.0f, std::cos(angle)});
    }
};

void BM_RaceCameraManagerTick(benchmark::State& state) {
    Circuit c;
    gaRaceCameraManager manager;
    manager.setCameraId(0);
    manager.init(nullptr);
    int64_t ticks = 0;
    for (auto _ : state) {
        c.drive();
        manager.update(nullptr);
        ++ticks;
        // Step through the list now and then, so blends and cuts are measured with the rest.
        if (ticks % 200 == 0) enBroker::instance().setBool(enName("Camera0/Next"), true);
    }
    state.SetItemsProcessed(ticks);
    state.counters["probes_per_tick"] = benchmark::Counter(double(c.scene.ground.queries) / double(ticks));
}

void BM_AttractCameraManagerTick(benchmark::State& state) {
    Circuit c;
    enEgg* director = new enEgg();
    gaAttractCameraManager manager;
    manager.setCameraId(0);
    manager.init(director);
    int64_t ticks = 0;
    for (auto _ : state) {
        c.drive();
        manager.update(director);
        ++ticks;
    }
    state.SetItemsProcessed(ticks);
}
}  // namespace

// Goals: the race manager's tick at most 20 µs, the attract manager's at most 10 µs.
BENCHMARK(BM_RaceCameraManagerTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttractCameraManagerTick)->Unit(benchmark::kMicrosecond);
