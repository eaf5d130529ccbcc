// The game controller: the pause input opens the menu in a race and leaves attract races and replays,
// the skip key, the chat key, the restart's exit type, and the quit of a race run without the front end.
#include <gtest/gtest.h>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enSceneManager.h"
#include "game/control/gaKeyboardFlagsInput.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaGameController.h"
#include "game/race/gaRaceData.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
// A key that was never written reads as false, so the tables below can expect false without
// setting it first.
bool key(const char* k) { return broker().getBool(enName(k)); }

// The controller works through shared singletons: the egg manager ticks it, the broker carries its
// keys and the scene manager receives its request. The fixture puts all three back to a known
// state.
class gaGameControllerTest : public ::testing::Test {
protected:
    // The table tests also call this by hand at the start of each row, so anything a row can leave
    // behind has to be reset here.
    void SetUp() override {
        enEggManager::instance().clear();
        broker().clear();
        // Clearing the eggs and the broker does not touch the requested scene. Left over from an
        // earlier row, it would look like a new return to the front end.
        enSceneManager::instance().requestedScene = enName();
    }
    void TearDown() override {
        enEggManager::instance().clear();
        broker().clear();
    }
    // Builds an egg with a controller for one kind of race. The three flags are written first
    // because the controller acts on them as soon as it is attached.
    gaGameController* make(bool attract, bool playback, bool frontend) {
        broker().setBool(enName("Race/AttractMode"), attract);
        broker().setBool(enName("Race/PlaybackReplay"), playback);
        broker().setBool(enName("Frontend/Active"), frontend);
        egg = new enEgg();
        auto* c = new gaGameController();
        // Attaching is enough to start the controller: the replay test finds the egg dead right
        // after make, with no update in between.
        egg->setBehaviour(0, c);
        return c;
    }
    enEgg* egg = nullptr;
};
}  // namespace

TEST_F(gaGameControllerTest, InAReplayItRemovesItselfBeforeMakingItsClient) {
    // Raised before the controller exists, so a start that went on to reset the key would be
    // noticed.
    broker().setBool(enName("Controller/QuitRace"), true);
    gaGameController* c = make(false, true, true);
    EXPECT_TRUE(egg->isDead());
    EXPECT_EQ(c->input(), nullptr);
    EXPECT_TRUE(key("Controller/QuitRace")) << "nothing written";
}

TEST_F(gaGameControllerTest, KeysByKindOfRace) {
    // Both escape rows also raise skip. In a race that opens the menu and skips the start camera
    // together, while in an attract race both inputs ask for the same thing: to leave.
    const struct {
        const char* what;
        bool attract, frontend;
        uint8_t escape, skip, chat;
        bool pauseKey;
        bool menu, skipCam, chatRequest, returned, quit;
        int exitType;
    } rows[] = {
        {"escape in a race opens the menu and the race goes on", false, true, 1, 1, 0, false, true, true, false, false,
         false, 0},
        {"a pause asked for by another part opens the menu", false, true, 0, 0, 0, true, true, false, false, false,
         false, 0},
        {"space in a race skips the start camera only", false, true, 0, 1, 0, false, false, true, false, false, false,
         0},
        {"the chat key asks for chat", false, true, 0, 0, 1, false, false, false, true, false, false, 0},
        {"escape in an attract race returns to the front end", true, true, 1, 1, 0, false, false, false, false, true,
         false, 1},
        {"space in an attract race returns to the front end", true, true, 0, 1, 0, false, false, false, false, true,
         false, 1},
        {"escape in an attract race run without the front end quits", true, false, 1, 1, 0, false, false, false, false,
         false, true, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // gtest calls SetUp once per test, not per row. The last row expects exit type 0 after the
        // rows before it ended with 1, so nothing may carry over.
        SetUp();
        gaGameController* c = make(r.attract, false, r.frontend);
        ASSERT_NE(c->input(), nullptr);
        EXPECT_EQ(c->input()->kind(), 1);
        EXPECT_EQ(c->input()->index(), -1);
        // The client's fields are written directly in place of real key presses, and a single
        // update must be enough for the controller to act on them.
        c->input()->escape = r.escape;
        c->input()->skip = r.skip;
        c->input()->chat = r.chat;
        broker().setBool(enName("Controller/Pause"), r.pauseKey);
        enEggManager::instance().update();
        EXPECT_EQ(key("Race/PauseMenu/Enabled"), r.menu);
        EXPECT_EQ(key("Race/SkipStartCam"), r.skipCam);
        EXPECT_EQ(key("Network/ChatRequest"), r.chatRequest);
        // Returning to the front end has three signs: the loading scene is requested, the
        // controller is done and the exit type is 1. Without the front end there are none of
        // these, only Game/Quit.
        EXPECT_EQ(enSceneManager::instance().requestedScene == enName("FrontendScreens/LoadingFromGame"), r.returned);
        EXPECT_EQ(c->done(), r.returned);
        EXPECT_EQ(key("Game/Quit"), r.quit);
        EXPECT_EQ(gaRaceData::instance().getExitType(), r.exitType);
    }
}

TEST_F(gaGameControllerTest, LeavingReturnsOnceAndARestartKeepsItsExitType) {
    // An exit type of 0 becomes 1 on leaving, but the 4 already set by a restart must survive, or
    // the restart would be taken for a plain quit.
    const struct {
        const char* what;
        int before, after;
    } rows[] = {{"quit", 0, 1}, {"restart chosen in the pause menu", 4, 4}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        gaGameController* c = make(false, false, true);
        gaRaceData::instance().setExitType(r.before);
        broker().setBool(enName("Controller/QuitRace"), true);
        enEggManager::instance().update();
        EXPECT_EQ(gaRaceData::instance().getExitType(), r.after);
        // Wipes the first request so that a second one, made by the next update, could be seen.
        enSceneManager::instance().requestedScene = enName();
        enEggManager::instance().update();
        EXPECT_TRUE(enSceneManager::instance().requestedScene.isNull()) << "returned once";
        EXPECT_TRUE(c->done());
    }
}

TEST_F(gaGameControllerTest, WithoutTheFrontEndQuitIsRaisedOnEveryTick) {
    make(false, false, false);
    broker().setBool(enName("Controller/QuitRace"), true);
    for (int t = 0; t < 3; ++t) {
        // Lowers the key before each tick, so finding it raised proves that this very tick wrote
        // it. This differs from the return to the front end, which happens once.
        broker().setBool(enName("Game/Quit"), false);
        enEggManager::instance().update();
        EXPECT_TRUE(key("Game/Quit")) << t;
    }
}
