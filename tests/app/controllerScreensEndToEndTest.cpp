// End to end: the controller screens in process on data/ (the null graphics device, the scripted keyboard
// and joystick): from the controller options through "DefinePlayer1" to the set-up of keyboard layout 1,
// its defaults, Accel captured on Q with its character, the options saved twice in the player's folder
// (the second time by Escape, which keeps the binding), and a race that then accelerates on Q; a joystick's
// turns bound by one axis move, and its close writing "Defined" and its type. Then the set-up screen drawn
// off screen: the rows at their y and "PRESS KEY" on the captured one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGame.h"
#include "engine/core/enString.h"
#include "engine/core/enVector3.h"
#include "engine/data/enPathManager.h"
#include "engine/ui/enUIState.h"
#include "game/control/gaCarControls.h"
#include "game/control/wsKeyboard.h"
#include "game/frontend/gaControllerKeyTable.h"
#include "game/frontend/gaControllerProfile.h"
#include "game/frontend/gaFEScreenPCControllerSetupAI.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/gfx/null/gfxNullDevice.h"
#include "platform/input/inpKeyCodes.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"
#include "tests/support/tempFolder.h"
#include "tools/animgen/anmGenFrontendControls.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
int32_t integer(const std::string& key) { return broker().getInt(enName(key.c_str())); }
std::string str(const std::string& key) {
    const enString* s = broker().getString(enName(key.c_str()));
    return s && s->c_str() ? s->c_str() : "";
}
/// The small letter of a letter key's code, or -1 for any other key.
int32_t wsKeyboardCharacter(int32_t code) {
    for (char c = 'a'; c <= 'z'; ++c)
        if (wsKeyboard::characterKey(c) == code) return c;
    return -1;
}
void keptInt(const char* key, int32_t v) {
    broker().setInt(enName(key), v);
    broker().setScope(enName(key), 0);
}
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
/// The saved value of a key in a settings file, as its text: `V="16"` of `<V N="key" T="I" V="16" .../>`.
std::string savedValue(const std::string& xml, const std::string& key) {
    const size_t at = xml.find("N=\"" + key + "\"");
    if (at == std::string::npos) return "";
    const size_t v = xml.find(" V=\"", at);
    const size_t end = v == std::string::npos ? v : xml.find('"', v + 4);
    return end == std::string::npos ? "" : xml.substr(v + 4, end - v - 4);
}

class ControllerScreensRun : public ::testing::Test {
protected:
    static constexpr int kReturn = INP_KEY_RETURN, kEscape = INP_KEY_ESCAPE, kUp = INP_KEY_UP, kDown = INP_KEY_DOWN, kQ = INP_KEY_Q;

    void SetUp() override {
        rig.device = []() -> gfxSystem* { return new gfxNullSystem(); };
        rig.ready = [] { return true; };
        rig.maxTicks = 1;
    }
    void TearDown() override { rig.unload(); }
    /// Starts the game on "frontend" coming back to the controller options, with the player's folder set.
    void start(const std::function<void()>& more = {}) {
        ASSERT_TRUE(rig.load([&] {
            enPathManager::instance().setUserFolder(home.at("Sornfury") + "/");
            gaFrontendData::instance().setReturnScreen(36);
            if (more) more();
        }));
    }
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) rig.tick();
    }
    bool runUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) rig.tick();
        return done();
    }
    /// The class of the screen behaviour on "Screen", or "" while there is none.
    static std::string screen() {
        enEgg* e = sfSceneRig::entity("Screen");
        return e && !e->isDead() && e->behaviour(0) ? e->behaviour(0)->className.text() : "";
    }
    bool waitForScreen(const char* screenClass) {
        return runUntil([&] { return screen() == screenClass; }, 30) && (run(3), true);
    }
    void press(int key) {
        rig.input.setKey(key, true);
        run(2);
        rig.input.setKey(key, false);
        run(6);
    }
    static int32_t active() { return enUIState::instance().active(); }
    std::string options() const { return home.at("Sornfury/config/options.xml"); }
    static std::string k1(const char* action, const char* suffix) { return std::string("Controller/Car/Keyboard1/") + action + suffix; }

    sfTest::TempFolder home;
    sfSceneRig rig{"frontend"};
};
}  // namespace

TEST_F(ControllerScreensRun, AccelOnQIsSavedTwiceKeptByEscapeAndDrivesTheRace) {
    start();
    ASSERT_TRUE(waitForScreen("gaFEScreenPCControllerOptionsAI"));
    EXPECT_EQ(active(), 6) << "BtBack highlighted first";
    press(kUp);
    ASSERT_EQ(active(), 4);
    press(kReturn);  // DefinePlayer1
    ASSERT_TRUE(waitForScreen("gaFEScreenPCControllerSetupAI"));
    EXPECT_EQ(integer("Frontend/ControllerSetup/Controller"), -2) << "player 1 on keyboard layout 1";
    ASSERT_EQ(active(), 1) << "Accel first";
    press(kUp);
    press(kUp);
    ASSERT_EQ(active(), 14);
    press(kReturn);  // the defaults, loaded at once
    EXPECT_EQ(integer(k1("Accel", "/DirectInput")), INP_KEY_UP);
    EXPECT_EQ(integer(k1("GearUp", "/DirectInput")), kQ) << "Q's holder in the defaults";
    EXPECT_EQ(str("Frontend/ControllerSetup/Text/Accel"), "UP");
    press(kDown);
    press(kDown);
    ASSERT_EQ(active(), 1);
    press(kReturn);  // capture Accel
    EXPECT_EQ(str("Frontend/ControllerSetup/Text/Accel"), "PRESS KEY");
    rig.input.setKey(kQ, true);
    wsDxDevice::windowProc(WS_NO_WINDOW, WS_MSG_CHAR, 'q', 0);  // the character message of SDL's text input
    run(2);
    rig.input.setKey(kQ, false);
    run(4);
    EXPECT_EQ(integer(k1("Accel", "/DirectInput")), kQ);
    EXPECT_EQ(integer(k1("Accel", "/Ascii")), 'q');
    EXPECT_EQ(integer(k1("GearUp", "/DirectInput")), -1) << "the old holder lets go";
    EXPECT_EQ(integer(k1("GearUp", "/Ascii")), -1);
    EXPECT_EQ(str("Frontend/ControllerSetup/Text/Accel"), "Q");
    ASSERT_EQ(active(), 1) << "the highlight came back";
    press(kUp);
    ASSERT_EQ(active(), 21);
    press(kReturn);  // BtApply: the close saves what was bound
    ASSERT_TRUE(waitForScreen("gaFEScreenPCControllerOptionsAI"));
    ASSERT_TRUE(std::filesystem::exists(options())) << "saved in the player's folder";
    EXPECT_EQ(savedValue(readFile(options()), k1("Accel", "/DirectInput")), "16");
    EXPECT_EQ(savedValue(readFile(options()), k1("Accel", "/Ascii")), "113");

    // Reopened and left by Escape: the bindings it opened on stay, and are what the second save writes.
    ASSERT_EQ(active(), 6) << "the options screen opens on BtBack";
    press(kUp);
    press(kReturn);
    ASSERT_TRUE(waitForScreen("gaFEScreenPCControllerSetupAI"));
    press(kEscape);
    ASSERT_TRUE(waitForScreen("gaFEScreenPCControllerOptionsAI"));
    EXPECT_EQ(integer(k1("Accel", "/DirectInput")), kQ);
    EXPECT_EQ(integer(k1("GearUp", "/DirectInput")), -1);
    EXPECT_TRUE(std::filesystem::exists(options() + ".bak")) << "the second save kept the first as its copy";
    EXPECT_EQ(savedValue(readFile(options()), k1("Accel", "/DirectInput")), "16");
    EXPECT_EQ(savedValue(readFile(options() + ".bak"), k1("Accel", "/DirectInput")), "16");
    EXPECT_EQ(savedValue(readFile(options()), "Controller/DeviceMapCopy/Player1"), "0");

    // A quick race from here: car 0 is player 1 on layout 1, and Q is its accelerator.
    gaFrontendData::instance().setMode(0);
    gaRaceData::instance().setRaceName(enString("Race/track_1"));  // as the car screen leaves it
    gaFrontendData::instance().setOutputRaceData(true);
    ASSERT_TRUE(runUntil([] { return sfSceneRig::entity("Car0") != nullptr; }, 60));
    enEgg* car = sfSceneRig::entity("Car0");
    ASSERT_TRUE(car && car->part3d());
    ASSERT_TRUE(runUntil([] { return !broker().getBool(enName("Race/Car0/StartLock")); }, 1500)) << "the start lock lets go";
    run(30);
    const enVector3 still = car->part3d()->transform.row(3);
    gaCarControls* controls = ControllerCarBrokerAccess::find(0);
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->throttleValue, 0.0f);
    rig.input.setKey(kQ, true);
    run(90);
    EXPECT_EQ(controls->throttleValue, 1.0f);
    const bool drove = (car->part3d()->transform.row(3) - still).length() > 5.0f;
    EXPECT_TRUE(drove) << "the car accelerates on Q";
}

TEST_F(ControllerScreensRun, AJoysticksTurnsTakeOneAxisAndItsCloseWritesDefinedAndTheType) {
    const int stick = rig.input.addJoystick("Scripted Wheel");
    start([] {
        keptInt("Controller/DeviceMapCopy/Player1", 2);
        keptInt("Controller/DeviceMapCopy/Player2", 1);
    });
    ASSERT_TRUE(waitForScreen("gaFEScreenPCControllerOptionsAI"));
    EXPECT_EQ(str("Frontend/PCControllerOptions/Player1Text"), "SCRIPTED WHEEL");
    press(kUp);
    press(kReturn);
    ASSERT_TRUE(waitForScreen("gaFEScreenPCControllerSetupAI"));
    const std::string guid = str("Frontend/ControllerSetup/GUID");
    ASSERT_FALSE(guid.empty());
    EXPECT_EQ(str("Frontend/ControllerSetup/Subtitle"), "SCRIPTED WHEEL");
    press(kDown);
    press(kDown);
    ASSERT_EQ(active(), 3);
    press(kReturn);  // capture TurnLeft
    EXPECT_EQ(str("Frontend/ControllerSetup/Text/TurnLeft"), "MOVE CONTROLLER");
    rig.input.setAxis(stick, 0, 0);
    run(2);
    rig.input.setAxis(stick, 0, 0x8000);
    run(4);
    const std::string prefix = "Controller/Car/Joystick" + guid + "/";
    EXPECT_EQ(integer(prefix + "TurnLeft/Type"), 1);
    EXPECT_EQ(integer(prefix + "TurnLeft/Axis"), 100);
    EXPECT_EQ(integer(prefix + "TurnRight/Axis"), 0);
    EXPECT_EQ(str("Frontend/ControllerSetup/Text/TurnLeft"), "- AXIS 1");
    EXPECT_EQ(str("Frontend/ControllerSetup/Text/TurnRight"), "+ AXIS 1");
    ASSERT_EQ(active(), 3);
    press(kUp);
    press(kUp);
    press(kUp);
    ASSERT_EQ(active(), 21);
    press(kReturn);
    ASSERT_TRUE(waitForScreen("gaFEScreenPCControllerOptionsAI"));
    EXPECT_TRUE(broker().getBool(enName((prefix + "Defined").c_str())));
    EXPECT_EQ(integer("Controller/Types/Joystick" + guid), 0) << "the type shown, from the -1 created for it";
    const std::string saved = readFile(options());
    EXPECT_EQ(savedValue(saved, prefix + "Defined"), "T");
    EXPECT_EQ(savedValue(saved, "Controller/Types/Joystick" + guid), "0");
    EXPECT_EQ(savedValue(saved, prefix + "TurnRight/Axis"), "0");
}

namespace {
gfxSystem* makeGl() { return new gfxGlSystem(); }
/// Pixels this bright in every channel are the glyphs (light grey where drawn); no row colour is.
bool lit(uint32_t c) { return ((c >> 16) & 0xFF) > 120 && ((c >> 8) & 0xFF) > 120 && (c & 0xFF) > 120; }
/// The pixel at (x, y), y counted up from the bottom as the 2D parts place it.
uint32_t at(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(479 - y) * 640 + size_t(x)]; }
int litIn(const std::vector<uint32_t>& px, int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += lit(at(px, x, y)) ? 1 : 0;
    return n;
}
bool near(uint32_t c, uint32_t want, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((c >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > tolerance) return false;
    return true;
}
}  // namespace

TEST(ControllerSetupPicture, TheRowsStandAtTheirYAndTheCapturedRowSaysPressKey) {
    std::string why;
    if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    sfSceneRig rig("FrontendScreens/PCControllerSetup");
    rig.device = makeGl;
    testing::internal::CaptureStdout();
    const bool loaded = rig.load([] { keptInt("Frontend/ControllerSetup/Controller", -2); });
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded) << output;
    for (int i = 0; i < 3; ++i) rig.tick();
    rig.input.setKey(INP_KEY_RETURN, true);  // Accel is highlighted: its capture starts
    rig.tick();
    rig.input.setKey(INP_KEY_RETURN, false);
    rig.tick();
    ASSERT_EQ(str("Frontend/ControllerSetup/Text/Accel"), "PRESS KEY");
    const std::vector<uint32_t> px = sfTest::drawnPicture("controllerSetup.png");
    using namespace anmFrontendControls;
    EXPECT_GT(litIn(px, int(kSubtitleX), int(kSubtitleX) + 10 * 12, int(kSubtitleY), int(kSubtitleY) + 16), 50) << "KEYBOARD 1 above the rows";
    for (int a = 0; a < 12; ++a) {
        const int y = gaFEScreenPCControllerSetupAI::kRowY[a];
        if (y == 0) continue;
        SCOPED_TRACE(y);
        // The row picture runs from x 100 up from y - 12, 279 by 20; its label is centred on it.
        const uint32_t inRow = at(px, 100 + 8, y - 12 + 3);
        EXPECT_TRUE(near(inRow, kRowColours[0] & 0xFFFFFF, 12) || near(inRow, kRowColours[1] & 0xFFFFFF, 12)) << std::hex << inRow;
        EXPECT_FALSE(near(at(px, 96, y - 12 + 3), kRowColours[0] & 0xFFFFFF, 12)) << "nothing left of the pen";
        // The binding text stands at x 420 from y - 10: "?" for the others, nine letters for the captured row.
        const int glyphs = litIn(px, 420, 432, y - 10, y + 6);
        EXPECT_GT(glyphs, 0) << "a text on the row";
        const int beyond = litIn(px, 420 + 3 * 12, 420 + 9 * 12, y - 10, y + 6);
        if (a == 0 || a == 11) EXPECT_GT(beyond, 20) << "PRESS KEY and ESCAPE run past three glyphs";
        else EXPECT_EQ(beyond, 0) << "a one-glyph text";
    }
}

TEST(ControllerDefaultsProfiles, EachLayoutBindsEveryActionToAKeyOfItsOwn) {
    sfSceneRig rig("FrontendScreens/PCControllerSetup");
    rig.device = []() -> gfxSystem* { return new gfxNullSystem(); };
    ASSERT_TRUE(rig.load([] { keptInt("Frontend/ControllerSetup/Controller", -2); }));
    for (int layout = 1; layout <= 2; ++layout) {
        SCOPED_TRACE(layout);
        const std::string profile = "Keyboard" + std::to_string(layout) + "Defaults";
        enGame::instance().loadParameterFile(enName(profile.c_str()), false, true, false);
        std::set<int32_t> codes, characters;
        for (const char* action : gaControllerProfile::kActionNames) {
            const std::string at = "Controller/Car/Keyboard" + std::to_string(layout) + "/" + action;
            ASSERT_TRUE(broker().exists(enName((at + "/DirectInput").c_str()))) << action;
            const int32_t code = integer(at + "/DirectInput"), character = integer(at + "/Ascii");
            EXPECT_TRUE(broker().value(enName((at + "/DirectInput").c_str())).flags() & EN_BF_OPTIONS) << "saved with the options";
            if (std::string(action) == "Pause") {
                EXPECT_EQ(code, -1) << "Escape pauses; the profile adds no key";
                continue;
            }
            EXPECT_GE(gaControllerKeyTable::rowOfCode(code), 0) << action << " on a nameable key";
            EXPECT_NE(code, gaControllerKeyTable::kRefusedKey);
            EXPECT_TRUE(codes.insert(code).second) << action << ": code " << code << " taken twice";
            if (character == -1) continue;
            EXPECT_TRUE(gaControllerKeyTable::isAllowedCharacter(character)) << action;
            EXPECT_TRUE(characters.insert(character).second) << action << ": character taken twice";
            EXPECT_EQ(wsKeyboardCharacter(code), character) << action << ": the character is the key's own";
        }
    }
}
