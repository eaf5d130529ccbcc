// The front-end flow: which screen a start opens (network entry, a race's return screen, a fresh run, a
// second start), the music, the known scene names, and the race launch two ticks after it is asked for.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enString.h"
#include "engine/core/wsNetServices.h"
#include "engine/sound/enMusicRequest.h"
#include "game/frontend/gaFrontendAI.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/frontend/gaFrontendScreens.h"
#include "game/frontend/ads/gaAdClient.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
gaFrontendData& fe() { return gaFrontendData::instance(); }
gaRaceData& race() { return gaRaceData::instance(); }
enSceneManager& scenes() { return enSceneManager::instance(); }

// Counts the calls of either set-up function. It is global because both are plain functions with
// no object to keep a count in, and SetUp puts it back to zero.
int g_setups = 0;
// A race set-up that succeeds. Returning true lets the launch go ahead. The check inside runs at
// the moment of the call and so pins an order that could not be seen afterwards: the request flag
// is dropped first.
bool countSetup() {
    ++g_setups;
    EXPECT_FALSE(fe().getOutputRaceData()) << "the request is taken before the race is described";
    return true;
}

// An online service under the test's control. An invitation's age is now minus stamp, so moving
// now alone makes it older. The active flag is independent of whether an invitation is pending.
struct Invites : wsOnlineService {
    bool give = true, active = false;
    int64_t stamp = 0, now = 0;
    bool pendingInvite(wsOnlineInvite& out) override {
        out.timeStamp = stamp;
        return give;
    }
    int64_t currentTime() override { return now; }
    bool inviteActive() override { return active; }
};

// The front end works through shared instances, so the fixture clears them on both sides of a
// test. Frontend and race data are not among them: a test that needs a certain exit type or return
// screen has to set it.
class FrontendFlowTest : public ::testing::Test {
protected:
    // Some tests also call this by hand for every row, so it has to work from any state. The
    // entities go first, because removing a running front end ends its run and changes shared
    // state.
    void SetUp() override {
        enEggManager::instance().clear();
        broker().clear();
        frontendMouse() = gaFrontendMouseState();
        enResourceGroupStack::instance().clear();
        gaFrontendAI::launchCounter() = 0;
        gaFrontendAI::setRaceSetup(nullptr);
        enMusicRequest::instance() = enMusicRequest();
        scenes().listNames.clear();
        // A null scene name means that nothing was requested, which lets a test tell a new request
        // from silence.
        scenes().requestedScene = enName();
        g_setups = 0;
    }
    void TearDown() override {
        gaFrontendAI::setRaceSetup(nullptr);
        gaFrontendAI::launchCounter() = 0;
        frontendMouse() = gaFrontendMouseState();
        enEggManager::instance().clear();
        enResourceGroupStack::instance().clear();
        broker().clear();
    }
    /// The "Frontend" entity with its behaviour, started as a scene's hatch starts it.
    gaFrontendAI* startFrontend() {
        egg = new enEgg();
        egg->setName(enName("Frontend"));
        auto* ai = new gaFrontendAI();
        // Attaching the behaviour is what starts it: the tests read the requested scene straight
        // afterwards, without an update.
        egg->setBehaviour(0, ai);
        return ai;
    }
    // A null name and a name without text both read as "", so "no scene requested" can be compared
    // like any other result.
    static std::string requested() {
        const char* t = scenes().requestedScene.text();
        return scenes().requestedScene.isNull() || !t ? "" : t;
    }
    enEgg* egg = nullptr;
};
}  // namespace

TEST_F(FrontendFlowTest, StartOpensTheScreenTheStateAsksFor) {
    // A network entry is considered first, then the return screen, then the intro. Return ids that
    // are out of range or have no scene end on the main menu. Both ways into the intro go without
    // music, but only the return to it has a cursor.
    const struct {
        const char* what;
        int32_t exitType, returnScreen;
        const char* screen;
        bool music, cursor;
    } rows[] = {
        {"a fresh run opens the intro", 0, 0, "FrontendScreens/IntroMovie", false, false},
        {"a race's return screen", 2, 7, "FrontendScreens/TrackSelect", true, true},
        {"a return to the intro starts no music", 2, 53, "FrontendScreens/IntroMovie", false, true},
        {"a return screen outside the table", 2, 70, "FrontendScreens/MainMenu", true, true},
        {"a negative return screen", 2, -4, "FrontendScreens/MainMenu", true, true},
        {"a return screen without a scene", 2, 16, "FrontendScreens/MainMenu", true, true},
        {"a network race to enter wins over a return screen", 4, 9, "FrontendScreens/Loading", false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        race().setExitType(r.exitType);
        fe().setReturnScreen(r.returnScreen);
        // These two and the flag below start out set, so finding them cleared afterwards shows
        // that the start used them up.
        fe().setReturnScreenQuit(3);
        fe().setReturnScreenRaceComplete(4);
        fe().setOutputRaceData(true);
        broker().setFloat(enName("Sound/Music/Volume"), 0.8f);
        // Starting from kPlaying keeps the three outcomes apart: kStart for new music, kStop for
        // the intro, and an unchanged kPlaying for a network entry.
        enMusicRequest::instance().command = enMusicRequest::kPlaying;
        enMusicRequest::instance().resettable = 0;
        startFrontend();
        EXPECT_EQ(requested(), r.screen);
        EXPECT_TRUE(fe().getActive());
        EXPECT_TRUE(fe().getRunning());
        EXPECT_FALSE(fe().getOutputRaceData());
        EXPECT_EQ(broker().getInt(enName("UI/Control")), 0);
        EXPECT_FALSE(broker().getBool(enName("Controller/ForceFeedback/Enabled")));
        EXPECT_EQ(broker().value(enName("Controller/ForceFeedback/Enabled")).scope(), 0);
        const enMusicRequest& music = enMusicRequest::instance();
        EXPECT_EQ(music.resettable, 1);
        if (r.music) {
            EXPECT_EQ(music.command, enMusicRequest::kStart);
            EXPECT_EQ(music.track, enName("Music/Frontend"));
            EXPECT_FLOAT_EQ(music.volume, 0.8f);
            EXPECT_FLOAT_EQ(music.fadeInRate, 1.0f);
            EXPECT_FLOAT_EQ(music.fadeOutRate, 0.75f);
        } else {
            EXPECT_EQ(music.command, r.exitType == 4 ? enMusicRequest::kPlaying : enMusicRequest::kStop)
                << "a network entry keeps its music playing";
        }
        EXPECT_EQ(enEggManager::instance().findByName(enName("MouseEntity")) != nullptr, r.cursor);
        // Only rows that really used a return screen are checked here. A network entry passes its
        // stored return screen by.
        if (r.returnScreen != 0 && r.exitType != 4) {
            EXPECT_EQ(fe().getReturnScreen(), 0);
            EXPECT_EQ(fe().getReturnScreenQuit(), 0);
            EXPECT_EQ(fe().getReturnScreenRaceComplete(), 0);
        }
    }
}

TEST_F(FrontendFlowTest, KnowsEveryScreenSceneInIdOrder) {
    startFrontend();
    // Asserted, not merely expected, because the loop below indexes the list up to 58.
    ASSERT_EQ(scenes().listNames.size(), 59u);
    for (int32_t id = 0; id < 59; ++id) EXPECT_EQ(scenes().listNames[size_t(id)], screenSceneName(id)) << id;
}

TEST_F(FrontendFlowTest, AFreshRunEntersTheFrontendAdvertZoneAndASecondStartKeepsTheScreen) {
    // The advert state is not part of SetUp, so the count of zone changes has to be started here.
    resetAdClient();  // a fresh run: no zone entered yet
    startFrontend();
    EXPECT_EQ(adClientState().zone, "Frontend");
    EXPECT_EQ(adClientState().zoneChanges, 1) << "leaving no zone changes nothing; entering the front end's does";
    // Cleared so that a scene requested by the second start would show.
    scenes().requestedScene = enName();
    startFrontend();  // a second "frontend" while running
    EXPECT_EQ(requested(), "") << "the current screen stays";
    EXPECT_TRUE(fe().getRunning());
    EXPECT_TRUE(fe().getActive());
    // Removing the entities ends the behaviours, and that is what resets the running flag. Without
    // it a later start would count as a second one and keep its screen.
    enEggManager::instance().clear();
    EXPECT_FALSE(fe().getRunning()) << "the behaviour's end ends the run";
}

// Pending and active are separate conditions. At age 0 the invitation is pending and at 901 it is
// not; the main menu then opens on the active flag alone.
TEST_F(FrontendFlowTest, AnOnlineInvitationOpensTheMainMenu) {
    Invites invites;
    wsNetServices::instance().onlineService = &invites;
    EXPECT_TRUE(isOnlineInvitePending());
    invites.now = 901;
    EXPECT_FALSE(isOnlineInvitePending()) << "an invitation older than 900 is dropped";
    invites.active = true;
    startFrontend();
    EXPECT_EQ(requested(), "FrontendScreens/MainMenu");
    EXPECT_EQ(enMusicRequest::instance().track, enName("Music/Frontend"));
    // The service is a local object and the shared pointer would outlive it, so it is taken out
    // before the test ends.
    wsNetServices::instance().onlineService = nullptr;
    EXPECT_FALSE(isOnlineInvitePending()) << "no service, no invitation";
}

// A race set-up that fails. It still counts its call, so a test can tell a refused launch from one
// that was never tried.
bool refuseSetup() {
    ++g_setups;
    return false;
}

// Exit type 3 together with the output flag asks for a race. When the set-up refuses, the request
// is still used up, no resource group is pushed and the launch counter stays at 0, so nothing is
// left half started.
TEST_F(FrontendFlowTest, ARaceThatCannotLaunchKeepsTheFrontEndOnTheMainMenu) {
    gaFrontendAI::setRaceSetup(refuseSetup);
    gaFrontendAI* ai = startFrontend();
    race().setRaceName(enString("Race/no_such_track"));
    race().setExitType(3);
    fe().setOutputRaceData(true);
    scenes().requestedScene = enName();
    ai->update(egg);
    EXPECT_EQ(g_setups, 1);
    EXPECT_FALSE(fe().getOutputRaceData()) << "asked once";
    EXPECT_TRUE(fe().getRunning());
    EXPECT_EQ(requested(), "FrontendScreens/MainMenu");
    EXPECT_TRUE(enResourceGroupStack::instance().groups().empty());
    EXPECT_EQ(gaFrontendAI::launchCounter(), 0);
    scenes().requestedScene = enName();
    // Three more updates outlast the two-tick delay, so a launch that was still counting down
    // would show itself here.
    for (int i = 0; i < 3; ++i) ai->update(egg);
    EXPECT_EQ(requested(), "") << "no race scene follows";
}

// The first update runs the set-up, pushes the "race" group and stops the front end; the second
// only waits; the third requests the scene. The advert zone is the part after the last slash, so
// "A/B/desert_2" gives "desert_2", while a name without a slash leaves the zone as it was.
TEST_F(FrontendFlowTest, TheRaceSceneLoadsTwoTicksAfterTheLaunch) {
    const struct {
        const char* raceName;
        const char* zone;  // null: the zone stays
    } rows[] = {{"Race/track_1", "track_1"}, {"samplerace", nullptr}, {"A/B/desert_2", "desert_2"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.raceName);
        SetUp();
        gaFrontendAI::setRaceSetup(countSetup);
        gaFrontendAI* ai = startFrontend();
        // SetUp does not touch the advert zone, and the row before may have left "track_1" there.
        // It is put back so that the row without a slash has a known zone to keep.
        enterAdZone("Frontend");
        race().setRaceName(enString(r.raceName));
        race().setExitType(3);
        fe().setOutputRaceData(true);
        // The start has already requested a screen. It is cleared so that the empty reads below
        // speak for the launch alone.
        scenes().requestedScene = enName();
        ai->update(egg);
        EXPECT_EQ(g_setups, 1);
        EXPECT_FALSE(fe().getOutputRaceData());
        EXPECT_FALSE(fe().getRunning());
        EXPECT_TRUE(broker().getBool(enName("Frontend/Network/LoadDataReady")));
        EXPECT_EQ(race().getExitType(), 0);
        ASSERT_EQ(enResourceGroupStack::instance().groups().size(), 1u);
        EXPECT_EQ(enResourceGroupStack::instance().groups()[0], enName("race"));
        EXPECT_EQ(requested(), "");
        ai->update(egg);
        EXPECT_EQ(requested(), "") << "one tick later";
        ai->update(egg);
        EXPECT_EQ(requested(), r.raceName) << "two ticks later";
        EXPECT_EQ(adClientState().zone, r.zone ? r.zone : "Frontend");
        scenes().requestedScene = enName();
        // The updates go on well past the launch to show that neither the scene request nor the
        // set-up is repeated.
        for (int i = 0; i < 5; ++i) ai->update(egg);
        EXPECT_EQ(requested(), "") << "loaded once";
        EXPECT_EQ(g_setups, 1);
    }
}
