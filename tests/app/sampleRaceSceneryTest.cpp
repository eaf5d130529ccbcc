// End to end: the engine in process on data/pc/scenes/samplerace.xml on the recording device, with the real
// models subsystem: the sky dome stands over view 0's camera at its own height, sized to the view distance,
// and the crowd stand's set-up hands its crowd to the stand, whose one crowd updater ticks its batch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enView.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enCrowdImpostorBatch.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enModelServices.h"
#include "engine/model/enResourceManager.h"
#include "engine/render/enRenderLayerList.h"
#include "game/world/gaAiSky.h"
#include "game/world/gaCrowdBootAi.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/sceneRig.h"

namespace {
// Loads the sample race on a recording device and inspects the entities, model resources and
// broker values it leaves, not a drawn picture. Each test gets its own load through the fixture,
// which waits for the sky and the stand and keeps the load's console output for failure messages.
// The tests then tick the race themselves to see what is updated from tick to tick: the sky's
// position, the crowd's animation and the cars' impact data.
gfxSystem* recording() { return new gfxRecordingSystem({testAdapter()}); }

class SampleRaceScenery : public ::testing::Test {
protected:
    void SetUp() override {
        rig.device = recording;
        // Set before the load, which has to go on until both entities exist, as the tests look
        // them up at once.
        rig.ready = [] { return sfSceneRig::entity("Sky") != nullptr && sfSceneRig::entity("Stand") != nullptr; };
        rig.maxTicks = 40;
        testing::internal::CaptureStdout();
        const bool loaded = rig.load();
        // Fetched before the ASSERT below: that one returns on failure, and the capture would
        // otherwise stay on and the text be lost.
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << output;
    }
    void TearDown() override { rig.unload(); }

    sfSceneRig rig{"samplerace"};
    std::string output;
};

// Looks at behaviour slots 0 to 3. The cast yields null for an empty slot or another type, which
// adds 0.
int crowdUpdaters(enEgg* e) {
    int n = 0;
    for (int s = 0; s < 4; ++s) n += dynamic_cast<gaCrowdAi*>(e->behaviour(s)) != nullptr;
    return n;
}
}  // namespace

TEST_F(SampleRaceScenery, TheSkyStandsOverViewZerosCameraAtItsHeight) {
    enEgg* sky = sfSceneRig::entity("Sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->part3d()->model(), enResourceRef::fromPath("Misc\\Sky\\samplesky"));
    EXPECT_EQ(enRenderLayerList::instance().name, enResourceRef::fromPath("Misc\\Sky\\samplesky"));
    EXPECT_EQ(sky->drawPriority, 6);
    EXPECT_EQ(sky->part3d()->flags3d & EN3D_ZBUFFERED, 0);
    for (const char* name : {"Sky", "Stand"}) EXPECT_EQ(sfSceneRig::entity(name)->collisionMask, 0u) << name << ": not hitable";
    const enEnvironment* environment = enGraphicsHooks::instance().draw->environment();
    ASSERT_NE(environment, nullptr);
    // The factor is 1/750: a far distance of 750 gives a scale of 1, and 1500 gives 2.
    EXPECT_FLOAT_EQ(sky->part3d()->transform.m[1][1], environment->farDistance * 0.0013333333f);
    // The comparison is exact, so the dome must be placed from the camera position of the same
    // tick; one tick behind would fail as soon as the camera moves. Its height stays at -10
    // whatever the camera's height.
    for (int t = 0; t < 45; ++t) {
        rig.tick();
        const enVector3 camera = enViewSet::instance().view(0).position();
        const enMatrix44& m = sky->part3d()->transform;
        ASSERT_EQ(m.m[3][0], camera.x) << "tick " << t;
        ASSERT_EQ(m.m[3][1], -10.0f) << "tick " << t;
        ASSERT_EQ(m.m[3][2], camera.z) << "tick " << t;
    }
    enResourceManager& r = *enModelServices::instance().manager();
    const auto* entry = r.models().entry(enResourceRef::fromPath("Misc\\Sky\\samplesky").id());
    // An entry alone is not enough: it must also hold the loaded object.
    EXPECT_TRUE(entry && entry->object) << "the dome's model loaded\n" << output;
}

TEST_F(SampleRaceScenery, TheStandsBootDiesAndTheStandsOneCrowdUpdaterTicksItsBatch) {
    rig.tick();  // the world update removes what was killed while the scene hatched
    EXPECT_EQ(sfSceneRig::entity("StandCrowd"), nullptr) << "the boot's entity has gone\n" << output;
    enEgg* host = sfSceneRig::entity("Stand");
    ASSERT_NE(host, nullptr);
    // Asserted before the search below, so that the search is certain to find an updater and the
    // pointer can be used.
    ASSERT_EQ(crowdUpdaters(host), 1);
    gaCrowdAi* updater = nullptr;
    for (int s = 0; s < 4 && !updater; ++s) updater = dynamic_cast<gaCrowdAi*>(host->behaviour(s));
    // Compares the whole list, so a second crowd or the same one entered twice would fail as well.
    EXPECT_EQ(updater->crowds, std::vector<enName>{enName("Stand")});
    enModel* stand = enModelServices::instance().manager()->models().get(enResourceRef::fromPath("figures\\stand"));
    ASSERT_NE(stand, nullptr);
    enCrowdImpostorBatch* batch = stand->findCrowdBatch(enName("Stand"));
    ASSERT_NE(batch, nullptr);
    // Two figure models waving in four phases; four cloths, each plain and mirrored.
    ASSERT_EQ(batch->impostors.size(), 8u);
    // 2 models in 4 phases make 8 impostors; each comes in 4 cloths, plain and mirrored, so 8 * 4
    // * 2 = 64.
    EXPECT_EQ(batch->variants.size(), 64u);
    EXPECT_EQ(batch->impostors[0].model, enResourceRef::fromPath("figures\\walker"));
    // The impostors are grouped by model: with four phases each, the second model begins at index
    // 4.
    EXPECT_EQ(batch->impostors[4].model, enResourceRef::fromPath("figures\\spectator"));
    EXPECT_EQ(batch->impostors[0].animation, enName("wave"));
    EXPECT_EQ(batch->firstUpdateDone, 1) << "updated by the stand's updater";
    // The updater steps each impostor's wave along every tick.
    enEgg* poser = enEggManager::instance().findByName(batch->impostors[0].entity);
    ASSERT_NE(poser, nullptr);
    auto* channels = dynamic_cast<enAnimChannelSet*>(poser->part3d()->animationObject());
    ASSERT_NE(channels, nullptr);
    // Copied before the tick, since the channel is changed in place.
    const float before = channels->channels[0].time;
    rig.tick();
    EXPECT_NE(channels->channels[0].time, before);
    // Checked again after a further tick, so that an updater added late would show up.
    EXPECT_EQ(crowdUpdaters(host), 1) << "still one";
}

// Covers Car0 to Car3, a few ticks into the race.
TEST_F(SampleRaceScenery, EveryBootedCarCarriesItsImpactListAndWindowCount) {
    for (int t = 0; t < 3; ++t) rig.tick();
    for (int i = 0; i < 4; ++i) {
        const std::string car = "Car" + std::to_string(i);
        enEgg* e = sfSceneRig::entity(car.c_str());
        ASSERT_NE(e, nullptr) << car;
        // A null list and an empty one mean different things here: the list has to be attached,
        // yet hold no impacts.
        ASSERT_NE(e->part3d()->impactList(), nullptr) << car << ": the car boot's impact effect attached it";
        EXPECT_TRUE(e->part3d()->impactList()->empty()) << car << " stands on its wheels on the grid";
        // For i = 2 this is "Race/Car2/NumberOfSmashedWindows".
        const enName windows(("Race/" + car + "/NumberOfSmashedWindows").c_str());
        // Existence is checked apart from the value, so that the zero below is known to be a
        // stored count.
        EXPECT_TRUE(enBroker::instance().exists(windows)) << car;
        EXPECT_EQ(enBroker::instance().getInt(windows), 0) << car;
    }
}
