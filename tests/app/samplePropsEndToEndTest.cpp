// End to end: the engine in process on data/pc/scenes/sampleprops.xml, car 0 sent up a race line of
// cacti, with a row of barrels beside the grid; then the same scene loaded again. On the recording device,
// car 0's knock leaves a front-band impact on its model and the deformer darkens the nose.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/data/enFileRequestQueue.h"
#include "game/control/wsInputManager.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelGeometry.h"
#include "engine/model/enModelInstance.h"
#include "engine/physics/enRigidBody.h"
#include "engine/render/enSceneRenderer.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gfxTestAdapters.h"
#include "game/world/gaPhysObjectCactusAI.h"
#include "game/world/gaPhysObjectSpawner.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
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

gfxSystem* recording() { return new gfxRecordingSystem({testAdapter()}); }

/// The same scene on the recording device: the models load for drawing, so the car's model has geometry.
class SamplePropsDrawn : public SampleProps {
protected:
    void SetUp() override { rig.device = recording; }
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

TEST_F(SamplePropsDrawn, CarZerosKnockLeavesAFrontBandImpactAndTheDeformerDarkensTheNose) {
    gaPhysObjectCactusAI::sleepCountdown = 2;
    gaPhysObjectSpawner::sleepCountdown = 2;
    load();
    for (int t = 0; t < 3; ++t) tick();
    enEgg* car0 = sfSceneRig::entity("Car0");
    ASSERT_NE(car0, nullptr);
    en3d* part = car0->part3d();
    ASSERT_NE(part->impactList(), nullptr) << "the car's impact effect attached its list";
    EXPECT_TRUE(part->impactList()->empty()) << "standing on its wheels, the body touches nothing";

    // Sent up the line at 15 m/s into the first cactus 8 m ahead, each tick drawn as the main loop draws it:
    // the records the knock leaves, the hardest kept.
    enRigidBody& car = gaPhysicsManager::find()->vehicleAt(0)->body();
    car.linearMomentum = {0, 0, car.mass * 15.0f};
    car.velocity = {0, 0, 15.0f};
    enSceneRenderer& renderer = *enRenderSystem::instance().sceneRenderer;
    enImpactRecord hardest;
    int records = 0, front = 0;
    for (int t = 0; t < 60; ++t) {
        tick();
        ASSERT_LE(part->impactList()->size(), 1u) << "one record a tick at most";
        for (const enImpactRecord& r : *part->impactList()) {
            ++records;
            front += r.moveScale == 1.0f && r.position[2] > 1.0f;
            EXPECT_EQ(r.handled, 0);
            if (r.speed > hardest.speed) hardest = r;
        }
        testing::internal::CaptureStdout();
        renderer.beginFrame(1.0f);
        renderer.beginView();
        renderer.drawEntity(car0, true);
        renderer.endView();
        renderer.endFrame();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(part->impactList()->empty()) << "the renderer empties the list after drawing";
    }
    ASSERT_GT(records, 0) << "the knock left records";
    EXPECT_GT(front, 0) << "at the nose, in the front band";
    EXPECT_EQ(hardest.moveScale, 1.0f) << "the hardest in the front band: at z " << hardest.position[2] << ", y " << hardest.position[1];
    EXPECT_GT(hardest.speed, 4.0f) << "harder than the deformer's threshold";

    // The dent went into the car's private mesh: darker vertices, all of them at the nose.
    auto* instance = dynamic_cast<enModelInstance*>(part->modelInstance());
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->privateGeometry, nullptr) << "the dent made a private copy";
    const enModelGeometry& dented = *instance->privateGeometry;
    const enModelGeometry& shared = *instance->model->geometryRecord;
    ASSERT_EQ(dented.colours.size(), shared.colours.size());
    ASSERT_EQ(dented.positions.size(), 3 * shared.colours.size());
    int darker = 0, behind = 0;
    for (size_t v = 0; v < shared.colours.size(); ++v) {
        if ((dented.colours[v] & 0xFFu) >= (shared.colours[v] & 0xFFu) && ((dented.colours[v] >> 8) & 0xFFu) >= ((shared.colours[v] >> 8) & 0xFFu) &&
            ((dented.colours[v] >> 16) & 0xFFu) >= ((shared.colours[v] >> 16) & 0xFFu))
            continue;
        ++darker;
        if (shared.positions[3 * v + 2] < 1.0f) ++behind;
    }
    EXPECT_GT(darker, 0) << "the nose darkened";
    EXPECT_EQ(behind, 0) << "only at the nose";
}

// The player's cursor-up, as the keyboard gives it to the game: car 0 stands on its four wheels, drives up the
// line and knocks the first cactus over.
TEST_F(SampleProps, TheAccelKeyDrivesCarZeroIntoTheCacti) {
    gaPhysObjectCactusAI::sleepCountdown = 2;
    gaPhysObjectSpawner::sleepCountdown = 2;
    load();
    constexpr int kAccelKey = 200;  // cursor up, car 0's "Accel" binding
    for (int t = 0; t < 10; ++t) rig.tick();
    gaVehicle* car0 = gaPhysicsManager::find()->vehicleAt(0);
    ASSERT_TRUE(car0);
    const gaVehicleOutputData* out = gaVehicleOutputData::find(enName("Car0"));
    ASSERT_NE(out, nullptr);
    for (int w = 0; w < 4; ++w) EXPECT_NE(out->wheels[size_t(w)].surfaceIndex, -1) << "wheel " << w << " on the ground";
    const enVector3 from = car0->body().position;
    enRigidBody* first = bodyOf("RaceLine:0");
    ASSERT_TRUE(first);
    const enVector3 stood = first->position;
    for (int t = 0; t < 90; ++t) {
        rig.input.setKey(kAccelKey, true);
        rig.tick();
    }
    const enVector3 to = car0->body().position;
    EXPECT_GT(to.z - from.z, 8.0f) << "up the line (+z) from " << from.z << " to " << to.z;
    EXPECT_LT(std::fabs(to.x - from.x), 1.5f) << "straight on";
    const float moved = std::hypot(first->position.x - stood.x, first->position.z - stood.z);
    EXPECT_FALSE(first->inactive) << "woken by the hit";
    EXPECT_TRUE(moved > 0.5f || first->upAxis.y < 0.8f) << "moved " << moved << " m, up.y " << first->upAxis.y;
}
