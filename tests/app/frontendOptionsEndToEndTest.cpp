// End to end: the options screens in process on data/ (the null graphics device, sound into a capture
// device, the scripted keyboard): the audio options' back and apply, the game options' difficulty, the
// credits run to their end, the driver choice's showroom and its chosen driver, and its picture off screen;
// then the executable under a key script through the options and the credits.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceRef.h"
#include "engine/ui/gaLocal.h"
#include "engine/data/enPathManager.h"
#include "engine/data/enSceneListener.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsMoviePlayer.h"
#include "game/frontend/gaFEScreenDriverSelectAI.h"
#include "game/frontend/gaFEScreenIntroMovieAI.h"
#include "game/frontend/gaFEScreenMainMenuAI.h"
#include "game/ui/gaFrontendDriverAI.h"
#include "game/race/gaFrontendData.h"
#include "platform/audio/capture/sndCaptureDevice.h"
#include "platform/audio/sndDeviceFactory.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/gfx/null/gfxNullDevice.h"
#include "platform/input/inpKeyCodes.h"
#include "tests/support/gameProcess.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneLoadLog.h"
#include "tests/support/sceneRig.h"
#include "tests/support/tempFolder.h"
#include "tools/modelgen/mdlGenCarVariants.h"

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
    /// The game on "frontend", back from a race to the main menu (or another screen).
    void start(int32_t screen = 5, const char* scene = "MainMenu") {
        ASSERT_TRUE(rig.load([&] {
            enPathManager::instance().setUserFolder(home.at("Sornfury") + "/");
            wsDsDevice::instance().start(0);
            fe().setReturnScreen(screen);
        }));
        ASSERT_TRUE(waitFor(scene, 20));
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

TEST_F(OptionsRun, TheDriverChoiceShowsTheFirstCarWithItsWheelsAndTheDefaultDriver) {
    start(18, "DriverSelect");
    const auto entity = [](const char* name) { return enEggManager::instance().findByName(enName(name)); };
    const auto model = [&](const char* name) {
        enEgg* e = entity(name);
        const char* m = e ? e->part3d()->model().getName() : nullptr;
        return std::string(m ? m : "");
    };
    // The table's first car, its wheels and axles, and its mirror upside down.
    EXPECT_EQ(model("Car0"), "vehicles\\junior\\car");
    EXPECT_EQ(model("ReflectionModel"), "vehicles\\junior\\car");
    ASSERT_NE(entity("ReflectionModel"), nullptr);
    EXPECT_FLOAT_EQ(entity("ReflectionModel")->part3d()->transform.m[1][1], -1.0f);
    for (const char* part : {"Wheel0", "Wheel3"}) EXPECT_EQ(model(part), "vehicles\\junior\\wheel") << part;
    EXPECT_EQ(model("Axe2"), "vehicles\\junior\\axe");
    // One steering wheel, the scene's, held by the seated driver at the profile's default place in front of
    // the car's seat (the figure sits 0.03 lower), the car at the origin.
    const std::array<float, 3> seat = kMdlGenCarVariants[0].driverSeat();  // the Junior's "Driver Pos"
    const std::vector<enEgg*>* wheels = enEggManager::instance().entitiesByName(enName("Wheel"));
    ASSERT_NE(wheels, nullptr);
    int live = 0;
    for (const enEgg* e : *wheels) live += e->isDead() ? 0 : 1;
    EXPECT_EQ(live, 1) << "the figure shares the scene's wheel";
    enEgg* wheel = entity("Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(model("Wheel"), "drivers\\driver\\driver_static");
    const float* at = wheel->part3d()->transform.m[3];
    EXPECT_FLOAT_EQ(at[0], seat[0] + 0.0f);
    EXPECT_FLOAT_EQ(at[1], seat[1] + 1.4f);
    EXPECT_FLOAT_EQ(at[2], seat[2] + 0.45f - 0.03f);
    EXPECT_NE(wheel->part3d()->flags3d & EN3D_VISIBLE, 0) << "shown with the car";
    // The default driver sits in the car under the model its record names, waving.
    enEgg* driver = entity("Driver");
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(model("Driver"), "sampledriver_frontend\\driver");
    EXPECT_NE(driver->part3d()->flags3d & EN3D_VISIBLE, 0);
    for (int k = 0; k < 2; ++k) EXPECT_FLOAT_EQ(driver->part3d()->transform.m[3][k], seat[size_t(k)]) << k;
    EXPECT_FLOAT_EQ(driver->part3d()->transform.m[3][2], seat[2] - 0.03f);
    auto* figure = dynamic_cast<gaFrontendDriverAI*>(driver->behaviour(0));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->animationSetUp) << "the wave set is loaded with the scene";
    EXPECT_GT(figure->waveStep, 0.0f);
    EXPECT_EQ(figure->wheel.get(), wheel);
    // The wheels of the car and of its mirror kept in the scratch area: the car's where its wheels stand,
    // the mirror's as high above the floor as the car's are below the body.
    const enEgg* front = entity("Wheel0");
    ASSERT_NE(front, nullptr);
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        const enString* name = broker().getString(enName(("CarSelectScratchArea/Car0/WheelName" + n).c_str()));
        ASSERT_NE(name, nullptr) << i;
        EXPECT_STREQ(name->c_str(), "Vehicles/Junior/wheel");
        EXPECT_TRUE(broker().exists(enName(("CarSelectScratchArea/ReflectionModel/WheelName" + n).c_str()))) << i;
    }
    const float* carWheel = broker().getMatrix(enName("CarSelectScratchArea/Car0/WheelTransform0"));
    const float* mirrorWheel = broker().getMatrix(enName("CarSelectScratchArea/ReflectionModel/WheelTransform0"));
    ASSERT_NE(carWheel, nullptr);
    ASSERT_NE(mirrorWheel, nullptr);
    for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(carWheel[k], (&front->part3d()->transform.m[0][0])[k]) << k;
    EXPECT_LT(carWheel[13], 0.0f);
    EXPECT_FLOAT_EQ(mirrorWheel[13], -carWheel[13]);
    EXPECT_FLOAT_EQ(mirrorWheel[12], carWheel[12]);
    EXPECT_FLOAT_EQ(mirrorWheel[14], carWheel[14]);
    // The default driver is the list's one entry and is shown by name; choosing it makes it player 1's.
    const enStringList* list = broker().getStringList(enName("Frontend/DriverSelect/DriverList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_STREQ((*list)[0].c_str(), "Sampledriver_Frontend/driver");
    const enString* shownModel = broker().getString(enName(gaFEScreenDriverSelectAI::kDriverModelKey));
    ASSERT_NE(shownModel, nullptr);
    EXPECT_STREQ(shownModel->c_str(), "Sampledriver_Frontend/driver") << "the stored choice is the one seated";
    const enString* shown = broker().getString(enName("Frontend/DriverSelect/DisplayedDriverName"));
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->c_str(), gaLocal::instance().text(315, 0));
    // Seen the tick the screen asks for the game options (whose first update reloads its keys from the settings).
    auto* screen = dynamic_cast<gaFEScreenDriverSelectAI*>(entity("Screen")->behaviour(0));
    ASSERT_NE(screen, nullptr);
    const int from = tick;
    rig.input.setKey(kReturn, true);
    for (int i = 0; i < 10 && !screen->base->hasNextScreen(); ++i) rig.tick();
    rig.input.setKey(kReturn, false);
    ASSERT_EQ(screen->base->nextScreen(), 43);
    const enString* chosen = broker().getString(enName("Frontend/GameOptions/Driver1Name"));
    ASSERT_NE(chosen, nullptr);
    EXPECT_STREQ(chosen->c_str(), "Sampledriver");
    EXPECT_TRUE(waitFor("GameOptions", 20, from));
}

TEST(OptionsPicture, TheDriverChoiceShowsTheShowroomCarBehindTheDriversName) {
    std::string why;
    if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    sfTest::TempFolder home;
    sfSceneRig rig("FrontendScreens/DriverSelect");
    rig.device = []() -> gfxSystem* { return new gfxGlSystem(); };
    testing::internal::CaptureStdout();
    const bool ok = rig.load([&] { enPathManager::instance().setUserFolder(home.at("player") + "/"); });
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << out;
    for (int i = 0; i < 4; ++i) rig.tick();
    const std::vector<uint32_t> px = sfTest::drawnPicture("driverSelect.png");
    const auto rgb = [&](const std::vector<uint32_t>& p, int x, int y) {  // y from the top
        const uint32_t c = p[size_t(y) * 640 + size_t(x)];
        return std::array<int, 3>{int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)};
    };
    const auto count = [&](const std::vector<uint32_t>& p, int x0, int y0, int x1, int y1, auto&& test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(rgb(p, x, y)) ? 1 : 0;
        return n;
    };
    const auto dark = [](const std::array<int, 3>& c) { return c[0] + c[1] + c[2] < 24; };
    const auto yellow = [](const std::array<int, 3>& c) { return c[0] > 150 && c[1] > 120 && c[2] < 90; };
    const auto white = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    // The car's body across the middle, on the dark room; the yellow hubs of a wheel at either end below it.
    EXPECT_GT(640 * 480 - count(px, 0, 0, 640, 480, dark), 640 * 480 / 5) << "the car fills the screen's middle";
    // The driver seated in the cabin, seen through its window, and nothing of it above the roof.
    enEgg* driver = enEggManager::instance().findByName(enName("Driver"));
    ASSERT_NE(driver, nullptr);
    driver->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
    const std::vector<uint32_t> noDriver = sfTest::drawnPicture(nullptr);
    driver->part3d()->flags3d |= EN3D_VISIBLE;
    EXPECT_EQ(count(noDriver, 0, 0, 640, 60, dark), 640 * 60) << "the room above the car is dark";
    int inCabin = 0, overSeat = 0, astray = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (px[size_t(y) * 640 + size_t(x)] == noDriver[size_t(y) * 640 + size_t(x)]) continue;
            if (x >= 200 && x < 410 && y >= 170 && y < 240) ++inCabin;
            else if (x >= 280 && x < 360 && y < 170) ++overSeat;
            else ++astray;
        }
    EXPECT_GT(inCabin, 200) << "the driver behind the window";
    EXPECT_EQ(overSeat, 0) << "its head under the roof";
    EXPECT_EQ(astray, 0);
    EXPECT_GT(count(px, 120, 260, 230, 345, yellow), 200) << "the rear wheel's hub";
    EXPECT_GT(count(px, 405, 260, 515, 345, yellow), 200) << "the front wheel's hub";
    EXPECT_EQ(count(px, 231, 260, 404, 345, yellow), 0) << "no wheel between them";
    // The default driver's name to the right of the button.
    EXPECT_GT(count(px, 238, 340, 320, 362, white), 20) << "the driver's name";
    // The steering wheel, in the driver's hands, shows through the cabin's window and nowhere else.
    enEgg* wheel = enEggManager::instance().findByName(enName("Wheel"));
    ASSERT_NE(wheel, nullptr);
    wheel->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
    const std::vector<uint32_t> without = sfTest::drawnPicture(nullptr);
    int inWindow = 0, elsewhere = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (px[size_t(y) * 640 + size_t(x)] == without[size_t(y) * 640 + size_t(x)]) continue;
            (x >= 200 && x < 410 && y >= 170 && y < 240 ? inWindow : elsewhere) += 1;
        }
    EXPECT_GT(inWindow, 10) << "the steering wheel behind the window";
    EXPECT_EQ(elsewhere, 0);
    rig.unload();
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
