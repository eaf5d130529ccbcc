// One tick of the camera managers on the sample track loaded from data/: the race manager (five landscape
// cameras probing the track's landscape grid and asking its collision, the start, finish, rear and output
// cameras and the blend) following a car round the circuit's centre line among three others, and the
// attract manager's television shots of the same car. Goals: the race tick at most 20 us, the attract 10 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/physics/enSurfaceProbe.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/camera/gaAttractCameraManager.h"
#include "game/camera/gaRaceCameraManager.h"
#include "game/race/gaRaceData.h"
#include "tests/support/cameraScene.h"
#include "tests/support/sceneRig.h"
#include "tools/modelgen/mdlGenContent.h"

namespace {
constexpr float kStep = 0.3f;  // metres a tick along the centre line, about 9 m/s

// Passes every surface question on to the track's own query, counting them.
class CountingSurfaceQuery : public enSurfaceQuery {
public:
    explicit CountingSurfaceQuery(enSurfaceQuery* inner) : m_inner(inner) {}
    void query(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out) override {
        ++queries;
        const size_t before = out.size();
        if (m_inner) m_inner->query(entity, point, out);
        hits += int64_t(out.size() - before);
    }
    int64_t queries = 0, hits = 0;

private:
    enSurfaceQuery* m_inner;
};

enEgg* entity(const char* name) { return enEggManager::instance().findByName(enName(name)); }

enVector3 startPosition(int car) {
    float m[16];
    mdlGenStartTransform(car, m);
    return {m[12], m[13], m[14]};
}

// The engine on the sample track, the race's cars, their output records, a HUD and the marker lists.
struct Circuit {
    sfSceneRig rig{"sampletrack"};
    std::unique_ptr<CountingSurfaceQuery> counter;
    std::vector<mdlGenRoadPoint> road = mdlGenCentreLine(1);
    enEgg* car = nullptr;
    float rideHeight = 0.0f;  // the car's origin above the road
    size_t segment = 0;
    float along = 0.0f;
    bool ok = false;

    Circuit() {
        rig.ready = [] { return entity("Car1") != nullptr; };
        if (!rig.load()) return;
        car = entity("Car0");
        if (!car || !entity("Car1") || !entity("landscape") || road.size() < 2) return;
        if (enSceneManager::instance().currentScene != enName("sampletrack")) return;
        rideHeight = startPosition(0).y - road[0].y;

        for (int i = 2; i < 4; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Car%d", i);
            enEgg* other = new enEgg();
            other->setName(enName(name));
            sfTest::CameraScene::place(other, startPosition(i), {1, 0, 0});
        }
        gaRaceData& race = gaRaceData::instance();
        race.setNumCars(4);
        for (int i = 0; i < 4; ++i) race.setCarPlayerType(i, i == 0 ? 1 : 2);
        for (int i = 0; i < 4; ++i) output(i);
        output(0).block.forwardSpeed = 9.0f;
        if (!entity("HudManager")) {
            enEgg* hud = new enEgg();
            hud->setName(enName("HudManager"));
            hud->setBehaviour(0, new sfTest::RecordingHudLayout());
        }

        // Eight track-side cameras 12 m off the centre line, 2 m up; 32 centre-line markers.
        std::vector<enVector3> cameras, centre;
        for (int i = 0; i < 8; ++i) {
            const mdlGenRoadPoint& p = road[road.size() * size_t(i) / 8];
            cameras.push_back({p.x - 12.0f * p.tz, p.y + 2.0f, p.z + 12.0f * p.tx});
        }
        for (int i = 0; i < 32; ++i) {
            const mdlGenRoadPoint& p = road[road.size() * size_t(i) / 32];
            centre.push_back({p.x, p.y, p.z});
        }
        sfTest::CameraScene::addMarkers("Cameras", cameras);
        sfTest::CameraScene::addMarkers("CentreLine", centre);

        counter = std::make_unique<CountingSurfaceQuery>(enSurfaceProbe::instance().query());
        enSurfaceProbe::instance().setQuery(counter.get());
        drive();
        ok = true;
    }
    ~Circuit() {
        if (counter) enSurfaceProbe::instance().setQuery(nullptr);
        rig.unload();
    }
    Circuit(const Circuit&) = delete;
    Circuit& operator=(const Circuit&) = delete;

    static gaVehicleOutputData& output(int32_t i) {
        char name[16];
        std::snprintf(name, sizeof name, "Car%d", i);
        if (gaVehicleOutputData* out = gaVehicleOutputData::find(enName(name))) return *out;
        auto* out = new gaVehicleOutputData();
        enBroker::instance().setObject(enName(name), out);
        return *out;
    }
    void tick() { rig.tick(); }
    // Car 0 moves on by a step along the centre line, round and round.
    void drive() {
        along += kStep;
        while (along >= 4.0f) along -= 4.0f, segment = (segment + 1) % road.size();
        const mdlGenRoadPoint& a = road[segment];
        const mdlGenRoadPoint& b = road[(segment + 1) % road.size()];
        const float t = along / 4.0f;
        const enVector3 at{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + rideHeight, a.z + (b.z - a.z) * t};
        sfTest::CameraScene::place(car, at, {a.tx + (b.tx - a.tx) * t, 0.0f, a.tz + (b.tz - a.tz) * t});
    }
};

void BM_RaceCameraManagerTick(benchmark::State& state) {
    Circuit c;
    if (!c.ok) return state.SkipWithError("the sample track did not load");
    gaRaceCameraManager manager;
    manager.setCameraId(0);
    manager.init(nullptr);
    if (manager.cameras.size() != 5) return state.SkipWithError("not five landscape cameras");
    int64_t ticks = 0;
    for (auto _ : state) {
        c.drive();
        manager.update(nullptr);
        ++ticks;
        // Step through the list now and then, so blends and cuts are measured with the rest.
        if (ticks % 200 == 0) enBroker::instance().setBool(enName("Camera0/Next"), true);
    }
    state.SetItemsProcessed(ticks);
    state.counters["probes_per_tick"] = benchmark::Counter(double(c.counter->queries) / double(ticks));
    state.counters["hits_per_probe"] = benchmark::Counter(double(c.counter->hits) / double(std::max<int64_t>(c.counter->queries, 1)));
}

void BM_AttractCameraManagerTick(benchmark::State& state) {
    Circuit c;
    if (!c.ok) return state.SkipWithError("the sample track did not load");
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

// Goals: the race manager's tick at most 20 us, the attract manager's at most 10 us.
BENCHMARK(BM_RaceCameraManagerTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttractCameraManagerTick)->Unit(benchmark::kMicrosecond);
