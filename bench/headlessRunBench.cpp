// The whole engine's tick on a 16-car physics scene with the null back-ends: the input step, the engine step
// with the world update (the physics manager's frame among the behaviours), particles, sound, movies and the
// file queue, stepped directly as the main loop's tick runs them, without frames or pacing. Goal: at least
// 7,000 ticks a second (233 times real time). The sample race with road traffic from data/ (four racing
// cars, eight traffic cars on the switch manager's kinematic drive): at least 6,000 ticks a second.
#include <benchmark/benchmark.h>

#include <cmath>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGame.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enSceneFileCache.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsMoviePlayer.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "engine/physics/enRigidBody.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "game/control/gaCarControls.h"
#include "game/control/wsInputManager.h"
#include "game/gaGameHooks.h"
#include "game/race/gaRaceData.h"
#include "tests/support/icontScenario.h"
#include "tests/support/physicsScene.h"
#include "game/world/traffic/gaTrafficManager.h"
#include "tests/support/sampleTrafficLaunch.h"
#include "tests/support/sceneRig.h"

namespace {
constexpr int kCars = 16;

// One tick as the main loop's; the controls are written after the input step, where the player's are.
template <typename Controls> void engineTick(Controls&& controls) {
    wsInputManager::instance().update();
    controls();
    enGame& game = enGame::instance();
    game.stepBegin();
    game.stepUpdate();
    game.stepEnd();
    if (enParticleRenderer* particles = enRenderSystem::instance().particleRenderer()) particles->tick();
    wsDsDevice::instance().update();
    wsMoviePlayer::instance().update();
    enSceneFileCache::instance().update();
    enFileRequestQueue::instance().process();
}
}  // namespace

static void BM_HeadlessTick16Cars(benchmark::State& state) {
    enGame::setFiles(&enDataFiles::instance());
    enGame::setHooks(&gaGameHooks::instance());
    enRenderSystem::instance();  // made first: its collision service gives way to the track's below
    {
        sfTest::PhysicsScene scene(gaPhysicsLayout{kCars, 0, 0});
        gaPhysicsManager* m = scene.manager();
        for (int i = 0; i < kCars; ++i) {
            enMatrix44 start = enMatrix44::identity();
            start.m[3][0] = 60.0f * float(i % 4);
            start.m[3][1] = 0.8f;
            start.m[3][2] = 60.0f * float(i / 4);
            m->vehicleAt(i)->placeAt(start);
        }
        // Driving circles.
        const auto drive = [m] {
            for (const auto& v : m->vehicles) {
                v->controlState->controls->setThrottle(0.6f);
                v->controlState->controls->setSteering(0.15f);
            }
        };
        for (int t = 0; t < 30; ++t) engineTick(drive);
        for (auto _ : state) engineTick(drive);
        state.counters["ticks/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["cars"] = double(m->vehicleCount());
        state.counters["speed"] = enVector3::dot(m->vehicleAt(0)->body().forwardAxis, m->vehicleAt(0)->body().velocity);
    }
    enRenderSystem::destroy();
    enGame::setHooks(nullptr);
    enGame::setFiles(nullptr);
}
BENCHMARK(BM_HeadlessTick16Cars)->Unit(benchmark::kMicrosecond);

// The same tick with the race on: the 16 cars on the drivers' stadium, the race rules (timer, centre line,
// finish) and, when asked, the computer driver manager driving every car (the traffic grid idle above four
// cars). The difference of the two is the drivers' share. Goal with drivers: at least 6,000 ticks a second.
static void headlessRace(benchmark::State& state, bool drivers) {
    enGame::setFiles(&enDataFiles::instance());
    enGame::setHooks(&gaGameHooks::instance());
    enRenderSystem::instance();
    sfTest::resetDrivers();
    {
        sfTest::PhysicsScene scene(gaPhysicsLayout{kCars, 0, 0});
        gaPhysicsManager* m = scene.manager();
        sfTest::sampleTuning();
        const sfTest::CircuitPath path = sfTest::icontStadium();
        gaRaceData& race = gaRaceData::instance();
        race.setNumCars(kCars);
        race.setNumLaps(2);
        for (int i = 0; i < kCars; ++i) {
            race.setCarPlayerType(i, 2);
            enVector3 p, f;
            sfTest::icontGridSlot(path, i, p, f);
            enMatrix44 start = enMatrix44::identity();
            const float rows[4][3] = {{f.z, 0, -f.x}, {0, 1, 0}, {f.x, f.y, f.z}, {p.x, 0.8f, p.z}};
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 3; ++c) start.m[r][c] = rows[r][c];
            m->vehicleAt(i)->placeAt(start);
        }
        sfTest::RuleChoice rules;
        rules.reset = false;
        rules.bonus = false;
        sfTest::placeRules(rules);
        if (drivers) sfTest::startManager(0.5f);
        sfTest::releaseCars(kCars);
        const auto script = [m, drivers] {
            if (drivers) return;
            for (const auto& v : m->vehicles) v->controlState->controls->setThrottle(0.6f);
        };
        for (int t = 0; t < 30; ++t) engineTick(script);
        for (auto _ : state) engineTick(script);
        state.counters["ticks/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
    sfTest::resetDrivers();
    enRenderSystem::destroy();
    enGame::setHooks(nullptr);
    enGame::setFiles(nullptr);
}
static void BM_HeadlessTick16CarsRaceWithDrivers(benchmark::State& state) { headlessRace(state, true); }
BENCHMARK(BM_HeadlessTick16CarsRaceWithDrivers)->Unit(benchmark::kMicrosecond);
static void BM_HeadlessTick16CarsRaceRulesOnly(benchmark::State& state) { headlessRace(state, false); }
BENCHMARK(BM_HeadlessTick16CarsRaceRulesOnly)->Unit(benchmark::kMicrosecond);

// "sampletraffic" launched as the front end launches it, car 0 on the computer once the countdown is over,
// every tick as the scene rig runs the main loop's tick (input, engine step, sound, movies, files).
static void BM_HeadlessTickSampleTraffic(benchmark::State& state) {
    sfSceneRig rig("sampletraffic");
    rig.ready = [] { return sfSceneRig::entity("TrafficManager") != nullptr; };
    rig.maxTicks = 40;
    if (!rig.load([] { sfTest::launchSampleTraffic(); })) {
        state.SkipWithError("sampletraffic did not load");
        return;
    }
    enBroker& broker = enBroker::instance();
    const enName autoDrive("Race/Car0/AutoDriveMode"), countdownDone("Race/CountdownFinished");
    for (int t = 0; t < 900 && !broker.getBool(countdownDone); ++t) rig.tick();
    broker.setInt(autoDrive, 1);
    for (int t = 0; t < 300; ++t) rig.tick();
    for (auto _ : state) rig.tick();
    state.counters["ticks/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    if (enEgg* e = sfSceneRig::entity("TrafficManager"))
        if (auto* traffic = dynamic_cast<gaTrafficManager*>(e->behaviour(0)))
            state.counters["traffic active"] = double(traffic->activeCount());
    rig.unload();
}
BENCHMARK(BM_HeadlessTickSampleTraffic)->Unit(benchmark::kMicrosecond);
