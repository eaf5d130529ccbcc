// End to end: the front end in process on data/ (the null graphics device, sound into a capture device, the
// scripted keyboard, the movies decoded): the intro's stages and its fade to the main menu, a quick race
// chosen through the track and car screens and launched through the loading screen, the pause menu's quit
// back through "LoadingFromGame", the title's attract race and its way back, a fresh quick race of one lap
// to its end with its results over the race (Continue, Retry and Back), the reward chain of trophies, upgrade
// levels and unlock texts, and Quit saving the options in the player's folder; then the executable under a
// key script.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enPathManager.h"
#include "engine/data/enSceneListener.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsMoviePlayer.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenIntroMovieAI.h"
#include "game/frontend/gaFEScreenMainMenuAI.h"
#include "game/frontend/gaFrontendScreens.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaProgress.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTables.h"
#include "platform/audio/capture/sndCaptureDevice.h"
#include "platform/audio/sndDeviceFactory.h"
#include "platform/gfx/null/gfxNullDevice.h"
#include "platform/input/inpKeyCodes.h"
#include "tests/support/gameProcess.h"
#include "tests/support/sceneLoadLog.h"
#include "tests/support/sceneRig.h"
#include "tests/support/tempFolder.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
gaRaceData& race() { return gaRaceData::instance(); }
gaFrontendData& fe() { return gaFrontendData::instance(); }

using sfTest::lowered;


/// Every file below data/ with its size and time stamp.
std::map<std::string, std::filesystem::file_time_type> dataStamps() {
    std::map<std::string, std::filesystem::file_time_type> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(SF_SOURCE_DIR) + "/data"))
        if (e.is_regular_file()) out[e.path().string()] = e.last_write_time();
    return out;
}

std::shared_ptr<sndCaptureDevice>& capture() {
    static std::shared_ptr<sndCaptureDevice> device;
    return device;
}

class FrontendRun : public ::testing::Test {
protected:
    static constexpr int kReturn = INP_KEY_RETURN, kEscape = INP_KEY_ESCAPE, kUp = INP_KEY_UP, kDown = INP_KEY_DOWN,
                         kRight = INP_KEY_RIGHT, kLeft = INP_KEY_LEFT;

    void SetUp() override {
        before = dataStamps();
        gaFEScreenIntroMovieAI::endedThisRun() = false;  // each test is a fresh run of the game
        gaFEScreenMainMenuAI::resetRun();
        log.tick = &tick;
        capture() = std::make_shared<sndCaptureDevice>();
        capture()->setFramesPerUpdate(1470);  // one tick of sound a tick
        sndSetDeviceFactory([]() -> std::shared_ptr<sndDevice> { return capture(); });
        rig.device = []() -> gfxSystem* { return new gfxNullSystem(); };
        rig.ready = [] { return true; };
        rig.maxTicks = 1;
        rig.afterTick = [this] {
            wsDsDevice::instance().update();
            wsMoviePlayer::instance().update();
            // The flow's launch lets the front end's Running go (ticks numbered as the scene log numbers them).
            if (launchTick < 0 && log.loadedAt("FrontendScreens/Loading") >= 0 && !fe().getRunning()) launchTick = tick;
            ++tick;
        };
    }
    void TearDown() override {
        wsDsDevice::instance().shutdown();
        rig.unload();
        wsMoviePlayer::instance().release();
        sndSetDeviceFactory(nullptr);
        capture().reset();
        EXPECT_TRUE(dataStamps() == before) << "playing writes nothing into data/";
    }
    /// Starts the game on "frontend"; `beforeStart` runs after the Game profile, before the scene hatches.
    void start(const std::function<void()>& beforeStart = {}) {
        ASSERT_TRUE(rig.load([&] {
            // The player's folder, as the program sets it from the platform's at start.
            enPathManager::instance().setUserFolder(home.at("Sornfury") + "/");
            wsDsDevice::instance().start(0);
            if (beforeStart) beforeStart();
        }));
    }
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) rig.tick();
    }
    /// Ticks until the condition holds, at most `limit` ticks; whether it held.
    bool runUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            rig.tick();
        }
        return done();
    }
    bool waitForScene(const std::string& scene, int limit, int from = 0) {
        return runUntil([&] { return log.loadedAt(scene, from) >= 0; }, limit);
    }
    /// A key held for two ticks, then eight more ticks for the screen to answer.
    void press(int key) {
        rig.input.setKey(key, true);
        run(2);
        rig.input.setKey(key, false);
        run(8);
    }
    static gaFEScreenIntroMovieAI* intro() {
        enEgg* e = sfSceneRig::entity("IntroMovie");
        return e && !e->isDead() ? static_cast<gaFEScreenIntroMovieAI*>(e->behaviour(0)) : nullptr;
    }
    /// Through the intro with Return at the publisher's sting, to the main menu.
    void toMainMenu() {
        ASSERT_TRUE(runUntil([] { return intro() && intro()->stage() == gaFEScreenIntroMovieAI::kPublisher; }, 600));
        press(kReturn);
        ASSERT_TRUE(waitForScene("FrontendScreens/MainMenu", 200));
        run(5);
    }
    /// From the main menu: QuickRace, the track screen's Next, and on the car screen a colour step and the
    /// next car, then Race; answers the tick the loading screen came in.
    int chooseQuickRace(bool stepCarAndColour) {
        press(kReturn);  // QuickRace is the main menu's first row
        EXPECT_GE(log.loadedAt("FrontendScreens/TrackSelect"), 0);
        press(kReturn);  // Next
        EXPECT_GE(log.loadedAt("FrontendScreens/CarSelect"), 0);
        if (stepCarAndColour) {
            press(kUp);     // the colour row
            press(kRight);  // the next colour
            press(kUp);     // the previous-car arrow
            press(kRight);  // across to the next-car arrow
            press(kRight);  // the next car
            press(kDown);
            press(kDown);  // back to Race
        }
        const int from = tick;
        press(kReturn);  // Race
        EXPECT_TRUE(waitForScene("FrontendScreens/Loading", 20, from));
        return log.loadedAt("FrontendScreens/Loading", from);
    }

    std::map<std::string, std::filesystem::file_time_type> before;
    sfTest::TempFolder home;
    int tick = 0;
    int launchTick = -1;
    sfTest::SceneLoadLog log;
    sfSceneRig rig{"frontend"};
};
}  // namespace

TEST_F(FrontendRun, TheIntroRunsItsStagesAndReturnAtTheFirstStingFadesToTheMainMenu) {
    start();
    ASSERT_GE(log.loadedAt("frontend"), 0);
    ASSERT_GE(log.loadedAt("FrontendScreens/IntroMovie"), 0) << "a fresh run opens screen 53";
    ASSERT_NE(intro(), nullptr);
    // The title and the notice fade in and out on their clocks, then each sting plays with its bank and
    // turns the view's flags on.
    std::vector<std::pair<int, int>> stages;  // (stage, tick it began)
    bool flagsInSting = false;
    std::string stingBanks[2];  // the sound manager's bank as each sting ends
    size_t playsBeforeMovie = 0;
    auto plays = [] {
        const auto& calls = capture()->calls();
        return size_t(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.find(" play") != std::string::npos; }));
    };
    const bool ended = runUntil(
        [&] {
            gaFEScreenIntroMovieAI* i = intro();
            if (!i) return log.loadedAt("FrontendScreens/MainMenu") >= 0;
            if (stages.empty() || stages.back().first != i->stage()) {
                stages.push_back({i->stage(), tick});
                if (i->stage() == gaFEScreenIntroMovieAI::kIntro) playsBeforeMovie = plays();
            }
            if (i->stage() == gaFEScreenIntroMovieAI::kPublisher || i->stage() == gaFEScreenIntroMovieAI::kDeveloper) {
                const std::vector<enName>& banks = enSoundManager::instance().banks;
                stingBanks[i->stage() - gaFEScreenIntroMovieAI::kPublisher] =
                    banks.size() == 1 && banks[0].text() ? lowered(banks[0].text()) : "";
            }
            if (i->stage() == gaFEScreenIntroMovieAI::kPublisher && tick > stages.back().second + 20) {
                const enEnvironment* env = enGraphicsHooks::instance().draw->environment();
                flagsInSting = flagsInSting || (env && env->carried4[0] != 0);
            }
            return false;
        },
        3000);
    ASSERT_TRUE(ended) << "the intro ends in the main menu";
    ASSERT_GE(stages.size(), 5u);
    for (int s = 0; s < 5; ++s) EXPECT_EQ(stages[size_t(s)].first, s) << "stage " << s << " in order";
    EXPECT_GE(stages[1].second - stages[0].second, gaFEScreenIntroMovieAI::kTitleTicks);
    EXPECT_GE(stages[2].second - stages[1].second, gaFEScreenIntroMovieAI::kNoticeTicks);
    EXPECT_TRUE(flagsInSting) << "the sting's view flags";
    EXPECT_EQ(stingBanks[0], "publisher") << "each sting with its own bank";
    EXPECT_EQ(stingBanks[1], "developer");
    EXPECT_GT(plays(), playsBeforeMovie) << "the intro movie's sound plays into the capture device";
}

TEST_F(FrontendRun, ReturnDuringThePublishersStingFadesStraightToTheMainMenu) {
    start();
    ASSERT_TRUE(runUntil([] { return intro() && intro()->stage() == gaFEScreenIntroMovieAI::kPublisher; }, 600));
    press(kReturn);
    int lastStage = -1;
    bool faded = false;
    ASSERT_TRUE(runUntil(
        [&] {
            if (gaFEScreenIntroMovieAI* i = intro()) lastStage = i->stage(), faded = faded || i->fadingOut();
            return log.loadedAt("FrontendScreens/MainMenu") >= 0;
        },
        200));
    EXPECT_EQ(lastStage, gaFEScreenIntroMovieAI::kPublisher) << "neither the second sting nor the movie";
    EXPECT_TRUE(faded);
    run(5);
    EXPECT_EQ(intro(), nullptr);
    EXPECT_EQ(fe().getMode(), 0);
    EXPECT_TRUE(fe().getRunning());
}

TEST_F(FrontendRun, AQuickRaceThroughTheTrackAndCarScreensThenThePauseMenusQuitBackToTheTrackScreen) {
    start();
    toMainMenu();
    const int loading = chooseQuickRace(true);
    ASSERT_GE(loading, 0);
    ASSERT_TRUE(waitForScene("Race/track_1", 40, loading));
    // The loading screen's ninth tick asks for the launch, which the flow takes on that tick or the next
    // (its entity ticks first); the race scene comes in two ticks after the launch.
    ASSERT_GE(launchTick, 0);
    EXPECT_GE(launchTick - loading, 9);
    EXPECT_LE(launchTick - loading, 10);
    EXPECT_EQ(log.loadedAt("Race/track_1", loading) - launchTick, 2);
    enString car;
    race().getCarName(0, car);
    EXPECT_STRNE(car.c_str(), "Junior") << "the next car was chosen";
    EXPECT_GE(gaFrontendTables::instance().carIndexByName(car.c_str()), 0);
    EXPECT_EQ(race().getCarColour(0), 1) << "the chosen colour";
    const int opponents = race().getNumRacers() - 1;
    EXPECT_GE(opponents, 1);
    EXPECT_LE(opponents, 3);
    EXPECT_EQ(fe().getReturnScreenQuit(), 7);
    EXPECT_EQ(fe().getReturnScreenRaceComplete(), 9);
    EXPECT_EQ(fe().getReturnScreenReplay(), 17);
    EXPECT_EQ(race().getNumLaps(), 1) << "a fresh quick race: one lap";
    run(30);
    enEgg* car0 = sfSceneRig::entity("Car0");
    ASSERT_NE(car0, nullptr);
    EXPECT_EQ(lowered(car0->part3d()->model().getName()), "vehicles/" + lowered(car.c_str()) + "/car");

    // Escape pauses; the menu's third bar quits, and YES confirms.
    press(kEscape);
    press(kDown);
    press(kDown);
    press(kReturn);
    const int quitAt = tick;
    press(kDown);  // from NO to YES
    press(kReturn);
    ASSERT_TRUE(waitForScene("FrontendScreens/LoadingFromGame", 300, quitAt));
    ASSERT_TRUE(waitForScene("FrontendScreens/TrackSelect", 300, log.loadedAt("FrontendScreens/LoadingFromGame", quitAt)));
    run(10);
    const int back = tick;
    press(kEscape);
    EXPECT_TRUE(waitForScene("FrontendScreens/MainMenu", 30, back)) << "Back from the track screen";
}

TEST_F(FrontendRun, AFreshRunsQuickRaceHasOneLapAndEnds) {
    start();
    toMainMenu();
    const int loading = chooseQuickRace(false);
    ASSERT_TRUE(waitForScene("Race/track_1", 40, loading));
    EXPECT_EQ(race().getNumLaps(), 1);
    // The computer drives car 0 from the start, so the lap is done in good time.
    const bool finished = runUntil(
        [&] {
            broker().setInt(enName("Race/Car0/AutoDriveMode"), 1);
            return broker().getBool(enName("Race/Car0/Finished"));
        },
        6000);
    EXPECT_TRUE(finished) << "car 0 finishes its one lap";
    EXPECT_EQ(broker().getInt(enName("Race/Car0/CurrentLap")), 1);
    // The race is over: complete, the pause menu barred, the results asked for (their screens come later).
    run(5);
    EXPECT_EQ(race().getExitType(), 2) << "the race ends as complete";
}

TEST_F(FrontendRun, TheTitlesIdleTicksStartTheAttractRaceWhichComesBackOnItsClock) {
    start([] {
        fe().setReturnScreen(1);  // back from a race to the title screen
        broker().setInt(enName("Race/AttractTime"), 90);
        broker().setScope(enName("Race/AttractTime"), 0);
    });
    ASSERT_TRUE(waitForScene("FrontendScreens/TitleScreen", 5));
    const int title = log.loadedAt("FrontendScreens/TitleScreen");
    ASSERT_TRUE(waitForScene("Race/truck-stop_cf1", 1000, title));
    EXPECT_GE(log.loadedAt("Race/truck-stop_cf1") - title, 900) << "900 idle ticks";
    EXPECT_EQ(fe().getMode(), 12);
    run(3);
    EXPECT_EQ(race().getTotalNumCars(), 4);
    EXPECT_EQ(race().getNumPlayers(), 0);
    for (int car = 0; car < 4; ++car) EXPECT_EQ(race().getCarPlayerType(car), 2) << "computer car " << car;
    const int raceAt = log.loadedAt("Race/truck-stop_cf1");
    ASSERT_TRUE(waitForScene("frontend", 200, raceAt + 1));
    EXPECT_NEAR(log.loadedAt("frontend", raceAt + 1) - raceAt, 90, 5) << "back on \"Race/AttractTime\"";
}

TEST_F(FrontendRun, QuitSavesTheOptionsInThePlayersFolderAndLeavesDataAlone) {
    start();
    toMainMenu();
    for (int i = 0; i < 4; ++i) press(kDown);  // past the two disabled rows to Quit
    press(kReturn);
    run(5);
    EXPECT_TRUE(broker().getBool(enName("Game/Quit")));
    EXPECT_TRUE(std::filesystem::exists(home.at("Sornfury/config/options.xml")))
        << "the options profile is saved in the player's folder";
}

namespace {
/// The car keys of the race in finishing order (position 1 first), as the results table should list them.
std::vector<std::string> carsByPosition() {
    std::vector<std::pair<int, std::string>> cars;
    for (int car = 0; car < race().getNumCars(); ++car) {
        enString key;
        race().getCarName(car, key);
        cars.push_back({race().getCarPosition(car), key.c_str()});
    }
    std::stable_sort(cars.begin(), cars.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (const auto& [position, key] : cars)
        if (position > 0) out.push_back(key);
    return out;
}
std::vector<std::string> listed(const char* key) {
    std::vector<std::string> out;
    if (const enStringList* list = broker().getStringList(enName(key)))
        for (const enString& s : *list) out.emplace_back(s.c_str());
    return out;
}
std::vector<std::string> raceCars() {
    std::vector<std::string> out;
    for (int car = 0; car < race().getNumCars(); ++car) {
        enString key;
        race().getCarName(car, key);
        out.emplace_back(key.c_str());
    }
    return out;
}
}  // namespace

/// A quick race run to its finish by the computer drivers (car 0 on auto drive) until the results come in over
/// the race, then the results screen's first ticks; the test ends when either does not come.
#define SF_RACE_TO_RESULTS(from)                                                                                      \
    ASSERT_TRUE(waitForScene("Race/track_1", 40, from));                                                             \
    ASSERT_TRUE(runUntil(                                                                                             \
        [&] {                                                                                                         \
            broker().setInt(enName("Race/Car0/AutoDriveMode"), 1);                                                    \
            return log.loadedAt("FrontendScreens/DynamicRaceResults", from) >= 0;                                     \
        },                                                                                                            \
        6000));                                                                                                       \
    run(10)

TEST_F(FrontendRun, AFinishedQuickRaceListsItsCarsInOrderAndContinueReachesTheTrackScreen) {
    start();
    toMainMenu();
    const int loading = chooseQuickRace(false);
    SF_RACE_TO_RESULTS(loading);
    EXPECT_EQ(fe().getRunning(), false) << "the results open over the race";
    EXPECT_EQ(listed("Frontend/DynamicRaceResults/CarList"), carsByPosition()) << "the table in finishing order";
    EXPECT_EQ(listed("Frontend/DynamicRaceResults/NameList").size(), carsByPosition().size());
    EXPECT_EQ(listed("Frontend/DynamicRaceResults/PositionList").front(), "1");
    const int at = tick;
    rig.input.setKey(kReturn, true);  // Continue is highlighted
    run(2);
    EXPECT_EQ(race().getExitType(), 2) << "left as a complete race, not as a quit";
    EXPECT_EQ(fe().getReturnScreenRaceComplete(), 7);
    rig.input.setKey(kReturn, false);
    ASSERT_TRUE(waitForScene("FrontendScreens/LoadingFromGame", 100, at));
    EXPECT_TRUE(waitForScene("FrontendScreens/TrackSelect", 300, at)) << "Continue after a quick race: the track screen";
}

TEST_F(FrontendRun, RetryRacesTheSameCarsAgainAndBackThenLeavesForTheMainMenu) {
    start();
    toMainMenu();
    const int loading = chooseQuickRace(false);
    SF_RACE_TO_RESULTS(loading);
    const std::vector<std::string> cars = raceCars();
    const int at = tick;
    EXPECT_EQ(enUIState::instance().active(), 2) << "Continue is highlighted";
    press(kLeft);  // to Retry
    EXPECT_EQ(enUIState::instance().active(), 1) << "Retry is highlighted";
    press(kReturn);
    ASSERT_TRUE(waitForScene("FrontendScreens/LoadingFromGame", 100, at));
    ASSERT_TRUE(waitForScene("FrontendScreens/Loading", 300, at)) << "the loading screen relaunches the race";
    const int again = log.loadedAt("FrontendScreens/Loading", at);
    EXPECT_LT(log.loadedAt("FrontendScreens/TrackSelect", at), 0);
    SF_RACE_TO_RESULTS(again);
    EXPECT_EQ(raceCars(), cars) << "the same cars";
    const int back = tick;
    press(kEscape);
    ASSERT_TRUE(waitForScene("FrontendScreens/LoadingFromGame", 100, back));
    EXPECT_TRUE(waitForScene("FrontendScreens/MainMenu", 300, back)) << "Back after a quick race: the main menu";
}

TEST_F(FrontendRun, TheUnlockScreenLeadsThroughTwoTrophiesTwoLevelsAndTheUnlockTexts) {
    start();
    toMainMenu();
    gaProgress& progress = gaProgress::instance();
    progress.setTrophyJustWon(9, true);
    progress.setTrophyJustWon(3, true);
    fe().setUnlockShowTrophy(true);
    fe().setUnlockShowUpgrade(true);
    fe().setLevelUpgraded(2);
    race().setCarName(0, enString("C2/Sidewinder"));
    broker().setInt(enName("Upgrades/Sidewinder/UpgradeLevel"), 3);
    broker().setInt(enName("Upgrades/Sidewinder/NextLevel"), 4);
    fe().setUnlockMode(1);
    fe().setUnlockCarEra(2);
    broker().setInt(enName("Frontend/Unlock/ReturnScreen"), 5);
    const int from = tick;
    gaFrontendScreens::loadScreen(30, false, true, true);
    ASSERT_TRUE(waitForScene("FrontendScreens/Trophy", 30, from)) << "the unlock screen sends the trophies first";
    std::vector<int> trophies, levels;
    int pressed = tick;
    for (int visit = 0; visit < 2; ++visit) {
        run(5);
        trophies.push_back(broker().getInt(enName("Frontend/Trophy/TrophyWon")));
        pressed = tick;
        press(kReturn);
        ASSERT_TRUE(waitForScene("FrontendScreens/Trophy", 30, pressed + 1));
    }
    ASSERT_TRUE(waitForScene("FrontendScreens/UpgradeInfo", 40, pressed)) << "no trophy left: on to the upgrades";
    for (int visit = 0; visit < 2; ++visit) {
        run(5);
        const std::string congrats = broker().getString(enName("Frontend/UpgradeInfo/CongratsText"))->c_str();
        levels.push_back(congrats.empty() ? 0 : congrats.back() - '0');
        const int at = tick;
        press(kReturn);
        ASSERT_TRUE(waitForScene(visit == 0 ? "FrontendScreens/UpgradeInfo" : "FrontendScreens/Unlock", 30, at + 1));
    }
    run(5);
    EXPECT_EQ(trophies, (std::vector<int>{3, 9})) << "lowest first";
    EXPECT_EQ(levels, (std::vector<int>{2, 3})) << "lowest level first";
    EXPECT_EQ(fe().getLevelUpgraded(), 0);
    EXPECT_STREQ(broker().getString(enName("Frontend/Unlock/ModeText"))->c_str(), "ARCADE PRO MODE UNLOCKED");
    EXPECT_STREQ(broker().getString(enName("Frontend/Unlock/CarEraText"))->c_str(), "NEW CARS UNLOCKED: ERA C2");
    const int at = tick;
    press(kReturn);
    EXPECT_TRUE(waitForScene("FrontendScreens/MainMenu", 30, at)) << "the unlock return screen";
}

TEST(FrontendExecutable, AKeyScriptPlaysFromTheFrontEndIntoARaceHeadlessAndSigtermEndsIt) {
    sfTest::TempFolder folder;
    // Return through the intro's first sting, then QuickRace, Next and Race.
    ASSERT_TRUE(folder.write("keys.txt", "# intro, QuickRace, Next, Race\n"
                                         "300 RETURN\n302\n"
                                         "560 RETURN\n562\n"
                                         "600 RETURN\n602\n"
                                         "640 RETURN\n642\n"));
    sfTest::GameProcess game({"-nosound"}, {{"SF_INPUT", "script:" + folder.at("keys.txt")}});
    ASSERT_TRUE(game.started());
    // The loaded files' lines name them in lower case, as lookups ignore case.
    for (const char* scene : {"scenes\\frontend.xml] has been loaded", "scenes\\frontendscreens\\mainmenu.xml] has been loaded",
                              "scenes\\race\\track_1.xml] has been loaded",
                              // The race's HUD groups for one player, in the fresh settings' mph.
                              "scenes\\race\\racecommon.xml] has been loaded", "scenes\\hud\\hudcommon.xml] has been loaded",
                              "scenes\\hud\\hud_mph.xml] has been loaded"})
        EXPECT_TRUE(game.waitForOutput(scene, 120)) << scene << "\n" << game.output();
    EXPECT_TRUE(game.running());
    const int status = game.stop(SIGTERM);
    const std::string out = game.output();
    EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_FALSE(sfTest::hasErrorLine(out)) << out;
}
