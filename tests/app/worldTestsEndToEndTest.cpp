// End to end: the developer test behaviours in process on data/'s "worldtests" and "occlusiontest" scenes
// (recording device, scripted keys), and the executable headless on both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enString.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/render/enParticleSystem.h"
#include "engine/render/enRenderLayerList.h"
#include "game/world/gaTestEn2dClippingAi.h"
#include "game/world/gaTestMaterialManipulatorAi.h"
#include "game/world/gaTestModelRenamerAi.h"
#include "game/world/gaTestOcclusionAi.h"
#include "game/world/gaTestParticleAI.h"
#include "game/world/gaTestReflectionSwitcherAi.h"
#include "game/world/gaTestSwitchesAi.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "platform/input/inpKeyCodes.h"
#include "tests/support/behaviourOf.h"
#include "tests/support/gameProcess.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/sceneRig.h"

namespace {
// Makes a new system with a single test adapter on each call. The rig is handed this function
// rather than a finished system, so it can make its device when it needs one.
gfxSystem* recording() { return new gfxRecordingSystem({testAdapter()}); }

// Reads each glyph index as a character code, record after record, so indices 65 and 99 give "Ac".
// The result can be compared with plain text only while the part's indices equal its character
// codes.
std::string shownText(const en2d* part) {
    std::string out;
    for (const en2dEntry& e : part->records())
        for (uint16_t i : e.indices) out += char(i);
    return out;
}

// Holds what stdout receives while it lives, however the scope is left; after a failure it shows it (the
// failure's own report went there too).
struct Captured {
    // Google Test allows one stdout capture at a time, so this may only begin after load() has
    // ended its own.
    explicit Captured(std::string& into) : into(into) { testing::internal::CaptureStdout(); }
    ~Captured() {
        // The target is filled here and not before, so the string must be declared outside the
        // scope that holds this object and be read after that scope has closed.
        into = testing::internal::GetCapturedStdout();
        if (::testing::Test::HasFailure()) std::fputs(into.c_str(), stderr);
    }
    std::string& into;
};

class WorldTests : public ::testing::Test {
protected:
    // Starts a scene on the recording device. The hooks are set before rig->load() is called, and
    // the method returns void because ASSERT_TRUE leaves by a plain return.
    void load(const char* scene, std::function<bool()> ready) {
        rig = std::make_unique<sfSceneRig>(scene);
        rig->device = recording;
        rig->ready = std::move(ready);
        rig->maxTicks = 20;
        // The particle step that the main loop runs after each tick.
        rig->afterTick = [] {
            // There may be no particle renderer, in which case the step is skipped.
            if (enParticleRenderer* particles = enRenderSystem::instance().particleRenderer()) particles->tick();
        };
        // What the start prints is kept in output, where the tests look for missing behaviour
        // classes and error lines. The capture is closed before the assertion so that a failed
        // load can show the text.
        testing::internal::CaptureStdout();
        const bool loaded = rig->load();
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << output;
    }
    /// Ticks with the key held for one tick, then released for one.
    void press(int key) {
        // The second tick, with the key up, lets the behaviours see the release, so a later press
        // of the same key counts as a new one.
        rig->input.setKey(key, true);
        rig->tick();
        rig->input.setKey(key, false);
        rig->tick();
    }
    // The rig is null when a test never called load(); otherwise the scene is unloaded even after
    // a failed assertion.
    void TearDown() override {
        if (rig) rig->unload();
    }

    std::unique_ptr<sfSceneRig> rig;
    std::string output;
};
}  // namespace

TEST_F(WorldTests, TheSixBehavioursRunOnTheSampleTrackAndAnswerTheirKeys) {
    load("worldtests", [] { return sfSceneRig::entity("TestSwitches") && sfSceneRig::entity("debug"); });
    EXPECT_EQ(output.find("no behaviour class"), std::string::npos) << output;
    EXPECT_FALSE(sfTest::hasErrorLine(output)) << output;
    // Declared outside the inner block because Captured writes into it when that block ends.
    std::string run;
    {
    const Captured capture(run);
    enEgg* clipping = sfSceneRig::entity("TestClipping");
    enEgg* renamer = sfSceneRig::entity("TestRenamer");
    enEgg* switches = sfSceneRig::entity("TestSwitches");
    enEgg* particles = sfSceneRig::entity("TestParticles");
    ASSERT_TRUE(sfTest::behaviourOf<gaTestEn2dClippingAi>(clipping));
    ASSERT_TRUE(sfTest::behaviourOf<gaTestReflectionSwitcherAi>(sfSceneRig::entity("TestReflection")));
    ASSERT_TRUE(sfTest::behaviourOf<gaTestModelRenamerAi>(renamer));
    ASSERT_TRUE(sfTest::behaviourOf<gaTestSwitchesAi>(switches));
    ASSERT_TRUE(sfTest::behaviourOf<gaTestMaterialManipulatorAi>(switches));
    gaTestParticleAI* source = sfTest::behaviourOf<gaTestParticleAI>(particles);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->pointCount, 3) << "the scene's three emission points";
    EXPECT_GE(source->typeHandle, 0) << "the sample steam record";

    rig->tick();
    // The renamer has run once: the complete car is now the car model.
    EXPECT_STREQ(renamer->part3d()->model().getName(), "vehicles\\samplecar\\car");
    const enString* type = enBroker::instance().getStringByKeyText("Test/ModelRenamer/ModelType");
    ASSERT_TRUE(type);
    EXPECT_STREQ(type->c_str(), "car model");

    // The reflection layer with the track; "R" takes the entities away.
    const std::vector<enName> track = {enName("Layer0"), enName("landscape")};
    // Fatal on purpose: the next line indexes layer 0.
    ASSERT_EQ(enRenderLayerList::instance().layers().size(), 1u);
    EXPECT_EQ(enRenderLayerList::instance().layers()[0].entities, track);
    // The layer itself must survive the key; just its entity list becomes empty.
    press(INP_KEY_R);
    ASSERT_EQ(enRenderLayerList::instance().layers().size(), 1u);
    EXPECT_TRUE(enRenderLayerList::instance().layers()[0].entities.empty());

    // "M" starts continuous emission: the particle source, updated first, takes the press from the renamer.
    EXPECT_EQ(enBroker::instance().getInt(enName("ActiveParticles")), 0);
    press(INP_KEY_M);
    EXPECT_TRUE(source->continuous);
    EXPECT_TRUE(sfTest::behaviourOf<gaTestModelRenamerAi>(renamer)->toggle);
    // Keeps the peak over the 90 ticks, since the count at one given tick may be zero while steam
    // was still shown at another.
    int most = 0;
    for (int t = 0; t < 90; ++t) {
        rig->tick();
        const int shown = enBroker::instance().getInt(enName("ActiveParticles"));
        most = std::max(most, shown);
        // The text on the debug entity and the broker's count must agree within the same tick, so
        // a text that lags one tick behind fails as soon as the count changes.
        ASSERT_EQ(shownText(source->debugEntity()->part2d()), "Active particles: " + std::to_string(shown)) << t;
        // The clipping rectangle stays inside the picture all along.
        const en2dEntry& r = clipping->part2d()->records().back();
        for (float v : r.uvRect) ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << t;
    }
    ASSERT_TRUE(enParticleSystem::instance());
    EXPECT_GT(most, 0) << "steam from the three points";
    EXPECT_STREQ(renamer->part3d()->model().getName(), "vehicles\\samplecar\\car");

    // A switch node the car has steps; one it lacks is ignored.
    for (int i = 0; i < 6; ++i) {
        // kNodes and kKeys run in parallel: the first five nodes answer to keys 5 to 9 and the
        // sixth to key 0. A null node means that the car has no such switch.
        en3dSwitch* node = switches->part3d()->findSwitch(enName(gaTestSwitchesAi::kNodes[i]));
        const int before = node ? node->state : 0;
        static const int kKeys[6] = {INP_KEY_5, INP_KEY_6, INP_KEY_7, INP_KEY_8, INP_KEY_9, INP_KEY_0};
        // The key is pressed for a missing node too, so an error line printed for it would land in
        // the captured text and fail the check at the end.
        press(kKeys[i]);
        if (!node) continue;
        // Stepping past the last choice returns to 1, not 0. With three choices, state 2 goes to
        // 3, and state 3 would give 4, which exceeds 3, so 1 is expected.
        const int expect = before + 1 > node->entry->choiceCount ? 1 : before + 1;
        EXPECT_EQ(node->state, expect) << gaTestSwitchesAi::kNodes[i];
    }
    // Lets the switched car run on for a while, so that errors which show up late are captured as
    // well.
    for (int t = 0; t < 30; ++t) rig->tick();
    }
    // Read after the block has closed; inside it the string would still be empty.
    EXPECT_FALSE(sfTest::hasErrorLine(run)) << run;
}

// The scene's car stands on the sample car's wheels, not on its hull.
TEST_F(WorldTests, CarZeroRestsOnItsFourWheels) {
    load("worldtests", [] { return sfSceneRig::entity("Car0") != nullptr; });
    // The car gets ten ticks to settle before its wheels are read.
    for (int t = 0; t < 10; ++t) rig->tick();
    const gaVehicleOutputData* out = gaVehicleOutputData::find(enName("Car0"));
    ASSERT_NE(out, nullptr);
    // An index of -1 stands for a wheel without ground under it, so a car lying on its hull would
    // fail here.
    for (int w = 0; w < 4; ++w) EXPECT_NE(out->wheels[size_t(w)].surfaceIndex, -1) << "wheel " << w << " on the ground";
}

TEST_F(WorldTests, TheOcclusionTestClearsTheAddedSceneAndShowsTheMarkerOnItsCentreLine) {
    // The name alone would not do, because the reflection layer of "worldtests" lists a
    // "landscape" as well. The scene counts as ready once that entity carries the occlusion
    // behaviour.
    load("occlusiontest", [] {
        enEgg* e = sfSceneRig::entity("landscape");
        return e && sfTest::behaviourOf<gaTestOcclusionAi>(e);
    });
    EXPECT_EQ(output.find("no behaviour class"), std::string::npos) << output;
    EXPECT_FALSE(sfTest::hasErrorLine(output)) << output;
    enEgg* test = sfSceneRig::entity("landscape");
    gaTestOcclusionAi* ai = sfTest::behaviourOf<gaTestOcclusionAi>(test);
    ASSERT_TRUE(ai);
    EXPECT_EQ(test->group, 1);
    EXPECT_STREQ(test->part3d()->model().getName(), "course\\sampletrack\\sampletrack");
    // Everything "worldtests" brought in stood in group 0 and is gone; its marker lists stay.
    for (const char* name : {"TestSwitches", "Car0", "gaPhysicsManager", "debug"}) {
        enEgg* e = sfSceneRig::entity(name);
        // An entity that is still found but marked dead counts as removed.
        EXPECT_TRUE(!e || e->isDead()) << name;
    }
    const enMarkerList* line = enMarkerListRegistry::instance().find(enName("CentreLine"));
    ASSERT_TRUE(line);
    // Marker 3 is read below, so the list needs at least four.
    ASSERT_GT(line->size(), 3u);
    enEgg* marker = ai->marker();
    ASSERT_TRUE(marker);
    rig->tick();
    EXPECT_FALSE(marker->part3d()->flags3d & EN3D_VISIBLE) << "hidden until the key exists";
    // A negative position counts from the end of the list. With 10 markers the value is 3 - 10 =
    // -7, which must lead to marker 3. The cast keeps the subtraction signed, as size() is
    // unsigned.
    enBroker::instance().setInt(enName("TestMarkerPosition"), 3 - int32_t(line->size()));
    rig->tick();
    EXPECT_TRUE(marker->part3d()->flags3d & EN3D_VISIBLE);
    const enMarker& m = *line->at(3);
    // The matrix keeps its translation in row 3. The marker is scaled by 25 along x and z and
    // stands at the list marker's own x and z, which are compared exactly.
    const enMatrix44& t = marker->part3d()->transform;
    EXPECT_EQ(t.m[0][0], 25.0f);
    EXPECT_EQ(t.m[2][2], 25.0f);
    EXPECT_EQ(t.m[3][0], m.x);
    EXPECT_EQ(t.m[3][2], m.z);
    EXPECT_EQ(t.m[3][3], 1.0f);
}

TEST(WorldTestsProcess, TheGameRunsEachTestSceneHeadlessAndEndsCleanlyOnSigterm) {
    for (const char* scene : {"worldtests", "occlusiontest"}) {
        // Names the scene in a failure, as both go through the same helper.
        SCOPED_TRACE(scene);
        sfTest::expectRunsHeadlessUntilSigterm(scene);
    }
}
