// End to end: the options screens in process on data/ (the null graphics device, sound into a capture
// device, the scripted keyboard): the audio options' back and apply, the game options' difficulty, the
// credits run to their end; then the executable under a key script through the options and the credits.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/data/enPathManager.h"
#include "engine/data/enSceneListener.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsMoviePlayer.h"
#include "game/frontend/gaFEScreenIntroMovieAI.h"
#include "game/frontend/gaFEScreenMainMenuAI.h"
#include "game/race/gaFrontendData.h"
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
gaFrontendData& fe() { return gaFrontendData::instance(); }

using sfTest::lowered;


std::shared_ptr<sndCaptureDevice>& capture() {
    static std::shared_ptr<sndCaptureDevice> device;
    return device;
}

class OptionsRun : public ::testing::Test {
protected:
    static constexpr int kReturn = INP_KEY_RETURN, kEscape = INP_KEY_ESCAPE, kUp = INP_KEY_UP, kDown = INP_KEY_DOWN,
                         kLeft = INP_KEY_LEFT, kRight = INP_KEY_RIGHT;

    void SetUp() override {
        gaFEScreenIntroMovieAI::endedThisRun() = true;  // straight to the main menu's own stage
        gaFEScreenMainMenuAI::resetRun();
        loads.tick = &tick;
        capture() = std::make_shared<sndCaptureDevice>();
        capture()->setFramesPerUpdate(1470);
        sndSetDeviceFactory([]() -> std::shared_ptr<sndDevice> { return capture(); });
        rig.device = []() -> gfxSystem* { return new gfxNullSystem(); };
        rig.ready = [] { return true; };
        rig.maxTicks = 1;
        rig.afterTick = [this] {
            wsDsDevice::instance().update();
            wsMoviePlayer::instance().update();
            ++tick;
        };
    }
    void TearDown() override {
        wsDsDevice::instance().shutdown();
        rig.unload();
        wsMoviePlayer::instance().release();
        sndSetDeviceFactory(nullptr);
        capture().reset();
    }
    /// The game on "frontend", back from a race to the main menu.
    void start() {
        ASSERT_TRUE(rig.load([&] {
            enPathManager::instance().setUserFolder(home.at("Sornfury") + "/");
            wsDsDevice::instance().start(0);
            fe().setReturnScreen(5);
        }));
        ASSERT_TRUE(waitFor("MainMenu", 20));
        run(5);
    }
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) rig.tick();
    }
    bool waitFor(const std::string& screen, int limit, int from = 0) {
        for (int i = 0; i < limit && loads.loadedAt("FrontendScreens/" + screen, from) < 0; ++i) rig.tick();
        return loads.loadedAt("FrontendScreens/" + screen, from) >= 0;
    }
    /// A key held for `held` ticks, then eight ticks for the screen to answer.
    void press(int key, int held = 2) {
        rig.input.setKey(key, true);
        run(held);
        rig.input.setKey(key, false);
        run(8);
    }
    /// Presses Return and waits for the screen.
    void open(const std::string& screen) {
        const int from = tick;
        press(kReturn);
        ASSERT_TRUE(waitFor(screen, 20, from)) << screen;
        run(3);
    }
    /// From the main menu to the options menu (the highlight passes the disabled Multiplayer row).
    void toOptions() {
        press(kDown);
        press(kDown);
        press(kDown);
        open("Options");
    }
    static float music() { return broker().getFloat(enName("Sound/Music/Volume")); }

    sfTest::TempFolder home;
    int tick = 0;
    sfTest::SceneLoadLog loads;
    sfSceneRig rig{"frontend"};
};
}  // namespace

TEST_F(OptionsRun, AudioBackKeepsTheVolumesAndQuitSavesThem) {
    start();
    toOptions();
    press(kDown);  // from Back round to Audio
    open("AudioOptions");
    const float before = music();
    press(kRight, 30);  // the music slider, held
    EXPECT_GT(music(), before + 0.01f) << "the music is heard at the slider's value";
    const int from = tick;
    press(kEscape);
    ASSERT_TRUE(waitFor("Options", 20, from));
    run(10);
    EXPECT_FLOAT_EQ(music(), before) << "back puts the volume back and it stays";
    EXPECT_FLOAT_EQ(enMusicRequest::instance().volume, before);
    // Back at the main menu, Quit saves the options with the volume as it was.
    press(kEscape);
    ASSERT_TRUE(waitFor("MainMenu", 20, from + 1));
    run(3);
    press(kDown);  // the menu remembers Options: one more row is Quit
    press(kReturn);
    run(5);
    ASSERT_TRUE(broker().getBool(enName("Game/Quit")));
    const std::string saved = sfTest::readWholeFile(home.at("Sornfury/config/options.xml"));
    char line[96];
    std::snprintf(line, sizeof line, "N=\"Sound/Music/Volume\" T=\"FL\" V=\"%.5f\"", double(before));
    EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved.substr(0, 2000);
}

TEST_F(OptionsRun, AudioApplyStoresTheMovedVolumeAndSavesTheOptions) {
    start();
    toOptions();
    press(kDown);
    open("AudioOptions");
    const float before = music();
    press(kRight, 30);
    const float moved = music();
    ASSERT_GT(moved, before);
    press(kDown);
    press(kDown);
    press(kDown);  // Back
    press(kRight);  // Apply
    open("Options");
    run(10);
    EXPECT_FLOAT_EQ(music(), moved);
    EXPECT_TRUE(std::filesystem::exists(home.at("Sornfury/config/options.xml")));
}

TEST_F(OptionsRun, GameOptionsApplyTheEasierDifficulty) {
    start();
    fe().setDifficulty(2);
    toOptions();
    press(kUp);
    press(kUp);  // Game options
    open("GameOptions");
    EXPECT_EQ(broker().getInt(enName("Frontend/GameOptions/Difficulty")), 1);
    for (int i = 0; i < 3; ++i) press(kDown);  // the difficulty
    press(kLeft);
    press(kLeft);
    EXPECT_EQ(broker().getInt(enName("Frontend/GameOptions/Difficulty")), 0);
    press(kDown);   // Back
    press(kRight);  // Apply
    open("Options");
    EXPECT_EQ(fe().getDifficulty(), 1);
}

TEST_F(OptionsRun, TheCreditsRunToTheirEndAndComeBackToTheOptions) {
    start();
    toOptions();
    press(kUp);  // Credits
    const int from = tick;
    open("Credits");
    ASSERT_TRUE(waitFor("Options", 2000, from + 1));
    EXPECT_GT(loads.loadedAt("FrontendScreens/Options", from + 1) - loads.loadedAt("FrontendScreens/Credits", from), 150) << "every line had its turn";
}

TEST(OptionsExecutable, AKeyScriptOpensTheOptionsAndTheCreditsAndGoesBackHeadless) {
    sfTest::TempFolder folder;
    // Return through the intro's first sting, then down three rows to Options, up to Credits, back to the options.
    ASSERT_TRUE(folder.write("keys.txt", "# intro, Options, Credits, back\n"
                                         "300 RETURN\n302\n"
                                         "560 DOWN\n562\n"
                                         "572 DOWN\n574\n"
                                         "584 DOWN\n586\n"
                                         "596 RETURN\n598\n"
                                         "620 UP\n622\n"
                                         "632 RETURN\n634\n"
                                         "720 ESCAPE\n722\n"));
    sfTest::GameProcess game({"-nosound"}, {{"SF_INPUT", "script:" + folder.at("keys.txt")}});
    ASSERT_TRUE(game.started());
    for (const char* scene : {"scenes\\frontendscreens\\mainmenu.xml] has been loaded", "scenes\\frontendscreens\\options.xml] has been loaded",
                              "scenes\\frontendscreens\\credits.xml] has been loaded"})
        EXPECT_TRUE(game.waitForOutput(scene, 120)) << scene << "\n" << game.output();
    // Back from the credits: the options menu comes in a second time.
    const auto twice = [&] {
        const std::string out = game.output();
        const std::string line = "scenes\\frontendscreens\\options.xml] has been loaded";
        const size_t first = out.find(line);
        return first != std::string::npos && out.find(line, first + 1) != std::string::npos;
    };
    for (int i = 0; i < 600 && !twice(); ++i) usleep(100000);
    EXPECT_TRUE(twice()) << game.output();
    EXPECT_TRUE(game.running());
    const int status = game.stop(SIGTERM);
    const std::string out = game.output();
    EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_FALSE(sfTest::hasErrorLine(out)) << out;
}
