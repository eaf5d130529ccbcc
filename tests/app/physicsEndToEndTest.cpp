// End to end: the engine in process on data/pc/scenes/physics.xml with its race profile, six cars, two of them
// traffic, and two crates over 600 ticks of scripted controls; and the game executable on that scene.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/en3d.h"
#include "engine/physics/enCollisionModelCache.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/physics/enRigidBody.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaPhysicsWorld.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/control/wsInputManager.h"
#include "game/control/gaCarControls.h"
#include "tests/support/gameProcess.h"
#include "tests/support/physicsScene.h"
#include "tests/support/sceneRig.h"

namespace {
bool finite(const enVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Each row of the transform is tested through the sum of its first three elements: a NaN or an
// infinity in one of them makes the sum non-finite, and opposite infinities add to NaN, so one
// call covers three values. Only those three columns are read.
bool finiteRecord(const gaVehicleOutputData& r) {
    const gaVehicleOutputBlock& b = r.block;
    bool ok = std::isfinite(b.steering) && std::isfinite(b.revFraction) && std::isfinite(b.forwardSpeed) &&
              std::isfinite(b.lateralSpeed) && finite(b.velocity) && finite(b.position);
    for (int i = 0; i < 4; ++i) ok = ok && std::isfinite(b.transform.m[i][0] + b.transform.m[i][1] + b.transform.m[i][2]);
    for (const gaVehicleOutputWheel& w : r.wheels)
        ok = ok && std::isfinite(w.angularVelocity) && finite(w.lateralForce) && finite(w.longitudinalForce) &&
             std::isfinite(w.compression) && std::isfinite(w.effectIntensity);
    return ok;
}

// A key with no matrix counts as a failure just like a NaN element, so a transform that was not
// published for a tick shows up in the caller's flag.
bool finiteMatrix(enName key) {
    const float* m = enBroker::instance().getMatrix(key);
    if (!m) return false;
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i])) return false;
    return true;
}

// What one run saw, tick by tick.
struct RunRecord {
    // Flags that must hold on every tick start true and are and-ed down; flags that need to be
    // seen only once start false and are or-ed up. One bad tick is therefore never hidden by later
    // good ones.
    bool recordsFinite = true;
    int recordsMissing = 0;
    bool car0Slept = false;
    float startSpeed[4] = {0, 0, 0, 0};
    float endSpeed[4] = {0, 0, 0, 0};
    bool trafficKinematic = false;  // the lane car drove by its kinematic model
    bool trafficGranted = false;    // the car beside the grid ran full dynamics
    bool transformsPublished = true;
    int vehiclesBeforeKill = 0, vehiclesAfterKill = 0;
    bool car2GoneInOneFrame = false;
    bool cratesFrozen = false;
    float crateHeight[2] = {0, 0};
    uint64_t hash = 0;
};

// The scene is started and stopped inside run() rather than in SetUp, so that one test can play it
// twice in the same process and compare the results.
class PhysicsEndToEnd : public ::testing::Test {
protected:
    static constexpr int kTicks = 600;
    static constexpr int kKillTick = 300;

    void start() {
        rig.models = false;
        rig.maxTicks = 10;
        // The scene load waits for the file queue of the next ticks.
        rig.ready = [] { return gaPhysicsManager::find() != nullptr; };
        // The render system would install the collision service.
        EXPECT_TRUE(rig.load([this] { track = std::make_unique<sfTest::PhysicsTrack>(); }));
    }
    // The scene is unloaded while the track still exists, and only then is the track released.
    // After a normal run this executes twice, once from run() and once from TearDown, which also
    // covers run() returning early with the scene loaded.
    void stop() {
        rig.unload();
        track.reset();
    }
    void TearDown() override { stop(); }
    /// One tick as the main loop runs it, without drawing; the scripted controls of tick t (t >= 0) are
    /// written after the input step, where the player controllers write theirs.
    void tick(int t = -1) {
        wsInputManager::instance().update();
        if (t >= 0) sfTest::scriptPhysicsControls(layout, t);
        enGame::instance().stepBegin();
        enGame::instance().stepUpdate();
        enGame::instance().stepEnd();
        // Runs after the step, so a file request queued during this tick is handled before the
        // next one begins.
        enFileRequestQueue::instance().process();
    }

    RunRecord run() {
        RunRecord r;
        start();
        gaPhysicsManager* manager = gaPhysicsManager::find();
        EXPECT_TRUE(manager) << "the scene's physics manager";
        if (!manager) return r;
        EXPECT_EQ(manager->vehicleCount(), 6);
        std::vector<enRigidBody*> crates = sfTest::startPhysicsProps(layout);
        EXPECT_EQ(crates.size(), 2u);
        sfTest::startPhysicsTraffic(layout);
        gaSwitchableLODVehicle* lane = sfTest::physicsSwitchable(layout, 0);
        gaSwitchableLODVehicle* beside = sfTest::physicsSwitchable(layout, 1);
        EXPECT_TRUE(lane && beside);
        enEggManager& eggs = enEggManager::instance();
        const enName carNames[4] = {enName("Car0"), enName("Car1"), enName("Car2"), enName("Car3")};
        const enName car0Key("Physics/Car0/Transform"), wheelKey("Physics/Car0/Wheel0/Transform");
        for (int t = 0; t < kTicks; ++t) {
            // The kill comes before tick 300 and the checks right after that same tick, so the
            // vehicle has exactly one frame to disappear.
            if (t == kKillTick) {
                r.vehiclesBeforeKill = manager->vehicleCount();
                eggs.findByName(carNames[2])->kill();
            }
            tick(t);
            if (t == kKillTick) {
                r.vehiclesAfterKill = manager->vehicleCount();
                r.car2GoneInOneFrame = !manager->findVehicleForEntity(eggs.findByName(carNames[2]));
                // The check above depends on looking up an entity that has just been killed; this
                // one goes through the manager's own list by name and so holds whatever that
                // lookup returned.
                for (const gaVehicle* v : manager->vehicleList) r.car2GoneInOneFrame &= v->entityName != carNames[2];
            }
            for (int i = 0; i < 4; ++i) {
                const gaVehicleOutputData* out = gaVehicleOutputData::find(carNames[i]);
                if (!out) {
                    // Car2 is still looked up after its kill, so the count stays 0 only if its
                    // output record outlives its vehicle.
                    ++r.recordsMissing;
                    continue;
                }
                r.recordsFinite &= finiteRecord(*out);
                if (t == 0) r.startSpeed[i] = out->block.forwardSpeed;
                // Written at tick 299 for all four cars, then overwritten at tick 599 for cars 0,
                // 1 and 3. Car 2 keeps its speed from the last tick before its kill.
                if (t == kKillTick - 1 || (i != 2 && t == kTicks - 1)) r.endSpeed[i] = out->block.forwardSpeed;
            }
            r.transformsPublished &= finiteMatrix(car0Key) && finiteMatrix(wheelKey);
            if (gaVehicle* car0 = manager->vehicleAt(0)) r.car0Slept |= car0->body().inactive;
            // Both conditions must be met in the same tick: being in the simple model while slow
            // does not count.
            if (lane) r.trafficKinematic |= lane->simpleActive && lane->speed > 10.0f;
            if (beside) r.trafficGranted |= beside->fullActive && beside->granted;
        }
        r.cratesFrozen = crates.size() == 2 && crates[0]->inactive && crates[1]->inactive;
        for (size_t c = 0; c < crates.size() && c < 2; ++c) r.crateHeight[c] = crates[c]->position.y;
        // The hash and the crate bodies are read before stop(), since they belong to the scene
        // that it unloads.
        r.hash = sfTest::physicsStateHash();
        stop();
        return r;
    }

    const gaPhysicsLayout layout;
    sfSceneRig rig{"physics"};
    // Members are destroyed in reverse order, so without stop() the track would go before the rig
    // declared above it.
    std::unique_ptr<sfTest::PhysicsTrack> track;
};
}  // namespace

TEST_F(PhysicsEndToEnd, SixHundredTicksOfTheSampleSceneRunAsTheRaceWould) {
    const RunRecord first = run();
    EXPECT_EQ(first.recordsMissing, 0) << "Car0 to Car3 have their records every tick";
    EXPECT_TRUE(first.recordsFinite);
    EXPECT_TRUE(first.transformsPublished) << "Physics/Car0/Transform and Physics/Car0/Wheel0/Transform";
    EXPECT_FALSE(first.car0Slept) << "player type 1 never sleeps";
    // With car 2 this compares ticks 0 and 299, with the others ticks 0 and 599. A run that
    // returned early has zeros in both arrays and fails here, as 0 is not above 0.5.
    for (int i = 0; i < 4; ++i) EXPECT_GT(first.endSpeed[i], first.startSpeed[i] + 0.5f) << "car " << i << " is throttled";
    EXPECT_GT(first.endSpeed[0], 30.0f) << "full throttle";
    EXPECT_TRUE(first.trafficKinematic) << "the lane car drives by its kinematic model";
    EXPECT_TRUE(first.trafficGranted) << "the car beside the grid runs full dynamics";
    EXPECT_EQ(first.vehiclesBeforeKill, 6);
    EXPECT_EQ(first.vehiclesAfterKill, 5);
    EXPECT_TRUE(first.car2GoneInOneFrame);
    EXPECT_TRUE(first.cratesFrozen);
    // A crate that was never found leaves its height at 0, outside the accepted 0.45 to 0.55.
    for (float y : first.crateHeight) EXPECT_NEAR(y, 0.5f, 0.05f) << "resting on the ground";

    const RunRecord second = run();
    // A mismatch here means the second run did not repeat the first, for example through state
    // left over in the process. A mismatch only in the next line means the runs agree but the
    // simulated result differs from the recorded one, as after a change to the physics, the scene
    // or the scripted controls.
    EXPECT_EQ(second.hash, first.hash) << "two runs alike";
    EXPECT_EQ(first.hash, 0x9021bc91b1008939ull) << std::hex << first.hash;
}

TEST(GameExecutable, RunsThePhysicsSceneHeadlessUntilSigterm) {
    sfTest::expectRunsHeadlessUntilSigterm("physics");
}
