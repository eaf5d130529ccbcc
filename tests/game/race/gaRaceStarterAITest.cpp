// The race starter: the entities it makes and when, the grid by start type, the fade block, the views,
// the reflection layers, the network start, and the race-state hold of its 25 updates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enView.h"
#include "engine/render/enRenderLayerList.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceStarterAI.h"
#include "game/ui/gaNetworkCountdown.h"
#include "tests/support/raceStartScene.h"

namespace {
// Each test sets the race up through the broker and the race data, then startRace() lets the
// starter make its entities at once. What was made is looked up by name, and the later tests tick
// the world to follow the race state.
class gaRaceStarterAITest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Also called at the top of each round in the table tests, so that nothing made for one case
    // is found in the next. Settings have to be written after it and before startRace(), which
    // acts on them.
    static void reset() {
        sfTest::resetRaceStart();
        enRenderLayerList::instance().clear();
        enSceneManager::instance().preloadScenes.clear();
        gaNetworkSession::instance().active = 0;
        enGraphicsHooks::instance().resetToDefaults();
    }
    static enBroker& broker() { return enBroker::instance(); }
    static gaRaceData& race() { return gaRaceData::instance(); }
    static enEgg* find(const char* name) { return enEggManager::instance().findByName(enName(name)); }
    static int raceState(int car) {
        return broker().getInt(enName(("Race/Car" + std::to_string(car) + "/RaceState").c_str()));
    }

    /// A two-car race on a start line, with the starter on its own entity.
    enEgg* startRace(int cars = 2, int players = 1) {
        starterEgg = sfTest::beginRaceStart(cars, players);
        // An unchecked cast: it relies on beginRaceStart() putting the starter in behaviour slot
        // 0.
        starter = static_cast<gaRaceStarterAI*>(starterEgg->behaviour(0));
        return starterEgg;
    }

    enEgg* starterEgg = nullptr;
    gaRaceStarterAI* starter = nullptr;
};
}  // namespace

TEST_F(gaRaceStarterAITest, AStandingStartMakesTheRaceEntitiesAndLaysOutTheGrid) {
    startRace();
    EXPECT_TRUE(broker().getBool(enName("BeenInRace")));
    EXPECT_EQ(enViewSet::instance().activeViews, 1);
    EXPECT_FALSE(broker().getBool(enName("Race/NetworkSyncActive")));
    // A missing key would read as false too; this shows that the starter really wrote it.
    EXPECT_TRUE(broker().exists(enName("Race/NetworkSyncActive")));
    for (const char* name : {"RaceStartTimer", "MusicPlayer", "ReplayRecorder", "HudManager", "DriverManager",
                             "TunnelManager"})
        EXPECT_NE(find(name), nullptr) << name;
    for (const char* name : {"ReplayPlayback", "Network", "NetworkSyncEnforcer"}) EXPECT_EQ(find(name), nullptr) << name;
    EXPECT_EQ(find("ReplayRecorder")->tickPriority, 5);
    EXPECT_EQ(find("RaceStartTimer")->behaviour(0)->className, enName("gaRaceStartCountdownAI"));
    EXPECT_EQ(find("MusicPlayer")->behaviour(0)->className, enName("gaAiRaceMusicPlayer"));
    EXPECT_FALSE(starter->noCountdown());
    EXPECT_FALSE(broker().getBool(enName("Replay/ReallyStartReplay"))) << "the countdown sets it at the release";
    EXPECT_EQ(broker().getMatrix(enName("Race/Car0/Transform"))[12], 2.0f) << "the grid is laid out: 3 m from the middle";
    // Without this flag the starter keeps running while the world is frozen, which the test of the
    // 25 updates depends on.
    EXPECT_FALSE(starterEgg->flags & EN_EGG_FREEZABLE);
    const std::vector<enName>& preload = enSceneManager::instance().preloadScenes;
    EXPECT_NE(std::find(preload.begin(), preload.end(), enName("FrontendScreens/DynamicRaceResults")), preload.end());
    EXPECT_TRUE(enRenderLayerList::instance().layers().empty()) << "no ModelSpec: no reflections";
}

TEST_F(gaRaceStarterAITest, TheBlackBlockCoversTheScreen) {
    startRace();
    const en2d* block = starterEgg->part2d();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(starterEgg->drawPriority, 1);
    EXPECT_TRUE(starterEgg->part3d()->flags3d & EN3D_VISIBLE);
    EXPECT_EQ(block->drawMode, 2);
    EXPECT_TRUE(block->flags2d & EN2D_VISIBLE);
    // Ends the test when there is no record, since the checks below read the first one.
    ASSERT_EQ(block->records().size(), 1u);
    EXPECT_EQ(block->records()[0].resource, enResourceRef::fromPath("misc/fade/block32"));
    EXPECT_EQ(block->records()[0].indices, std::vector<uint16_t>{0});
    EXPECT_EQ(block->transform.m[0][0], 25.0f);
    EXPECT_EQ(block->transform.m[1][1], 25.0f);
    EXPECT_EQ(block->transform.m[3][0], -32.0f);
    EXPECT_EQ(block->transform.m[3][1], -32.0f);
    EXPECT_EQ(block->transform.m[3][3], 1.0f);
}

TEST_F(gaRaceStarterAITest, RaceStateIsHeldForTwentyFiveUpdatesEvenWhilePaused) {
    startRace(3);
    enEggManager::instance().setFrozen(true);
    std::vector<int> states;
    for (int u = 1; u <= 25; ++u) {
        enEggManager::instance().update();
        states.push_back(raceState(2));
    }
    // The last of the three cars is watched: state 1 for updates 1 to 10, then 2 for 11 to 25.
    // Update u is stored at index u - 1.
    for (int u = 1; u <= 25; ++u) EXPECT_EQ(states[size_t(u - 1)], u <= 10 ? 1 : 2) << "update " << u;
    EXPECT_TRUE(starterEgg->isDead()) << "removed at its 25th update";
    // The starter's entity may be gone after this update, so starterEgg is read for the last time
    // above it.
    enEggManager::instance().update();
    EXPECT_EQ(find("RaceStartTimer") != nullptr, true) << "what it made lives on";
    // The freeze belongs to the shared manager and would otherwise carry over into later tests.
    enEggManager::instance().setFrozen(false);
}

TEST_F(gaRaceStarterAITest, WhenReplaysAndTheCountdownAreMade) {
    // The record and playback fields are the keys going in, recorder and player the entities
    // expected out. The two are decided separately, so both can be made in one race. The recorder
    // needs its key, no traffic, a mode other than 5 and at most 10 laps.
    const struct {
        bool traffic;
        int mode, laps;
        bool record, playback;
        bool recorder, player;
        const char* shows;
    } cases[] = {
        {false, 0, 10, true, false, true, false, "ten laps still record"},
        {false, 0, 11, true, false, false, false, "eleven laps: no recorder"},
        {true, 0, 3, true, false, false, false, "traffic: no replays"},
        {false, 5, 3, true, false, false, false, "mode 5: no replays"},
        {false, 0, 3, true, true, true, true, "both keys: both entities"},
        {false, 0, 3, false, true, false, true, "playback alone"},
    };
    for (const auto& c : cases) {
        reset();
        race().setUsingTraffic(c.traffic);
        broker().setInt(enName("Frontend/Mode"), c.mode);
        race().setNumLaps(c.laps);
        broker().setBool(enName("Race/RecordReplay"), c.record);
        broker().setBool(enName("Race/PlaybackReplay"), c.playback);
        startRace();
        EXPECT_EQ(find("ReplayRecorder") != nullptr, c.recorder) << c.shows;
        EXPECT_EQ(find("ReplayPlayback") != nullptr, c.player) << c.shows;
        if (c.player) {
            EXPECT_EQ(find("ReplayPlayback")->tickPriority, 5) << c.shows;
        }
    }
}

TEST_F(gaRaceStarterAITest, AttractModeHasOneViewNoCountdownAndRacesAtOnce) {
    broker().setBool(enName("Race/AttractMode"), true);
    startRace(3, 0);
    EXPECT_EQ(enViewSet::instance().activeViews, 1);
    EXPECT_EQ(find("RaceStartTimer"), nullptr);
    EXPECT_TRUE(starter->noCountdown());
    // With no countdown to set this key at its first step, the starter sets it itself.
    EXPECT_TRUE(broker().getBool(enName("Replay/ReallyStartReplay")));
    // Twelve updates reach past the point where a held race changes from state 1 to 2, at update
    // 11, so neither hold can slip by unseen.
    for (int u = 0; u < 12; ++u) {
        enEggManager::instance().update();
        for (int car = 0; car < 3; ++car) EXPECT_EQ(raceState(car), 0) << car;
    }
}

TEST_F(gaRaceStarterAITest, ADebugRaceHasNoCountdown) {
    broker().setBool(enName("Race/Debug"), true);
    startRace();
    EXPECT_EQ(find("RaceStartTimer"), nullptr);
    enEggManager::instance().update();
    // One update is enough: a race with a countdown would be at state 1 here.
    EXPECT_EQ(raceState(0), 0);
}

TEST_F(gaRaceStarterAITest, StartTypesOneToThreePlaceNoCar) {
    for (int type : {1, 2, 3, 4, 7}) {
        reset();
        race().setStartType(type);
        startRace();
        // The x of car 1 serves as the sign of a placed car: it stays 0 after the reset unless the
        // grid writes it. This works only while the car's place on the grid is off the middle
        // line, where x would be 0 as well.
        const bool placed = broker().getMatrix(enName("Race/Car1/Transform"))[12] != 0.0f;
        EXPECT_EQ(placed, type == 4 || type == 7) << "start type " << type;
    }
}

TEST_F(gaRaceStarterAITest, ActiveViewsFollowThePlayers) {
    // The number of views follows the players but stays within 1 to 4, so 0 players still give one
    // view and 9 give four. Playback uses one view whatever the players.
    const struct {
        int players;
        bool playback;
        int views;
    } cases[] = {{0, false, 1}, {1, false, 1}, {2, false, 2}, {2, true, 1}, {9, false, 4}};
    for (const auto& c : cases) {
        reset();
        broker().setBool(enName("Race/PlaybackReplay"), c.playback);
        startRace(2, c.players);
        EXPECT_EQ(enViewSet::instance().activeViews, c.views) << c.players << " players";
    }
}

TEST_F(gaRaceStarterAITest, HighDetailAddsTheTwoReflectionLayersAndTheRaceLighting) {
    // Takes the place of the renderer: it hands out its own record as the current environment,
    // keeps the last one set and counts the calls, so a level that must not touch the lighting
    // shows as 0.
    struct Renderer : enGraphicsInterface {
        enEnvironment record;
        int sets = 0;
        const enEnvironment* environment() override { return &record; }
        void setEnvironment(const enEnvironment& r) override {
            record = r;
            ++sets;
        }
    } renderer;
    for (int level : {1, 2, 3}) {
        reset();
        renderer = Renderer();
        // Has to follow reset(), which puts the default hooks back. Assigning a new Renderer above
        // clears the count but keeps the object at the same address.
        enGraphicsHooks::instance().draw = &renderer;
        broker().setInt(enName("ModelSpec"), level);
        // HUD 0 is given car 1 so that the two layers can be told apart: the first follows the HUD
        // to Car1, while the water layer stays with Car0.
        race().setHudPlayerID(0, 1);
        startRace();
        const std::vector<enRenderLayer>& layers = enRenderLayerList::instance().layers();
        if (level < 2) {
            EXPECT_TRUE(layers.empty());
            EXPECT_EQ(find("Car1")->drawPriority, 3) << "the default: nothing changed";
            EXPECT_EQ(renderer.sets, 0);
            continue;
        }
        // Stops before layers[0] and layers[1] are read from a list that is too short.
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(layers[0].source, enName("Car1")) << "the car HUD 0 shows";
        EXPECT_EQ(layers[0].targetName, enResourceRef::fromPath("reflection0"));
        EXPECT_EQ(layers[0].depthName, enResourceRef::fromPath("reflection0DS"));
        EXPECT_EQ(layers[0].entities, (std::vector<enName>{enName("Layer0"), enName("Sky"), enName("landscape")}));
        EXPECT_EQ(layers[0].kind, 0);
        EXPECT_EQ(layers[0].fieldOfView, 70.0f);
        EXPECT_EQ(layers[0].size, 256);
        EXPECT_EQ(layers[1].source, enName("Car0"));
        EXPECT_EQ(layers[1].targetName, enResourceRef::fromPath("reflectionwater"));
        EXPECT_EQ(layers[1].entities, (std::vector<enName>{enName("Sky"), enName("landscape")}));
        EXPECT_EQ(layers[1].kind, 1);
        EXPECT_EQ(find("Car1")->drawPriority, 3);
        EXPECT_EQ(renderer.sets, 1);
        EXPECT_EQ(renderer.record.carried5, 2);
    }
    // The renderer is local to this test and TearDown runs only after it is destroyed, so the hook
    // has to let go of it here.
    enGraphicsHooks::instance().resetToDefaults();
}

TEST_F(gaRaceStarterAITest, ANetworkRaceWaitsForTheSynchroniser) {
    gaNetworkSession::instance().active = 1;
    // Puts the countdown into its started state first, so that the two checks at the end show the
    // starter clearing it and not merely a countdown that never ran.
    gaNetworkCountdown::instance().startCountdown();  // a count left over from the lobby
    startRace();
    EXPECT_TRUE(broker().getBool(enName("Race/NetworkSyncActive")));
    EXPECT_NE(find("Network"), nullptr);
    EXPECT_NE(find("NetworkSyncEnforcer"), nullptr);
    EXPECT_FALSE(gaNetworkCountdown::instance().started);
    EXPECT_EQ(gaNetworkCountdown::instance().countdown, 0);
}
