// The start countdown: its timeline (texts, beeps, locks, the finish), one and two players, replay
// playback, the network hold, a rolling start, a missing font, no human players and the advert click.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/sound/enSoundObjects.h"
#include "game/frontend/ads/gaAdClient.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceStartCountdownAI.h"
#include "tests/support/raceStartFont.h"
#include "tests/support/raceStartScene.h"

namespace {
// A window that has lost the focus to the opened advert.
struct UnfocusedOpener : gaAdOpener {
    void minimiseWindow() override {}
    bool windowHasFocus() override { return false; }
    bool open(const char*) override { return true; }
};

// Runs the countdown through the world update, as in a race, and reads the results from the
// broker, the race data and the step entities. A standing start goes through three phases: 11
// updates of waiting, a hold until the start cameras are cleared, then counting. The step stays at
// -1 until counting begins, so most tests call begin(), clear the cameras and tick 12 times or
// more.
class gaRaceStartCountdownAITest : public ::testing::Test {
protected:
    void SetUp() override {
        sfTest::resetRaceStart();
        enGraphicsHooks::instance().draw = &font;
        resetAdClient();
    }
    void TearDown() override {
        // The draw hook points at the font inside this fixture, so it has to be put back before
        // the fixture is destroyed.
        enGraphicsHooks::instance().resetToDefaults();
        sfTest::resetRaceStart();
        resetAdClient();
    }

    static enBroker& broker() { return enBroker::instance(); }
    static gaRaceData& race() { return gaRaceData::instance(); }
    static bool startLock(int car) {
        return broker().getBool(enName(("Race/Car" + std::to_string(car) + "/StartLock").c_str()));
    }
    static int raceState(int car) {
        return broker().getInt(enName(("Race/Car" + std::to_string(car) + "/RaceState").c_str()));
    }

    /// A countdown on its own entity, started at once; the world update files it at the next tick.
    gaRaceStartCountdownAI* begin(int cars, int players) {
        // The counts have to be set before setBehaviour(), which starts the countdown at once: the
        // start already locks the cars and makes one set of texts for each view.
        race().setNumCars(cars);
        race().setNumPlayers(players);
        timer = new enEgg();
        timer->setName(enName("RaceStartTimer"));
        auto* countdown = new gaRaceStartCountdownAI();
        timer->setBehaviour(0, countdown);
        return countdown;
    }
    static void tick() { enEggManager::instance().update(); }
    // Stands in for the start cameras reaching their end. It has to follow begin(), because the
    // countdown raises these states itself when it starts and would undo an earlier call.
    static void clearStartCameras() {
        race().setStartCameraState(0, false);
        race().setStartCameraState(1, false);
    }
    /// The step entities shown now, as indices player x 4 + step.
    static std::vector<int> shown(const gaRaceStartCountdownAI& c) {
        std::vector<int> out;
        // Two players with four steps each give 8 indices; 6, for example, is step 2 of the second
        // player. With one player, 4 to 7 have no entity and are passed over.
        for (int i = 0; i < 8; ++i)
            if (enEgg* e = c.stepEntity(i))
                if (e->part2d()->flags2d & EN2D_VISIBLE) out.push_back(i);
        return out;
    }

    sfTest::CountdownFont font;
    enEgg* timer = nullptr;
};
}  // namespace

TEST_F(gaRaceStartCountdownAITest, StartMakesHiddenMeasuredStepTextsAndLocksTheCars) {
    gaRaceStartCountdownAI* c = begin(3, 1);
    EXPECT_EQ(c->players(), 1);
    const struct {
        int w, h;
    } sizes[] = {{22, 31}, {20, 30}, {10, 30}, {58, 32}};  // "3", "2", "1", "GO!"
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(c->textWidth(s), sizes[s].w) << s;
        EXPECT_EQ(c->textHeight(s), sizes[s].h) << s;
        enEgg* e = c->stepEntity(s);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->name(), enName("CountdownTimer"));
        EXPECT_EQ(e->drawPriority, 14);
        EXPECT_EQ(e->part2d()->drawMode, 2);
        EXPECT_FALSE(e->part2d()->flags2d & EN2D_VISIBLE);
    }
    EXPECT_EQ(c->stepEntity(4), nullptr) << "one player: one set of texts";
    EXPECT_EQ(c->stepEntity(3)->part2d()->current().indices, (std::vector<uint16_t>{'G', 'O', '!'}));
    for (int car = 0; car < 3; ++car) {
        EXPECT_TRUE(startLock(car)) << car;
        EXPECT_EQ(broker().value(enName(("Race/Car" + std::to_string(car) + "/StartLock").c_str())).scope(), 0);
    }
    EXPECT_FALSE(startLock(3));
    EXPECT_TRUE(race().getStartCameraState(0));
    EXPECT_FALSE(broker().getBool(enName("Race/StartCameraState1"))) << "one player: the second camera is not waited for";
    EXPECT_FALSE(broker().getBool(enName("Replay/ReallyStartReplay")));
    ASSERT_NE(c->beep(), nullptr);
    EXPECT_EQ(c->beep()->sound, enName("countdown/countdown"));
    EXPECT_EQ(c->beep()->volume, 0.0f);
    EXPECT_EQ(c->beep()->looping, 0);
    EXPECT_NE(c->beep()->flat, 0);
}

// Each step takes 34 ticks. Steps 0 to 3 begin at ticks 0, 34, 68 and 102, step 4, which has no
// text of its own, at 136, and the finish comes 34 ticks later at 170. The cars are freed one tick
// after GO! appears, at 103.
TEST_F(gaRaceStartCountdownAITest, TimelineOfTextsBeepsLocksAndTheFinish) {
    broker().setFloat(enName("Sound/SFX/Volume"), 0.7f);
    gaRaceStartCountdownAI* c = begin(4, 1);
    for (int u = 0; u < 11; ++u) tick();
    EXPECT_EQ(c->step(), -1) << "eleven updates of waiting";
    for (int u = 0; u < 5; ++u) tick();
    EXPECT_EQ(c->step(), -1) << "then the start camera is waited for";
    EXPECT_TRUE(startLock(0));
    clearStartCameras();

    std::vector<int> firstShown;  // the counting tick each step was first shown at
    std::vector<float> pitches;   // the pitch of each beep that played
    int released = -1, finished = -1;
    bool lastPlaying = false;
    for (int t = 0; t <= 170 && finished < 0; ++t) {
        const int before = c->step();
        tick();
        if (broker().getBool(enName("Race/CountdownFinished"))) {
            finished = t;
            break;
        }
        if (c->step() != before && c->step() < 4) firstShown.push_back(t);
        // A beep plays over several ticks, so only the change from silent to playing counts.
        // Without lastPlaying the same beep would be entered once for every tick it lasts.
        const bool playing = c->beep()->playing != 0;
        if (playing && !lastPlaying) pitches.push_back(c->beep()->frequency);
        lastPlaying = playing;
        if (released < 0 && !startLock(0)) released = t;
        if (t == 0) {
            EXPECT_EQ(shown(*c), std::vector<int>{0});
            EXPECT_TRUE(broker().getBool(enName("Replay/ReallyStartReplay")));
            EXPECT_TRUE(adClientState().enabled && adClientState().paused);
        }
        if (t == 40) {
            EXPECT_EQ(shown(*c), (std::vector<int>{0, 1})) << "the previous text fades out beside the new one";
        }
        if (t == 150) {
            EXPECT_EQ(shown(*c), std::vector<int>{3}) << "GO! fades out during step 4";
        }
        if (t == 102) {
            EXPECT_EQ(raceState(3), 2) << "still held in the update that shows GO!";
        }
    }
    EXPECT_EQ(firstShown, (std::vector<int>{0, 34, 68, 102}));
    EXPECT_EQ(pitches, (std::vector<float>{0.8f, 0.8f, 0.8f, 1.0f}));
    EXPECT_EQ(c->beep()->volume, 0.7f);
    EXPECT_EQ(released, 103);
    for (int car = 0; car < 4; ++car) EXPECT_EQ(raceState(car), 0) << car;
    EXPECT_EQ(finished, 170);
    // The finishing tick leaves the countdown readable, and its beep is still checked above. The
    // entities are gone only after this further tick, so the countdown must not be used below it.
    tick();
    EXPECT_EQ(enEggManager::instance().findByName(enName("CountdownTimer")), nullptr);
    EXPECT_EQ(enEggManager::instance().findByName(enName("RaceStartTimer")), nullptr);
}

TEST_F(gaRaceStartCountdownAITest, TextsSitInTheMiddleOfEachPlayersView) {
    const struct {
        int players;
        bool fontLoaded;
        int x, y0, y1;
        const char* shows;
    } cases[] = {
        {1, true, 320 - 11, 305 - 15 + 7, -1, "one player: centred on the text's size"},
        {2, true, 320 - 11, 150, 390, "two players: around y 150 and 390"},
        {1, false, 318, 304, -1, "no font: 4 by 4"},
    };
    for (const auto& c : cases) {
        sfTest::resetRaceStart();
        // Has to come before begin(), since the texts are measured when the countdown starts.
        if (!c.fontLoaded) enGraphicsHooks::instance().resetToDefaults();
        gaRaceStartCountdownAI* cd = begin(1, c.players);
        if (c.players == 2) {
            EXPECT_TRUE(race().getStartCameraState(1)) << c.shows;
        }
        clearStartCameras();
        // Eleven updates of waiting and the first one of counting: the text is caught at its
        // starting size, before any growth.
        for (int u = 0; u < 12; ++u) tick();
        ASSERT_EQ(cd->step(), 0) << c.shows;
        en2d* p0 = cd->stepEntity(0)->part2d();
        EXPECT_EQ(p0->transform.m[3][0], float(c.x)) << c.shows;
        EXPECT_EQ(p0->transform.m[3][1], float(c.y0)) << c.shows;
        EXPECT_FLOAT_EQ(p0->transform.m[0][0], 0.01f) << c.shows << ": a new text starts small";
        tick();
        EXPECT_FLOAT_EQ(p0->transform.m[0][0], 0.11f) << c.shows << ": and grows by 0.1 an update";
        EXPECT_FLOAT_EQ(p0->colour[3], 0.11f) << c.shows << ": its opacity following";
        if (c.y1 >= 0) {
            EXPECT_EQ(cd->stepEntity(4)->part2d()->transform.m[3][1], float(c.y1)) << c.shows;
        }
        if (!c.fontLoaded) {
            EXPECT_TRUE(p0->current().indices.empty()) << "no font: no text is put in";
        }
        enGraphicsHooks::instance().draw = &font;
    }
}

TEST_F(gaRaceStartCountdownAITest, ReplayPlaybackShowsOneSetAndWaitsForNoStartCamera) {
    broker().setBool(enName("Race/PlaybackReplay"), true);
    gaRaceStartCountdownAI* c = begin(2, 2);
    EXPECT_EQ(c->players(), 1);
    EXPECT_EQ(c->stepEntity(4), nullptr);
    EXPECT_FALSE(race().getStartCameraState(0));
    EXPECT_FALSE(race().getStartCameraState(1));
    // The cameras are deliberately not cleared here. Step 0 after 12 updates shows that playback
    // goes from the waiting straight to counting, although two players are set.
    for (int u = 0; u < 12; ++u) tick();
    EXPECT_EQ(c->step(), 0);
}

TEST_F(gaRaceStartCountdownAITest, TheNetworkHoldKeepsTheCarsLockedAndTheTextsHidden) {
    broker().setBool(enName("Race/NetworkSyncActive"), true);
    gaRaceStartCountdownAI* c = begin(2, 1);
    clearStartCameras();
    // An unheld start would be over by now, with 11 updates of waiting and 171 of counting, so
    // only the hold can keep the step at -1. The waiting is used up meanwhile, which is why a
    // single tick after the hold reaches step 0.
    for (int u = 0; u < 200; ++u) tick();
    EXPECT_EQ(c->step(), -1);
    EXPECT_TRUE(shown(*c).empty());
    EXPECT_TRUE(startLock(1));
    EXPECT_EQ(raceState(1), 2);
    broker().setBool(enName("Race/NetworkSyncActive"), false);
    tick();
    EXPECT_EQ(c->step(), 0) << "counting resumes with step 0";
    EXPECT_EQ(shown(*c), std::vector<int>{0});
}

TEST_F(gaRaceStartCountdownAITest, ARollingStartNeverLocksAndDrivesCarZeroUntilGo) {
    race().setStartType(4);
    gaRaceStartCountdownAI* c = begin(2, 1);
    EXPECT_FALSE(race().getStartCameraState(0)) << "no start camera sequence";
    int firstCount = -1;
    // 11 updates of waiting, 150 of rolling hold and 110 of counting. GO! falls at u = 161 + 102 =
    // 263, so the loop ends a few ticks into step 3.
    for (int u = 0; u < 11 + 150 + 110; ++u) {
        const int before = c->step();
        tick();
        if (u >= 11) {
            EXPECT_FALSE(startLock(0)) << u;
            EXPECT_EQ(raceState(1), 0) << u;
        }
        if (firstCount < 0 && c->step() == 0) firstCount = u;
        // In the update that changes to GO! the car is still driven, because the step before it
        // was 2. With the step read after the tick, the check at u = 263 would expect the release
        // one update too early.
        const bool driven = u >= 11 && before <= 2;  // taken before the update's step change
        if (u >= 11) {
            EXPECT_EQ(broker().getInt(enName("Race/Car0/AutoDriveMode")), driven ? 2 : 0) << u;
            EXPECT_EQ(broker().getBool(enName("Race/Car0/PauseClock")), driven) << u;
        }
        // 50 ticks into the count is step 1. A standing start has set this key since step 0; a
        // rolling one leaves it until GO!.
        if (u == 11 + 150 + 50) {
            EXPECT_FALSE(broker().getBool(enName("Replay/ReallyStartReplay"))) << "not before GO!";
        }
    }
    EXPECT_EQ(firstCount, 11 + 150) << "150 further updates of hold";
    EXPECT_GE(c->step(), 3);
    EXPECT_TRUE(broker().getBool(enName("Replay/ReallyStartReplay")));
}

TEST_F(gaRaceStartCountdownAITest, NoHumanPlayersStillCountsInViewZeroAndReleasesTheCars) {
    // Four computer cars loaded without the front end: "Race/NumPlayers" 0 outside attract mode.
    gaRaceStartCountdownAI* c = begin(4, 0);
    EXPECT_EQ(c->players(), 1);
    EXPECT_FALSE(broker().getBool(enName("Race/StartCameraState1"))) << "only view 0 exists";
    race().setStartCameraState(0, false);  // as the start camera does at its end
    for (int u = 0; u < 11; ++u) tick();
    std::vector<int> firstShown;
    int released = -1;
    // 110 ticks reach past the release at 103 but end before step 4 at 136, so each change of step
    // seen here has a text to look for.
    for (int t = 0; t < 110; ++t) {
        const int before = c->step();
        tick();
        if (c->step() != before) {
            firstShown.push_back(t);
            const std::vector<int> now = shown(*c);
            EXPECT_NE(std::find(now.begin(), now.end(), c->step()), now.end()) << "view 0's texts";
        }
        if (released < 0 && !startLock(3)) released = t;
    }
    EXPECT_EQ(firstShown, (std::vector<int>{0, 34, 68, 102}));
    EXPECT_EQ(released, 103);
    for (int car = 0; car < 4; ++car) EXPECT_FALSE(startLock(car)) << car;
}

TEST_F(gaRaceStartCountdownAITest, AnAdvertClickPausesTheGameOnce) {
    begin(1, 1);
    for (int u = 0; u < 11; ++u) tick();
    // Static because the advert state keeps the pointer after the test body ends, until TearDown
    // resets it.
    static UnfocusedOpener unfocused;
    adClientState().opener = &unfocused;
    adClientState().minimisedForClick = true;
    tick();
    EXPECT_TRUE(broker().getBool(enName("Controller/Pause")));
    EXPECT_FALSE(adClickFocusLost()) << "the mark is cleared";
    EXPECT_FALSE(adClientState().enabled) << "the adverts wait for the start camera";
}

TEST_F(gaRaceStartCountdownAITest, CarCountsPastTheTableAreCut) {
    gaRaceStartCountdownAI* c = begin(40, 1);
    (void)c;
    EXPECT_TRUE(startLock(15));
    // Asks whether the key exists, since reading a false lock would not tell a car that was left
    // out from one that was written as unlocked.
    EXPECT_FALSE(broker().exists(enName("Race/Car16/StartLock")));
}
