// The controller options and set-up screens on hand-made entities and the scripted input: key, button and
// axis capture with their refusals, waits and conflicts, the bindings' texts and defaults, the player
// layouts and strength text of the options screen, and what each screen saves when it closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/enGame.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIText.h"
#include "game/frontend/gaControllerProfile.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFEScreenPCControllerOptionsAI.h"
#include "game/frontend/gaFEScreenPCControllerSetupAI.h"
#include "tests/game/frontend/screenChoiceRig.h"
#include "tests/support/inputRig.h"
#include "tests/support/soundRequests.h"

namespace {
// DirectInput scan codes, the numbers the bindings keep under "/DirectInput". The up arrow, 200,
// is written out where it is used.
constexpr int kQ = 16, kW = 17, kA = 30, kEscape = 1, kF8 = 66, kReturn = 28;
// The trailing slash matters: an action and a suffix are appended directly, as in
// "Controller/Car/Keyboard1/Accel/DirectInput".
const char* const kKeyboard1 = "Controller/Car/Keyboard1/";

/// The settings files as the screens see them: "Keyboard1Defaults" exists and binds Accel to UP and
/// Reverse to Q; every load and save is recorded.
struct ProfileFiles : enGameFiles {
    // Loads hold the profile's name; saves hold the name and the mode, such as "options 2". Both
    // keep growing until a test clears them, also across the cases of a loop.
    std::vector<std::string> loads, saves;
    bool configSavePath(const char* name, enString& out) override {
        out.assign((std::string("config/") + name + ".xml").c_str());
        return true;
    }
    bool resolveConfig(const char* name, const char* extension, enString& out) override {
        (void)extension;
        // Any other profile counts as not found, which is how the tests for layouts without a
        // defaults file get their missing one.
        if (std::string(name) != "Keyboard1Defaults") return false;
        out.assign("config/Keyboard1Defaults.xml");
        return true;
    }
    void submitProfileLoad(enName profile, enName path, bool replace, bool binary) override {
        (void)replace, (void)binary;
        // The request is recorded before the path is looked at, so a load with an empty path shows
        // up in the list and still changes no binding.
        loads.push_back(profile.text());
        if (!path.text() || !*path.text()) return;
        enBroker& b = enBroker::instance();
        // The two defaults differ from the bindings the tests store themselves, so a value of 200
        // on Accel proves that the defaults were loaded.
        b.setInt(enName("Controller/Car/Keyboard1/Accel/DirectInput"), 200);
        b.setInt(enName("Controller/Car/Keyboard1/Accel/Ascii"), -1);
        b.setInt(enName("Controller/Car/Keyboard1/Reverse/DirectInput"), kQ);
        b.setInt(enName("Controller/Car/Keyboard1/Reverse/Ascii"), 'q');
    }
    void submitProfileSave(enName profile, enName path, int32_t mode, bool binary) override {
        (void)path, (void)binary;
        saves.push_back(std::string(profile.text()) + " " + std::to_string(mode));
    }
};

std::string str(const char* key) {
    const enString* s = enBroker::instance().getString(enName(key));
    return s && s->c_str() ? s->c_str() : "";
}

class ControllerScreenTest : public ScreenChoiceTest {
protected:
    void SetUp() override {
        ScreenChoiceTest::SetUp();
        // enGame is given the address of a fixture member, so TearDown has to take it back before
        // the fixture goes away.
        enGame::setFiles(&files);
        // The snapshot is reached through the class and outlives a single screen. Clearing it
        // keeps the bindings of an earlier test from being restored in this one.
        gaFEScreenPCControllerSetupAI::snapshot().clear();
    }
    void TearDown() override {
        // The screen goes first, while the scripted devices and the files are still there, because
        // closing it may save. The files are withdrawn after that and the base fixture is taken
        // down last. After close() the host is null and this step is skipped.
        if (host) host->setBehaviour(0, nullptr);
        rig.reset();
        enGame::setFiles(nullptr);
        ScreenChoiceTest::TearDown();
    }
    /// The scripted devices, opened; then the broker state the screens start from.
    void open(int joysticks = 0) {
        // Call this before a screen is opened, and in loops after clearAll(), since it also sets
        // the key flag in the broker.
        rig = std::make_unique<inputRig>(joysticks);
        ASSERT_TRUE(rig->open());
        enBroker::instance().setBool(enUIState::keyEnabled(), true);
    }
    /// One input step, then one tick of the screen.
    void step(int32_t control = 0, int32_t active = -100) {
        // The devices are read first, so a key or axis changed by the test reaches the screen in
        // this same step. The default arguments mean no control and no particular item.
        rig->tick();
        tick(control, active);
    }
    // The key stays down over any number of steps until it is released here, and the change counts
    // from the next step.
    void holdKey(int code, bool down) { rig->system.setKey(code, down); }
    // Stands in for the window's character message, which reaches the screen apart from the key
    // itself; -1 means that no character came.
    static void typed(int c) { enBroker::instance().setInt(enName("Controller/Win32/WM_CHAR"), c); }

    gaFEScreenPCControllerSetupAI* setup(int32_t layout, const std::string& guid = "") {
        // The layout and the guid have to be stored before the screen is made. Layout -2 is
        // keyboard 1 and -1 is keyboard 2; from 0 on it is a controller, whose bindings are found
        // by the guid.
        setIntKept("Frontend/ControllerSetup/Controller", layout);
        enBroker::instance().setString(enName("Frontend/ControllerSetup/GUID"), guid.c_str());
        auto* s = screen<gaFEScreenPCControllerSetupAI>();
        step();  // the first tick lays the rows out and enables the screen
        return s;
    }
    /// Starts the capture of an action by selecting its row; its first tick sees every key and button up,
    /// which frees their latches (a key down since before the capture waits for its release).
    void capture(int32_t button) {
        // Control 4 selects. Rows 1 to 4 are Accel, Reverse, TurnLeft and TurnRight; further items
        // the tests select are 14 for Defaults and 20 for the back button.
        step(4, button);
        step();
    }
    /// Closes the screen as a screen change does.
    void close() {
        host->setBehaviour(0, nullptr);
        // With host null, TearDown does not close the screen a second time.
        host = nullptr;
    }
    static void setIntKept(const char* key, int32_t v) { gaFEScreenHelpers::setIntKept(enName(key), v); }
    static int32_t binding(const char* action, const char* suffix, const char* prefix = kKeyboard1) {
        return integer((std::string(prefix) + action + suffix).c_str());
    }
    static void bindKeyboard1(const char* action, int32_t code, int32_t ascii) {
        // A keyboard binding has two halves, the key code and the character, and -1 in either
        // means none. Writing both keeps the screen from finding one half missing.
        setInt((std::string(kKeyboard1) + action + "/DirectInput").c_str(), code);
        setInt((std::string(kKeyboard1) + action + "/Ascii").c_str(), ascii);
    }
    static const float* position(const char* name) {
        enEgg* e = enEggManager::instance().findByName(enName(name));
        // Row 3 of the transform is the translation, so [0] is x and [1] is y. The result is null
        // when the entity or its 2D part is missing, and callers have to check that.
        return e && e->part2d() ? e->part2d()->transform.m[3] : nullptr;
    }
    // Takes the bare action name and reads the text shown in its row; str() takes a whole key.
    static std::string text(const char* action) { return str((std::string("Frontend/ControllerSetup/Text/") + action).c_str()); }

    ProfileFiles files;
    std::unique_ptr<inputRig> rig;
};
}  // namespace

TEST_F(ControllerScreenTest, AKeyCaptureBindsTheKeyAndTheCharacterThatCameWithinThreeTicks) {
    const struct {
        const char* why;
        int key;
        int character;  // -2: no character comes
        int waits;      // capture ticks that still show "PRESS KEY" after the key went down
        int32_t code, ascii;
        const char* shown;
    } cases[] = {
        {"Q with its character", kQ, 'q', 0, kQ, 'q', "Q"},
        {"a character outside the 58 is dropped", kQ, '1', 0, kQ, -1, "Q"},
        {"no character: three ticks of waiting, then none", kQ, -2, 3, kQ, -1, "Q"},
        {"Escape unbinds", kEscape, -2, 3, -1, -1, "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        clearAll();
        open();
        // Accel starts on UP, so each expected result, including the unbound -1, differs from the
        // start and proves that the capture wrote it.
        bindKeyboard1("Accel", 200, -1);
        setup(-2);
        capture(1);
        EXPECT_EQ(text("Accel"), "PRESS KEY");
        EXPECT_EQ(integer("Controller/Win32/WM_CHAR"), -1) << "the capture clears the last character";
        holdKey(c.key, true);
        if (c.character != -2) typed(c.character);
        // Drops the sounds of opening the screen and selecting the row, so the first one found
        // below comes from the capture.
        sfTest::takeSoundRequests();
        // With a character already there, the capture binds on the first step. Without one, three
        // steps still show the prompt and the fourth, after this loop, binds. Escape goes through
        // the same wait before it unbinds.
        for (int i = 0; i < c.waits; ++i) {
            step();
            EXPECT_EQ(text("Accel"), "PRESS KEY") << "wait " << i;
        }
        step();
        EXPECT_EQ(binding("Accel", "/DirectInput"), c.code);
        EXPECT_EQ(binding("Accel", "/Ascii"), c.ascii);
        EXPECT_EQ(text("Accel"), c.shown);
        const auto sounds = sfTest::takeSoundRequests();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds[0], c.key == kEscape ? "Frontend/ButtonDisabled" : "Frontend/ButtonClick");
        holdKey(c.key, false);
        step();
        EXPECT_EQ(enUIState::instance().active(), 1) << "the highlight comes back the tick after";
        close();
    }
}

TEST_F(ControllerScreenTest, F8IsRefusedAndAKeyHeldAtTheStartWaitsForItsRelease) {
    open();
    // Return goes down before the screen opens and stays down, so the first tick of the capture
    // does not see it released, unlike in the other tests.
    holdKey(kReturn, true);  // the press that selected the row
    setup(-2);
    capture(1);
    step();
    EXPECT_EQ(text("Accel"), "PRESS KEY") << "the held key is latched";
    holdKey(kF8, true);
    sfTest::takeSoundRequests();
    step();
    EXPECT_EQ(sfTest::takeSoundRequests(), std::vector<std::string>{"Frontend/ButtonDisabled"});
    step();
    EXPECT_TRUE(sfTest::takeSoundRequests().empty()) << "refused once, then latched";
    EXPECT_EQ(text("Accel"), "PRESS KEY") << "still waiting";
    holdKey(kF8, false);
    holdKey(kReturn, false);
    // This step lets the capture see both keys up. Without it, Return would go from held to held
    // and stay latched.
    step();
    holdKey(kReturn, true);
    typed(-1);
    // No character follows Return, so three steps pass in waiting and the fourth binds it.
    for (int i = 0; i < 4; ++i) step();
    EXPECT_EQ(binding("Accel", "/DirectInput"), kReturn) << "released and pressed again, it counts";
}

TEST_F(ControllerScreenTest, AKeyTakenFromOtherActionsByCodeOrByCharacter) {
    open();
    // Reverse shares the code of Q, Brake sits on A but shares the character 'q', and TurnLeft
    // shares neither. The capture of Q with 'q' therefore has one rival by code, one by character
    // and one bystander.
    bindKeyboard1("Reverse", kQ, -1);
    bindKeyboard1("Brake", kA, 'q');
    bindKeyboard1("TurnLeft", kW, 'w');
    setup(-2);
    capture(1);
    holdKey(kQ, true);
    typed('q');
    step();
    // A match on either half clears both: Brake loses its A as well, because its character was
    // 'q'.
    const struct {
        const char* action;
        int32_t code, ascii;
    } after[] = {{"Accel", kQ, 'q'}, {"Reverse", -1, -1}, {"Brake", -1, -1}, {"TurnLeft", kW, 'w'}};
    for (const auto& a : after) {
        EXPECT_EQ(binding(a.action, "/DirectInput"), a.code) << a.action;
        EXPECT_EQ(binding(a.action, "/Ascii"), a.ascii) << a.action;
    }
    EXPECT_EQ(text("Reverse"), "?");
    // Pause was not bound by this test and still shows ESCAPE, which works beside whatever key is
    // bound to it.
    EXPECT_EQ(text("Pause"), "ESCAPE");
    // This goes straight into the broker, past the screen, so the screen is closed and opened
    // again to build the text from it.
    bindKeyboard1("Pause", kW, -1);
    close();
    setup(-2);
    EXPECT_EQ(text("Pause"), "ESCAPE OR W");
}

TEST_F(ControllerScreenTest, MissingBindingsTakeTheOlderPlainKeyOrNone) {
    open();
    // These keys have no "/DirectInput" suffix, the older form. Both hold W, and a key can serve
    // one action only, so the binding read later takes it from the earlier one.
    setInt("Controller/Car/Keyboard2/Accel", kW);
    setInt("Controller/Car/Keyboard2/Brake", kW);
    setInt("Controller/Car/Keyboard2/Reset/DirectInput", 300);  // no key has that code
    setup(-1);
    EXPECT_EQ(binding("Accel", "/DirectInput", "Controller/Car/Keyboard2/"), -1) << "Brake, read after it, took W";
    EXPECT_EQ(binding("Brake", "/DirectInput", "Controller/Car/Keyboard2/"), kW);
    EXPECT_EQ(binding("Brake", "/Ascii", "Controller/Car/Keyboard2/"), -1);
    // Reverse has neither the new nor the older key, so it is created as unbound.
    EXPECT_EQ(binding("Reverse", "/DirectInput", "Controller/Car/Keyboard2/"), -1);
    EXPECT_EQ(text("Brake"), "W");
    EXPECT_EQ(text("Reset"), "?") << "a code outside the keys reads as unbound";
    EXPECT_EQ(str("Frontend/ControllerSetup/Subtitle"), "KEYBOARD 2");
    EXPECT_EQ(str("Frontend/ControllerSetup/GearUpHackText"), "GEAR UP/GEAR DOWN");
    close();
    EXPECT_EQ(files.saves, std::vector<std::string>{"options 2"}) << "what was created is saved";
}

TEST_F(ControllerScreenTest, BackAndBtBackRestoreTheBindingsTheScreenOpenedOnAndDefaultsLoadThem) {
    // Back once loaded the defaults profile, which then replaced the player's own bindings in the next save.
    const struct {
        const char* why;
        int32_t control, active;
        int32_t accel, reverse;
        bool leaves;
    } cases[] = {
        {"Escape (back)", 5, -100, kQ, -1, true},
        {"BtBack", 4, 20, kQ, -1, true},
        {"Defaults", 4, 14, 200, kQ, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        clearAll();
        open();
        // The recorder belongs to the fixture and not to the case, so the load made by one row
        // would otherwise count in the next.
        files.loads.clear();
        bindKeyboard1("Accel", kQ, 'q');
        setup(-2);
        capture(2);  // Reverse to W
        holdKey(kW, true);
        typed('w');
        step();
        // The release and one more step end the capture fully, so that the control sent next goes
        // to the screen's items.
        holdKey(kW, false);
        step();
        ASSERT_EQ(binding("Reverse", "/DirectInput"), kW);
        step(c.control, c.active);
        EXPECT_EQ(binding("Accel", "/DirectInput"), c.accel);
        EXPECT_EQ(binding("Reverse", "/DirectInput"), c.reverse);
        EXPECT_EQ(files.loads.empty(), c.leaves) << "only Defaults loads the defaults profile";
        auto* s = static_cast<gaFEScreenPCControllerSetupAI*>(host->behaviour(0));
        // 36 is the screen that both ways back lead to; -1 means that no change was asked for.
        EXPECT_EQ(s->base->nextScreen(), c.leaves ? 36 : -1);
        if (!c.leaves) {
            EXPECT_EQ(files.loads, std::vector<std::string>{"Keyboard1Defaults"});
        }
        close();
    }
}

TEST_F(ControllerScreenTest, AMissingDefaultsProfileChangesNothing) {
    open();
    // Every action is stored as unbound beforehand. The screen then has nothing to create on
    // opening, so a save on closing could come only from the Defaults button.
    for (const char* action : gaControllerProfile::kActionNames) {
        setInt((std::string("Controller/Car/Keyboard2/") + action + "/DirectInput").c_str(), -1);
        setInt((std::string("Controller/Car/Keyboard2/") + action + "/Ascii").c_str(), -1);
    }
    setup(-1);  // "Keyboard2Defaults" is not there
    files.saves.clear();
    step(4, 14);
    // The request is made even though the profile cannot be found, and ProfileFiles writes nothing
    // for it.
    EXPECT_EQ(files.loads, std::vector<std::string>{"Keyboard2Defaults"});
    close();
    EXPECT_TRUE(files.saves.empty()) << "nothing was bound or created";
}

TEST_F(ControllerScreenTest, TheRowsStandAtTheirYAndTheKeyboardLosesTheControllersWidgets) {
    open();
    for (const char* action : gaControllerProfile::kActionNames) {
        const std::string row = std::string("CS_") + action;
        // These three actions get no entities. Their kRowY has to be 0, since the loop below skips
        // such actions and would fail on a missing entity otherwise.
        if (row == "CS_GearUp" || row == "CS_GearDown" || row == "CS_Handbrake") continue;
        entity(row.c_str());
        enEgg* text = entity((row + "Text").c_str());
        text->setBehaviour(0, new enUIText());
    }
    entity("CS_Defaults");
    entity("CS_TypeText");
    // Group 2 holds the widgets meant for controllers, which a keyboard layout removes.
    entity("TypeOnly")->group = 2;
    enEggManager::instance().update();  // onto the tick lists
    setup(-2);
    for (int32_t a = 0; a < gaControllerProfile::kActions; ++a) {
        const int32_t y = gaFEScreenPCControllerSetupAI::kRowY[a];
        if (y == 0) continue;
        const std::string row = std::string("CS_") + gaControllerProfile::kActionNames[a];
        const float* at = position(row.c_str());
        ASSERT_NE(at, nullptr) << row;
        EXPECT_EQ(at[0], 100.0f) << row;
        // The row's entity stands 12 above the table's y and its text 10 above, so a y of 100
        // would give 88 and 90.
        EXPECT_EQ(at[1], float(y - 12)) << row;
        enEgg* text = enEggManager::instance().findByName(enName((row + "Text").c_str()));
        EXPECT_EQ(text->part2d()->transform.m[3][0], 420.0f);
        EXPECT_EQ(text->part2d()->transform.m[3][1], float(y - 10));
        // The text keeps a start position of its own. It has to move together with the transform,
        // or the two would disagree about the row.
        EXPECT_EQ(static_cast<enUIText*>(text->behaviour(0))->startPosition[1], float(y - 10)) << "the text keeps its row";
    }
    EXPECT_TRUE(enEggManager::instance().findByName(enName("TypeOnly"))->isDead());
    // The type text is hidden and stays alive, unlike the group 2 entity above.
    EXPECT_EQ(enEggManager::instance().findByName(enName("CS_TypeText"))->part2d()->flags2d & EN2D_VISIBLE, 0);
    ASSERT_FALSE(frontendMouse().records.empty());
    // Records are told apart by size here: the Defaults button is 140 wide, and the first row
    // after it is 279 by 22.
    EXPECT_EQ(frontendMouse().records[0].rect.width, 140) << "Defaults first";
    EXPECT_EQ(frontendMouse().records[1].rect.width, 279);
    EXPECT_EQ(frontendMouse().records[1].rect.height, 22);
}

namespace {
class ControllerSetupTest : public ControllerScreenTest {
protected:
    /// One scripted joystick at rest, its set-up screen open.
    void openJoystick() {
        open(1);
        // 32768 is the middle of the raw range 0 to 65535, so no axis counts as moved when a
        // capture begins. The tests write their bindings after this and then call setup(0, guid)
        // themselves.
        for (int a = 0; a < 8; ++a) rig->system.setAxis(rig->joystick[0], a, 32768);
        guid = rig->guidText(0);
        ASSERT_FALSE(guid.empty());
        // The bindings are kept by the device's guid, so the joystick has to be open before the
        // prefix can be built.
        prefix = "Controller/Car/Joystick" + guid + "/";
    }
    int32_t joy(const char* action, const char* suffix) const { return binding(action, suffix, prefix.c_str()); }
    void setJoy(const char* action, int32_t type, int32_t button, int32_t axis) const {
        // Type tells which field counts: 0 a button, 1 an axis, and 3 a key, whose code is then
        // kept in Button. An axis is stored as its index for the positive direction and as 100
        // plus the index for the negative, so 102 is axis 2 negative.
        setInt((prefix + action + "/Type").c_str(), type);
        setInt((prefix + action + "/Button").c_str(), button);
        setInt((prefix + action + "/Axis").c_str(), axis);
        setInt((prefix + action + "/Ascii").c_str(), -1);
    }
    std::string guid, prefix;
};
}  // namespace

TEST_F(ControllerSetupTest, AnAxisMovedPastHalfBindsItsDirectionAndTheTurnsTakeOpposites) {
    const struct {
        // The shown number is one higher than the index, so code 100 reads "- AXIS 1". The
        // distance from rest decides: raw 16384 is (16384 - 32768) / 32768 = -0.5 and does not
        // bind, while 16383 lies just beyond and does.
        const char* why;
        int32_t button;  // the row selected
        int axis;
        int32_t raw;
        const char* action;
        int32_t code;
        const char* shown;
        const char* other;  // the opposite turn, or null
        int32_t otherCode;
        const char* otherShown;
    } cases[] = {
        {"TurnLeft on axis 0 negative", 3, 0, 0, "TurnLeft", 100, "- AXIS 1", "TurnRight", 0, "+ AXIS 1"},
        {"TurnRight on axis 0 positive", 4, 0, 65535, "TurnRight", 0, "+ AXIS 1", "TurnLeft", 100, "- AXIS 1"},
        {"Accel on axis 2 negative: no opposite", 1, 2, 1000, "Accel", 102, "- AXIS 3", nullptr, 0, ""},
        {"exactly 0.5 away is not enough", 1, 1, 16384, "Accel", -1, "?", nullptr, 0, ""},
        {"just past 0.5 is", 1, 1, 16383, "Accel", 101, "- AXIS 2", nullptr, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        clearAll();
        openJoystick();
        setJoy("Accel", 0, -1, -1);
        // Brake starts on the very axis and direction the case is about to bind, so each
        // successful capture also has a holder to clear.
        setJoy("Brake", 1, -1, c.code);  // a holder of the same axis lets go of it
        setup(0, guid);
        capture(c.button);
        EXPECT_EQ(text(c.action), "MOVE CONTROLLER");
        rig->system.setAxis(rig->joystick[0], c.axis, c.raw);
        step();
        EXPECT_EQ(joy(c.action, "/Axis"), c.code);
        // A code of -1 marks the case in which the axis did not move far enough and the capture
        // goes on.
        if (c.code != -1) {
            EXPECT_EQ(joy(c.action, "/Type"), 1);
            EXPECT_EQ(text(c.action), c.shown);
            EXPECT_EQ(joy("Brake", "/Type"), 0) << "the axis's old holder is unbound";
            EXPECT_EQ(joy("Brake", "/Axis"), -1);
        } else {
            EXPECT_EQ(text(c.action), "MOVE CONTROLLER") << "still capturing";
        }
        // Binding one turn sets the other to the same axis in the opposite direction: TurnLeft on
        // 100 puts TurnRight on 0, and the reverse.
        if (c.other) {
            EXPECT_EQ(joy(c.other, "/Type"), 1);
            EXPECT_EQ(joy(c.other, "/Axis"), c.otherCode);
            EXPECT_EQ(text(c.other), c.otherShown);
        }
        close();
    }
}

TEST_F(ControllerSetupTest, AButtonTakenFromItsHolderEscapeUnbindsAndBindingsPastTheDeviceReadUnbound) {
    openJoystick();
    setJoy("Accel", 0, 2, -1);
    setJoy("Brake", 0, 3, -1);
    setJoy("Reset", 0, 40, -1);      // past the 32 buttons
    setJoy("LookBack", 1, -1, 9);    // past the 8 axes
    // 150 would be axis 50 in the negative direction, beyond the 8 axes just as the plain 9 is.
    setJoy("ChangeView", 1, -1, 150);
    setJoy("Pause", 3, 300, -1);     // a key code no key has
    setup(0, guid);
    // Buttons are shown counted from 1, so index 2 reads "BUTTON 3".
    EXPECT_EQ(text("Accel"), "BUTTON 3");
    for (const char* unbound : {"Reset", "LookBack", "ChangeView"}) EXPECT_EQ(text(unbound), "?") << unbound;
    // The unusable key code drops out of the text, and the ESCAPE that Pause shows in any case
    // remains.
    EXPECT_EQ(text("Pause"), "ESCAPE");
    EXPECT_EQ(str("Frontend/ControllerSetup/Subtitle"), "SCRIPTED WHEEL 0");
    capture(1);
    rig->system.setButton(rig->joystick[0], 3, true);
    step();
    EXPECT_EQ(joy("Accel", "/Button"), 3);
    EXPECT_EQ(text("Accel"), "BUTTON 4");
    EXPECT_EQ(joy("Brake", "/Button"), -1) << "the button's old holder is unbound";
    EXPECT_EQ(text("Brake"), "?");
    // The button is let go and the capture finished before the next one starts, so Escape is the
    // sole input the second capture sees.
    rig->system.setButton(rig->joystick[0], 3, false);
    step();
    capture(1);
    holdKey(kEscape, true);
    // One step is enough here, while the keyboard layout lets three ticks pass before Escape
    // unbinds.
    step();
    EXPECT_EQ(joy("Accel", "/Button"), -1) << "Escape unbinds";
    EXPECT_EQ(joy("Accel", "/Type"), 0);
    EXPECT_EQ(text("Accel"), "?");
}

TEST_F(ControllerSetupTest, CloseWritesDefinedAndTheTypeAndSavesWhatWasCreated) {
    openJoystick();
    setup(0, guid);
    EXPECT_EQ(integer(("Controller/Types/Joystick" + guid).c_str()), -1) << "a missing type is created as -1";
    // The stored -1 remains in the controller's own key; the screen works on a separate shown
    // value, which has to be a valid choice.
    EXPECT_EQ(integer("Frontend/ControllerSetup/Type"), 0) << "shown clamped to 0..2";
    EXPECT_EQ(joy("Accel", "/Type"), 0) << "a missing binding is created unbound";
    EXPECT_EQ(joy("Accel", "/Button"), -1);
    // Changes the shown type as the player would. The value reaches the controller's own key when
    // the screen closes.
    setInt("Frontend/ControllerSetup/Type", 2);
    close();
    EXPECT_TRUE(enBroker::instance().getBool(enName((prefix + "Defined").c_str())));
    EXPECT_EQ(integer(("Controller/Types/Joystick" + guid).c_str()), 2);
    EXPECT_EQ(files.saves, std::vector<std::string>{"options 2"});
    // A created binding has to carry the options flag as well as a value.
    EXPECT_TRUE(enBroker::instance().value(enName((prefix + "Accel/Type").c_str())).flags() & EN_BF_OPTIONS);
}

TEST_F(ControllerSetupTest, AnUnpluggedControllerReadsAsTheNullControllerAndCapturesNothing) {
    open(0);
    // No device has this guid. The screen has to open all the same, with unbound rows and an empty
    // subtitle.
    setup(3, "{GONE}");
    EXPECT_EQ(text("Accel"), "?");
    EXPECT_EQ(str("Frontend/ControllerSetup/Subtitle"), "");
    capture(1);
    // With no device there are no buttons or axes to read, so the prompt stays until a key comes.
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(text("Accel"), "MOVE CONTROLLER");
    holdKey(kQ, true);
    typed('q');
    step();
    EXPECT_EQ(integer("Controller/Car/Joystick{GONE}/Accel/Type"), 3) << "a key still binds";
    EXPECT_EQ(integer("Controller/Car/Joystick{GONE}/Accel/Button"), kQ);
    EXPECT_EQ(text("Accel"), "Q");
    files.loads.clear();
    holdKey(kQ, false);
    step();
    step(4, 14);
    // The profile's number is the layout plus 3: -2 gives Keyboard1Defaults, -1 gives
    // Keyboard2Defaults and 3 gives Keyboard6Defaults.
    EXPECT_EQ(files.loads, std::vector<std::string>{"Keyboard6Defaults"}) << "layout 3's profile, which need not exist";
}

namespace {
class ControllerOptionsTest : public ControllerScreenTest {
protected:
    gaFEScreenPCControllerOptionsAI* options() {
        // The devices and the stored copies have to be in place before this call, because the
        // screen checks the copies against the controllers when it opens.
        auto* s = screen<gaFEScreenPCControllerOptionsAI>();
        step();
        return s;
    }
    static void copies(int32_t p1, int32_t p2) {
        // A copy says which layout a player uses: 0 and 1 are the two keyboards, and 2 is the
        // first controller.
        setInt("Controller/DeviceMapCopy/Player1", p1);
        setInt("Controller/DeviceMapCopy/Player2", p2);
    }
};
}  // namespace

TEST_F(ControllerOptionsTest, StoredCopiesBeyondTheControllersAreResetAndSavedOnLeaving) {
    const struct {
        const char* why;
        int joysticks;
        // The highest valid copy is 1 plus the number of controllers, so 2 needs one controller
        // and 3 needs two. One bad copy resets both players to 0 and 1: in the row with 3 and 0,
        // the valid 0 becomes 1 too.
        int32_t p1, p2;  // -9: missing
        int32_t wantP1, wantP2;
        bool saved;
    } cases[] = {
        {"a stored 2 with no controller", 0, 2, 1, 0, 1, true},
        {"a missing copy", 0, -9, 1, 0, 1, true},
        {"a negative copy", 0, -1, 1, 0, 1, true},
        {"a 2 with one controller is valid", 1, 2, 0, 2, 0, false},
        {"a 3 with one controller is not", 1, 3, 0, 0, 1, true},
        {"two layouts, nothing changed", 0, 1, 0, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        clearAll();
        open(c.joysticks);
        files.saves.clear();
        // For -9 the key is not written at all, which differs from storing a negative number.
        if (c.p1 != -9) setInt("Controller/DeviceMapCopy/Player1", c.p1);
        setInt("Controller/DeviceMapCopy/Player2", c.p2);
        options();
        EXPECT_EQ(integer("Controller/DeviceMapCopy/Player1"), c.wantP1);
        EXPECT_EQ(integer("Controller/DeviceMapCopy/Player2"), c.wantP2);
        EXPECT_EQ(enUIState::instance().active(), 6);
        close();
        EXPECT_EQ(files.saves.size(), c.saved ? 1u : 0u);
    }
}

TEST_F(ControllerOptionsTest, TheStrengthTextShowsPercentOrOff) {
    const struct {
        float strength;
        const char* shown;
    } cases[] = {{0.0f, "off"}, {0.005f, "off"}, {0.01f, "1%"}, {0.5f, "50%"}, {0.999f, "99%"}, {1.0f, "100%"}};
    for (const auto& c : cases) {
        clearAll();
        open();
        copies(0, 1);
        enBroker::instance().setFloat(enName("Controller/ForceFeedback/Strength"), c.strength);
        options();
        step();
        EXPECT_EQ(str("Controller/ForceFeedback/StrengthText"), c.shown) << c.strength;
        // Cleared just before closing, so that a save found afterwards comes from the close
        // itself.
        files.saves.clear();
        close();
        EXPECT_TRUE(files.saves.empty()) << "saves only on change";
    }
    clearAll();
    open();
    copies(0, 1);
    options();
    EXPECT_TRUE(enBroker::instance().exists(enName("Controller/ForceFeedback/Strength"))) << "created when missing";
    // Changed while the screen is open. On closing, the strength differs from the one the screen
    // opened with, and that leads to the save.
    enBroker::instance().setFloat(enName("Controller/ForceFeedback/Strength"), 0.5f);
    close();
    EXPECT_EQ(files.saves, std::vector<std::string>{"options 2"}) << "a changed strength is saved";
}

TEST_F(ControllerOptionsTest, LeftAndRightStepThePlayersLayoutAndACopyPastTheListShowsTheController) {
    open(1);
    copies(0, 3);
    setInt("Controller/DeviceMapCopy/Player2", 2);
    options();
    EXPECT_EQ(str("Frontend/PCControllerOptions/Player1Text"), "KEYBOARD 1");
    EXPECT_EQ(str("Frontend/PCControllerOptions/Player2Text"), "SCRIPTED WHEEL 0");
    EXPECT_EQ(str("Frontend/ControllerOptions/ControllerLabel0"), "SCRIPTED WHEEL 0");
    const struct {
        // The rows build on each other, starting from copies 0 and 2. Items 1 and 2 are the
        // players' rows, and stepping moves between the two keyboards. Player 2 starts on 2, the
        // controller, from where right does nothing and left leads to 1; right does not lead back
        // to 2.
        int32_t control, active;
        int32_t p1, p2;
        const char* text1;
        const char* text2;
    } steps[] = {
        {3, 1, 1, 2, "KEYBOARD 2", "SCRIPTED WHEEL 0"},  // right
        {3, 1, 1, 2, "KEYBOARD 2", "SCRIPTED WHEEL 0"},  // right at the list's end
        {3, 2, 1, 2, "KEYBOARD 2", "SCRIPTED WHEEL 0"},  // past the list only steps down
        {2, 2, 1, 1, "KEYBOARD 2", "KEYBOARD 2"},
        {2, 1, 0, 1, "KEYBOARD 1", "KEYBOARD 2"},
        {2, 1, 0, 1, "KEYBOARD 1", "KEYBOARD 2"},  // left at the start
        {2, 6, 0, 1, "KEYBOARD 1", "KEYBOARD 2"},  // left on another button
    };
    for (const auto& s : steps) {
        step(s.control, s.active);
        // A step without a control separates the presses and gives the screen a tick before its
        // texts are read.
        step();
        EXPECT_EQ(integer("Controller/DeviceMapCopy/Player1"), s.p1);
        EXPECT_EQ(integer("Controller/DeviceMapCopy/Player2"), s.p2);
        EXPECT_EQ(str("Frontend/PCControllerOptions/Player1Text"), s.text1);
        EXPECT_EQ(str("Frontend/PCControllerOptions/Player2Text"), s.text2);
    }
    step(5);  // back
    // Player 2 had been stepped from 2 to 1, so finding 2 again shows that the copies from the
    // opening were put back.
    EXPECT_EQ(integer("Controller/DeviceMapCopy/Player2"), 2) << "back restores the copies";
    EXPECT_EQ(static_cast<gaFEScreenPCControllerOptionsAI*>(host->behaviour(0))->base->nextScreen(), 31);
}

TEST_F(ControllerOptionsTest, DefineHandsTheLayoutAndTheControllersGuidToTheSetUp) {
    const struct {
        // Button 4 defines player 1's layout and button 5 player 2's. The layout handed on is the
        // copy minus 2, so copies 0, 1 and 2 become -2, -1 and 0. The guid is filled for a
        // controller and left empty for a keyboard.
        int32_t button, p1, p2;
        int32_t layout;
        bool guid;
    } cases[] = {{4, 0, 1, -2, false}, {5, 0, 1, -1, false}, {4, 2, 1, 0, true}};
    for (const auto& c : cases) {
        clearAll();
        open(1);
        copies(c.p1, c.p2);
        options();
        step(4, c.button);
        EXPECT_EQ(integer("Frontend/ControllerSetup/Controller"), c.layout);
        EXPECT_EQ(str("Frontend/ControllerSetup/GUID"), c.guid ? rig->guidText(0) : "");
        EXPECT_EQ(static_cast<gaFEScreenPCControllerOptionsAI*>(host->behaviour(0))->base->nextScreen(), 35);
        close();
    }
}

TEST_F(ControllerSetupTest, ScansRunFromTheLastKeyButtonAndAxis) {
    const struct {
        const char* why;
        // Inputs listed together go down before the same step, so one scan sees them all and its
        // order decides which is bound.
        std::vector<int> keys, buttons, axes;
        int32_t type, button, axis;
    } cases[] = {
        {"Q and W together: W, the later row", {kQ, kW}, {}, {}, 3, kW, -1},
        {"A and UP together: UP, a row of the upper table", {kA, 200}, {}, {}, 3, 200, -1},
        {"buttons 1 and 4: button 4", {}, {1, 4}, {}, 0, 4, -1},
        {"axes 0 and 3: axis 3", {}, {}, {0, 3}, 1, -1, 3},
        {"a button wins over an axis and a key", {kQ}, {2}, {5}, 0, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        clearAll();
        openJoystick();
        setJoy("Accel", 0, -1, -1);
        setup(0, guid);
        capture(1);
        for (int k : c.keys) holdKey(k, true);
        for (int b : c.buttons) rig->system.setButton(rig->joystick[0], b, true);
        // 65535 is the positive end, so the expected axis code equals the index without the added
        // 100.
        for (int a : c.axes) rig->system.setAxis(rig->joystick[0], a, 65535);
        typed(-1);
        // A key without a character needs four steps to bind. Buttons and axes get the same
        // number, so the extra steps must leave their binding as it is.
        for (int i = 0; i < 4; ++i) step();
        EXPECT_EQ(joy("Accel", "/Type"), c.type);
        EXPECT_EQ(joy("Accel", "/Button"), c.button);
        EXPECT_EQ(joy("Accel", "/Axis"), c.axis);
        close();
    }
    clearAll();
    // The same pair of keys on a keyboard layout, opened without a joystick, where the result is
    // kept under "/DirectInput" instead of Type and Button.
    open();
    setup(-2);
    capture(1);
    holdKey(kQ, true);
    holdKey(kW, true);
    typed(-1);
    for (int i = 0; i < 4; ++i) step();
    EXPECT_EQ(binding("Accel", "/DirectInput"), kW) << "the keyboard layouts scan the same way";
}
