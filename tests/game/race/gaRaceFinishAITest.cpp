// The race finish: rules 0, 1, 2, 7 and -1, the end of a race in and out of the front end, the results
// screen, the attract-mode fade, replays, remote finishes; the race exit by exit type and the estimated
// times of cars that did not finish.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enSceneManager.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundManager.h"
#include "game/frontend/ads/gaAdClient.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceExit.h"
#include "game/race/gaRaceFinishAI.h"
#include "game/race/gaTransitionFadeAI.h"
#include "game/ui/gaNetworkCountdown.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
// Sets up a race through broker keys, attaches the finish behaviour and ticks the world until the
// rule under test ends the race, then checks what that leaves behind: car states, exit type,
// requested scene, music, sound and ad zone. The later tests skip the behaviour and call the race
// exit directly, which picks the return screen and estimates the times of unfinished cars. The
// small input hook counts how often the front end is reported as entered. Since the state is
// global, tests with several cases run TearDown and SetUp between them.
struct CountingHook : enInputHook {
    int entered = 0;
    void frontendEntered() override { ++entered; }
};

class RaceFinishTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRaceRules();
        // Entering the race's zone counts as a change itself, so the counter is zeroed after it;
        // what a test reads later comes from the finish alone.
        resetAdClient();
        enterAdZone("Race");  // the zone the race put up
        adClientState().zoneChanges = 0;
        // An empty name stands for no request, which is what requested().isNull() relies on.
        enSceneManager::instance().requestedScene = enName();
    }
    void TearDown() override {
        // The hook points to a local object of a test, so the global pointer is cleared before the
        // other resets run.
        enInputManager::instance().hook = nullptr;
        resetAdClient();
        resetRaceRules();
    }
    static gaRaceData& race() { return gaRaceData::instance(); }
    static gaFrontendData& frontend() { return gaFrontendData::instance(); }
    static enName requested() { return enSceneManager::instance().requestedScene; }
    /// Racers with player types, the finish behaviour on its own entity.
    gaRaceFinishAI* begin(int32_t rule, const std::vector<int32_t>& types, int32_t players) {
        // Player type 1 is a human, 2 a computer car and 3 a car driven over the network. The
        // index in the list is the car number.
        for (size_t i = 0; i < types.size(); ++i) race().setCarPlayerType(int32_t(i), types[i]);
        race().setNumCars(int32_t(types.size()));
        race().setNumRacers(int32_t(types.size()));
        race().setNumPlayers(players);
        race().setFinishingType(rule);
        egg = new enEgg();
        egg->tickPriority = 1;
        auto* f = new gaRaceFinishAI();
        // Attaching comes last because the behaviour reads the race keys at that moment: with no
        // racers it removes its entity before any tick.
        egg->setBehaviour(0, f);
        return f;
    }
    enEgg* egg = nullptr;
};
}  // namespace

TEST_F(RaceFinishTest, RuleZeroEndsWhenEveryHumanHasFinished) {
    gaRaceFinishAI* f = begin(0, {1, 2, 2}, 1);
    race().setHudPlayerID(0, 0);
    // An entity in group 12 stands in for the HUD, to show that the end of the race clears that
    // range of groups.
    enEgg* hudThing = new enEgg();
    hudThing->group = 12;
    // A computer car finishes first and three ticks pass, so the race has every chance to end too
    // early.
    setCarBool("Race/Car%d/Finished", 1, true);
    worldTicks(3);
    EXPECT_FALSE(f->over()) << "computer cars do not end the race";
    EXPECT_EQ(carInt("Race/Car%d/FinishType", 1), 0);
    // Position and finish type are written before the tick that first sees the car as finished,
    // because the end of the race evaluates them in that same update.
    setCarInt("Race/Car%d/Position", 0, 1);
    setCarInt("Race/Car%d/FinishType", 0, 2);
    setCarBool("Race/Car%d/Finished", 0, true);
    worldTicks();
    EXPECT_TRUE(f->over()) << "the update in which the player's car finishes";
    EXPECT_TRUE(carBool("Race/Car%d/FirstPlace", 0)) << "the car of HUD 0 is first";
    EXPECT_EQ(carInt("Race/Car%d/FinishType", 0), 2) << "a finish type 2 stays";
    EXPECT_EQ(carInt("Race/Car%d/AutoDriveMode", 0), 1) << "the computer drives the human home";
    EXPECT_EQ(carInt("Race/Car%d/AutoDriveMode", 1), 0);
    EXPECT_TRUE(hudThing->isDead()) << "groups 10 to 15 are removed";
    const enMusicRequest& music = enMusicRequest::instance();
    EXPECT_EQ(music.command, enMusicRequest::kStart);
    EXPECT_EQ(music.track, enName("Music/Finish"));
    // The front end was never made active here, so no exit type is chosen and no scene is
    // requested.
    EXPECT_EQ(race().getExitType(), 0) << "outside the front end the race stays in its scene";
    EXPECT_TRUE(requested().isNull());
    EXPECT_EQ(enSoundManager::instance().raceOver, 0);
}

TEST_F(RaceFinishTest, TheEndOfARaceInTheFrontEnd) {
    struct Case {
        const char* what;
        bool results, replay;
        int32_t mode;
        const char* scene;  // null: none requested
        int32_t framesNotDrawn;
    };
    // The rows differ in whether the results are shown and whether a replay is playing. The third
    // has the results switched on and still requests no scene, so the replay takes precedence.
    const Case cases[] = {
        {"back to the front end's loading screen", false, false, 0, "FrontendScreens/LoadingFromGame", 3},
        {"the results open over the race", true, false, 0, "FrontendScreens/DynamicRaceResults", 0},
        {"a replay neither opens the results nor leaves", true, true, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The test framework calls these once per test; calling them here gives each row a new
        // fixture, so that counters such as raceOver start over.
        TearDown();
        SetUp();
        frontend().setActive(true);
        frontend().setShowDynamicRaceResults(c.results);
        frontend().setMode(c.mode);
        enBroker::instance().setBool(enName("Race/PlaybackReplay"), c.replay);
        gaRaceFinishAI* f = begin(0, {1}, 1);
        setCarBool("Race/Car%d/Finished", 0, true);
        worldTicks();
        ASSERT_TRUE(f->over()) << c.what;
        // Exit type, sound and pause menu are the same in all rows, also in the replay that stays
        // in its scene.
        EXPECT_EQ(race().getExitType(), 2) << c.what;
        EXPECT_EQ(enSoundManager::instance().raceOver, 1) << c.what;
        EXPECT_TRUE(enBroker::instance().getBool(enName("Game/PauseMenu/ExternalDisable"))) << c.what;
        if (c.scene) {
            EXPECT_EQ(requested(), enName(c.scene)) << c.what;
            EXPECT_EQ(enSceneManager::instance().framesNotDrawn, c.framesNotDrawn) << c.what;
        } else {
            EXPECT_TRUE(requested().isNull()) << c.what;
        }
        // Only the direct return switches the resource group and the ad zone. With the results
        // open the race is still loaded behind them.
        if (!c.results) {
            EXPECT_EQ(enResourceGroupStack::instance().current(), enName("frontend")) << c.what;
            EXPECT_EQ(adClientState().zone, "Frontend") << c.what;
            EXPECT_EQ(adClientState().zoneChanges, 2) << c.what << ": left one zone, entered the front end's";
        }
    }
}

TEST_F(RaceFinishTest, AttractModeWaitsForItsFade) {
    frontend().setActive(true);
    // Mode 12 makes the finish wait: it creates the fade entity first and requests the scene when
    // the fade is done.
    frontend().setMode(12);
    gaRaceFinishAI* f = begin(1, {2, 2}, 0);
    setCarBool("Race/Car%d/Finished", 1, true);
    worldTicks();
    ASSERT_TRUE(f->waitingForFade());
    enEgg* fadeEgg = enEggManager::instance().findByName(enName("AttractModeFadeDown"));
    ASSERT_TRUE(fadeEgg);
    // The cast is unchecked and relies on slot 0 of the named entity holding the fade behaviour.
    auto* fade = static_cast<gaTransitionFadeAI*>(fadeEgg->behaviour(0));
    EXPECT_FLOAT_EQ(fade->duration, 0.9f);
    // The fourth colour component runs from 0 to 1, so the picture starts uncovered and ends fully
    // covered.
    EXPECT_EQ(fade->endColour[3], 1.0f);
    EXPECT_EQ(fade->startColour[3], 0.0f);
    EXPECT_EQ(fadeEgg->drawPriority, 0);
    EXPECT_EQ(fadeEgg->part2d()->drawMode, 2);
    int32_t left = -1;
    // The limit of 40 ticks keeps a fade that never ends from hanging the test; left then stays at
    // -1 and the check below fails.
    for (int32_t t = 1; t <= 40 && left < 0; ++t) {
        worldTicks();
        if (!requested().isNull()) left = t;
    }
    // 27 ticks for 0.9 s make 1/30 s per tick. After 26 ticks the level is about 0.963, still
    // below 0.99, and the 27th takes it there.
    EXPECT_EQ(left, 27) << "0.9 s of fade: the return in the update the level reaches 0.99";
    EXPECT_EQ(requested(), enName("FrontendScreens/LoadingFromGame"));
    EXPECT_FALSE(f->waitingForFade());
}

TEST_F(RaceFinishTest, RulesOneTwoSevenAndMinusOne) {
    {
        gaRaceFinishAI* f = begin(1, {1, 2, 2, 2}, 1);
        // The winner already has finish type 2, which must survive, while the cars that are
        // stopped by its finish get type 1.
        setCarInt("Race/Car%d/FinishType", 3, 2);
        setCarBool("Race/Car%d/Finished", 3, true);
        worldTicks();
        EXPECT_TRUE(f->over()) << "rule 1: the first finisher ends the race";
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(carBool("Race/Car%d/Finished", i)) << i;
            EXPECT_EQ(carInt("Race/Car%d/RaceState", i), 3) << i;
            EXPECT_EQ(carInt("Race/Car%d/FinishType", i), i == 3 ? 2 : 1) << i;
        }
    }
    // Each rule gets a new fixture: the race before it left finished cars and a behaviour that is
    // already over.
    TearDown();
    SetUp();
    {
        gaRaceFinishAI* f = begin(1, {1, 2, 2, 2}, 1);
        // Here no finish type is set beforehand, so the winner keeps the default 0 and can be told
        // from the cars that were stopped.
        setCarBool("Race/Car%d/Finished", 3, true);
        worldTicks();
        EXPECT_EQ(carInt("Race/Car%d/FinishType", 3), 0) << "rule 1: the winner's type 0";
        EXPECT_TRUE(f->over());
    }
    TearDown();
    SetUp();
    {
        gaRaceFinishAI* f = begin(2, {1, 2}, 1);
        // Both countdowns need a positive start, because the key defaults to 0 and rule 2 takes 0
        // as run out.
        for (int32_t i = 0; i < 2; ++i) setCarFloat("Race/Car%d/CountdownTime", i, 5.0f);
        worldTicks(2);
        EXPECT_FALSE(f->over());
        // Only the human's countdown is emptied. The computer car still has 5 s, and it stays
        // unfinished although the race is over.
        setCarFloat("Race/Car%d/CountdownTime", 0, 0.0f);
        worldTicks();
        EXPECT_TRUE(f->over()) << "rule 2: the human's countdown ran out";
        EXPECT_TRUE(carBool("Race/Car%d/Finished", 0));
        EXPECT_EQ(carInt("Race/Car%d/FinishType", 0), 1) << "finished by time at the same update";
        EXPECT_FALSE(carBool("Race/Car%d/Finished", 1));
    }
    TearDown();
    SetUp();
    {
        gaRaceFinishAI* f = begin(7, {2, 2, 2}, 0);
        setCarBool("Race/Car%d/Finished", 0, true);
        // The limit is 25 * 60 = 1500 s. With 1499 the race goes on although car 0 has finished,
        // and with 1500.5 it ends although cars 1 and 2 have not.
        setCarFloat("Race/Car%d/Time", 1, 1499.0f);
        worldTicks();
        EXPECT_FALSE(f->over());
        EXPECT_EQ(carInt("Race/Car%d/RaceState", 0), 3);
        setCarFloat("Race/Car%d/Time", 1, 1500.5f);
        worldTicks();
        EXPECT_TRUE(f->over()) << "rule 7: 25 minutes end the race while cars still drive";
    }
    TearDown();
    SetUp();
    {
        gaRaceFinishAI* f = begin(7, {2, 2}, 0);
        setCarBool("Race/Car%d/Finished", 0, true);
        setCarBool("Race/Car%d/Finished", 1, true);
        worldTicks();
        EXPECT_TRUE(f->over()) << "rule 7: every car finished";
    }
    TearDown();
    SetUp();
    // Rule -1 takes effect in a tick, so this case needs one. The case without racers below checks
    // the entity straight after attaching.
    begin(-1, {1}, 1);
    worldTicks();
    EXPECT_TRUE(egg->isDead()) << "rule -1 removes the behaviour's entity";
    TearDown();
    SetUp();
    begin(0, {}, 0);
    EXPECT_TRUE(egg->isDead()) << "no racers";
}

TEST_F(RaceFinishTest, RemoteCarsFinishAsTheNetworkSays) {
    enBroker::instance().setInt(enName("Race/NumNetworkPlayers"), 1);
    gaNetworkSession::instance().active = 1;
    gaNetworkSession::instance().carIndex = 0;
    gaRaceFinishAI* f = begin(0, {1, 3}, 1);
    // Both cars are marked finished in the race keys, so the only thing still holding up the end
    // is the missing network key of car 1.
    setCarBool("Race/Car%d/Finished", 1, true);
    setCarBool("Race/Car%d/Finished", 0, true);
    worldTicks();
    EXPECT_FALSE(f->over()) << "car 1's own key does not count: its finish is the network's";
    EXPECT_EQ(carInt("Race/Car%d/RaceState", 0), 3) << "networked: a finisher's race state is set";
    setCarBool("Network/Car%d/Finished", 1, true);
    worldTicks();
    EXPECT_TRUE(f->over());
    EXPECT_EQ(carInt("Race/Car%d/AutoDriveMode", 0), 0) << "no auto drive in races with network players";
}

TEST_F(RaceFinishTest, TheRaceExitByExitType) {
    struct Case {
        const char* what;
        int32_t exitType;
        bool network;
        bool online;
        int32_t screen;
    };
    // 99 is stored as the return screen beforehand, so finding it again means that none was
    // chosen. 7, 17 and 9 are read from the settings below, while 14 and 47 are not stored by the
    // test and come from the exit itself.
    const Case cases[] = {
        {"4 chooses no screen", 4, false, false, 99},
        {"1 quits", 1, false, false, 7},
        {"1 quits a network race", 1, true, false, 14},
        {"3 watches the replay", 3, false, false, 17},
        {"2, a complete race", 2, false, false, 9},
        {"online play has its own screen", 2, false, true, 47},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        CountingHook hook;
        enInputManager::instance().hook = &hook;
        frontend().setReturnScreen(99);
        frontend().setReturnScreenQuit(7);
        frontend().setReturnScreenReplay(17);
        frontend().setReturnScreenRaceComplete(9);
        // Mode 20 lies outside the modes with estimated times, so this test sees the choice of
        // screen alone.
        frontend().setMode(20);
        race().setExitType(c.exitType);
        gaNetworkSession::instance().active = c.network ? 1 : 0;
        enBroker::instance().setBool(enName("Network/XboxLive/Enabled"), c.online);
        // A preload entry, a running countdown and playing music are put in place first, so that
        // the empty list, the stopped count and the stop command are real changes.
        enSceneManager::instance().addPreloadScene(enName("FrontendScreens/DynamicRaceResults"));
        // The session's counter is compared by difference, which does not depend on the value it
        // had before the exit.
        const int32_t resets = gaNetworkSession::instance().raceResets;
        gaNetworkCountdown::instance().startCountdown();  // a count left over from the lobby
        enMusicRequest::instance().play();
        gaRaceExit::instance().applyRaceExit();
        EXPECT_EQ(frontend().getReturnScreen(), c.screen) << c.what;
        EXPECT_EQ(gaNetworkSession::instance().raceResets - resets, c.network ? 1 : 0) << c.what;
        EXPECT_FALSE(gaNetworkCountdown::instance().started) << c.what;
        EXPECT_EQ(enMusicRequest::instance().resettable, 0) << c.what;
        EXPECT_EQ(enMusicRequest::instance().command, enMusicRequest::kStop) << c.what;
        EXPECT_TRUE(enSceneManager::instance().preloadScenes.empty()) << c.what;
        EXPECT_EQ(requested(), enName("Frontend")) << c.what;
        EXPECT_EQ(enSceneManager::instance().framesNotDrawn, 1) << c.what;
        EXPECT_EQ(hook.entered, 1) << c.what;
    }
}

TEST_F(RaceFinishTest, UnfinishedCarsGetAnEstimate) {
    struct Case {
        const char* what;
        int32_t laps, lap;
        float distance, farthest, time;
        float estimate;
    };
    const float L = 2000.0f;
    // The estimate is time * whole race / distance driven. 1.5 of 3 laps is 2000 + 1000 = 3000 of
    // 6000 m, so 90 s become 180 s. The farthest distance is not what counts: 1990 would give
    // about 135 s. At -20 the lap adds nothing, so 2000 of 6000 m turn 60 s into 180 s.
    const Case cases[] = {
        {"half the track after 60 s", 1, 0, 1000.0f, 1000.0f, 60.0f, 120.0f},
        {"1.5 of 3 laps in 90 s", 3, 1, 1000.0f, 1990.0f, 90.0f, 180.0f},
        {"a distance behind the line counts 0 of the lap", 3, 1, -20.0f, 1990.0f, 60.0f, 180.0f},
        {"no distance: the time stays", 1, 0, 0.0f, 0.0f, 60.0f, 60.0f},
        {"no time: the time stays", 1, 0, 500.0f, 500.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        race().setNumCars(3);
        race().setNumPlayers(1);
        race().setNumLaps(c.laps);
        enBroker::instance().setFloat(enName("Race/TotalDistance"), L);
        // All three cars get the same figures, so what happens to them depends on their role
        // alone: car 0 belongs to the local player, car 1 is still driving and car 2 has finished.
        for (int32_t i = 0; i < 3; ++i) {
            setCarInt("Race/Car%d/CurrentLap", i, c.lap);
            setCarFloat("Race/Car%d/CarDistanceAroundTrack", i, c.distance);
            setCarFloat("Race/Car%d/CarTotalDistanceAroundTrack", i, c.farthest);
            setCarFloat("Race/Car%d/Time", i, c.time);
        }
        setCarBool("Race/Car%d/Finished", 2, true);
        frontend().setMode(3);
        race().setExitType(2);
        gaRaceExit::instance().applyRaceExit();
        EXPECT_FLOAT_EQ(carFloat("Race/Car%d/Time", 1), c.estimate) << c.what;
        // The car is marked finished even in the rows where its time could not be estimated.
        EXPECT_TRUE(carBool("Race/Car%d/Finished", 1)) << c.what;
        // An exact comparison, because this time must not have been touched; the estimate above
        // comes from a division and is allowed a rounding error.
        EXPECT_EQ(carFloat("Race/Car%d/Time", 0), c.time) << c.what << ": a local player's car is left";
        EXPECT_EQ(carFloat("Race/Car%d/Time", 2), c.time) << c.what << ": a finished car is left";
    }
    TearDown();
    SetUp();
    race().setNumCars(2);
    race().setNumPlayers(1);
    enBroker::instance().setFloat(enName("Race/TotalDistance"), L);
    setCarFloat("Race/Car%d/CarTotalDistanceAroundTrack", 1, 1000.0f);
    setCarFloat("Race/Car%d/Time", 1, 60.0f);
    // Car 1 has distance and time and is neither local nor finished, so the mode is what keeps its
    // time at 60.
    frontend().setMode(7);
    race().setExitType(2);
    gaRaceExit::instance().applyRaceExit();
    EXPECT_EQ(carFloat("Race/Car%d/Time", 1), 60.0f) << "no estimates outside modes 0 to 5 and 13";
}
