// End to end: the engine in process on data/pc/scenes/sampleprops.xml, car 0 sent up a race line of
// cacti, with a row of barrels beside the grid; then the same scene loaded again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/data/enFileRequestQueue.h"
#include "game/control/wsInputManager.h"
#include "engine/physics/enRigidBody.h"
#include "game/world/gaPhysObjectCactusAI.h"
#include "game/world/gaPhysObjectSpawner.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "tests/support/physicsScene.h"
#include "tests/support/sceneRig.h"
#include "tools/physicsgen/gaPhysicsContent.h"

namespace {
enRigidBody* bodyOf(const char* name) {
    gaPhysicsManager* m = gaPhysicsManager::find();
    enEgg* e = sfSceneRig::entity(name);
    return m && e ? m->findBodyForEntity(e) : nullptr;
}

class SampleProps : public ::testing::Test {
protected:
    void load() {
        rig.ready = [] { return gaPhysicsManager::find() != nullptr && sfSceneRig::entity("RaceLine:0") != nullptr; };
        rig.maxTicks = 10;
        ASSERT_TRUE(rig.load());
    }
    /// One tick as the main loop runs it, car 0's full throttle written after the input step.
    void tick() {
        wsInputManager::instance().update();
        sfTest::scriptPhysicsControls(layout, 0);
        enGame::instance().stepBegin();
        enGame::instance().stepUpdate();
        enGame::instance().stepEnd();
        enFileRequestQueue::instance().process();
    }
    void TearDown() override { rig.unload(); }

    const gaPhysicsLayout layout = gaPropsSampleLayout();
    sfSceneRig rig{"sampleprops"};
};
}  // namespace

TEST_F(SampleProps, CactiSleepOnTheSecondUpdateCarZeroKnocksOneOverAndAReloadLeavesThemAwake) {
    gaPhysObjectCactusAI::sleepCountdown = 2;  // the first scene of a fresh program
    gaPhysObjectSpawner::sleepCountdown = 2;
    load();
    const char* cacti[] = {"RaceLine:0", "RaceLine:5", "RaceLine:10"};
    for (const char* c : cacti) ASSERT_TRUE(bodyOf(c)) << c;
    for (int i : {1, 4, 6, 11}) EXPECT_FALSE(sfSceneRig::entity(("RaceLine:" + std::to_string(i)).c_str())) << i;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(bodyOf(("PhysObjBarrels:" + std::to_string(i)).c_str())) << i;

    // Count the updates from here until the countdown runs out.
    int updates = 0;
    while (gaPhysObjectCactusAI::sleepCountdown > 0 && updates < 5) {
        tick();
        ++updates;
    }
    EXPECT_LE(updates, 2) << "asleep by the second update";
    for (const char* c : cacti) EXPECT_TRUE(bodyOf(c)->inactive) << c;
    EXPECT_EQ(gaPhysObjectSpawner::sleepCountdown, 0);
    enRigidBody* barrel = bodyOf("PhysObjBarrels:1");
    EXPECT_TRUE(barrel->inactive) << "slept where it hung, a little above the ground";
    const float hung = barrel->position.y;

    // Car 0, sent up the line at 15 m/s, runs into the first cactus 8 m ahead of it.
    enRigidBody* first = bodyOf("RaceLine:0");
    const enVector3 stood = first->position;
    gaVehicle* car0 = gaPhysicsManager::find()->vehicleAt(0);
    ASSERT_TRUE(car0);
    enRigidBody& car = car0->body();
    car.linearMomentum = {0, 0, car.mass * 15.0f};
    car.velocity = {0, 0, 15.0f};
    for (int t = 0; t < 60; ++t) tick();
    const float moved = std::hypot(first->position.x - stood.x, first->position.z - stood.z);
    EXPECT_FALSE(first->inactive) << "woken by the hit";
    EXPECT_TRUE(moved > 0.5f || first->upAxis.y < 0.8f) << "moved " << moved << " m, up.y " << first->upAxis.y;
    EXPECT_TRUE(std::isfinite(first->position.x) && std::isfinite(first->position.y));
    EXPECT_EQ(barrel->position.y, hung) << "asleep: it never settled";

    // Loaded again in the same program, the countdowns are spent: the barrels, let go 5 cm above the ground,
    // fall and settle until the physics manager's own rest test holds them.
    rig.unload();
    load();
    enRigidBody* again = bodyOf("PhysObjBarrels:1");
    ASSERT_TRUE(again);
    const float start = again->position.y;
    for (int t = 0; t < 2; ++t) tick();
    EXPECT_EQ(gaPhysObjectSpawner::sleepCountdown, 0);
    EXPECT_GT(std::fabs(again->position.y - start), 1e-3f) << "not sent to sleep on the second update";
    for (const char* c : cacti) EXPECT_TRUE(bodyOf(c)) << c;
}
