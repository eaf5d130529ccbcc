// The menu-navigation adapter (the source follows the device the player last moved, held after a
// re-arm) and the keyboard-flags adapter of the game controller.
#include <gtest/gtest.h>

#include "engine/core/enInputManager.h"
#include "game/control/gaKeyboardFlagsInput.h"
#include "game/control/gaMenuNavigationInput.h"
#include "tests/support/inputRig.h"

namespace {

int32_t raw(float v) {
    const float r = 32768.0f + v * 32768.0f;
    return int32_t(r > 65535.0f ? 65535.0f : r);
}

// Two joysticks and one menu record, with the first tick already taken, so that what a test
// changes is measured against a stored reading. The menu is declared after the rig and is
// therefore destroyed before it.
class gaMenuNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.open());
        rig.tick();  // the adapter is made and the first readings stored
        nav = dynamic_cast<gaMenuNavigationInput*>(menu.adapter());
        ASSERT_NE(nav, nullptr);
    }
    // Only sets the two axes; the adapter reads them at the next tick. Negative y is up.
    void stick(int joystick, float x, float y) {
        rig.system.setAxis(rig.joystick[joystick], 0, raw(x));
        rig.system.setAxis(rig.joystick[joystick], 1, raw(y));
    }
    inputRig rig{2};
    enMenuInput menu{0};
    gaMenuNavigationInput* nav = nullptr;
};

}  // namespace

TEST_F(gaMenuNavigationTest, TheKeyboardDrivesUntilAStickMovesBy0Point3) {
    EXPECT_EQ(nav->joystickCount(), 2);
    EXPECT_EQ(nav->source(), -1);
    rig.system.setKey(205, true);  // right
    rig.tick();
    EXPECT_EQ(menu.right, 1);
    EXPECT_EQ(menu.left, 0);
    // Letting the key go is a keyboard change in the same tick as the stick's move, yet the stick
    // becomes the source. -1 stands for the keyboard, 0 and up for a joystick.
    rig.system.releaseAllKeys();
    stick(0, 0.3f, -0.6f);
    rig.tick();
    EXPECT_EQ(nav->source(), 0);
    EXPECT_EQ(menu.right, 0) << "the stick's 0.3 is not past 0.5";
    EXPECT_EQ(menu.up, 1) << "and its y drives from this tick";
    EXPECT_EQ(menu.down, 0);
}

// A reading is compared with the one of the tick before, not with rest: 0.25 is only 0.15 from the
// stored 0.1, so the keyboard stays the source. The step from 0.25 to 0.6 is 0.35 and counts.
TEST_F(gaMenuNavigationTest, ADriftOfLessThan0Point2IsNoMove) {
    stick(1, 0.1f, 0.0f);
    rig.tick();
    EXPECT_EQ(nav->source(), -1) << "0.1 from rest";
    stick(1, 0.25f, 0.0f);
    rig.tick();
    EXPECT_EQ(nav->source(), -1) << "0.15 further";
    stick(1, 0.6f, 0.0f);
    rig.tick();
    EXPECT_EQ(nav->source(), 1);
    EXPECT_EQ(menu.right, 1);
}

TEST_F(gaMenuNavigationTest, KeyboardFlags) {
    struct Case {
        std::vector<int> keys;
        uint8_t select, back, left, right, up, down;
        const char* why;
    };
    const Case cases[] = {
        {{203, 205}, 0, 0, 0, 0, 0, 0, "left and right together: neither"},
        {{200, 208}, 0, 0, 0, 0, 0, 0, "up and down together: neither"},
        {{203}, 0, 0, 1, 0, 0, 0, "left"},
        {{208}, 0, 0, 0, 0, 0, 1, "down"},
        {{28}, 1, 0, 0, 0, 0, 0, "return selects"},
        {{57}, 1, 0, 0, 0, 0, 0, "so does space"},
        {{1}, 0, 1, 0, 0, 0, 0, "escape goes back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The rows share one fixture, so keys of the row before would add to this one's.
        rig.system.releaseAllKeys();
        for (int k : c.keys) rig.system.setKey(k, true);
        rig.tick();
        EXPECT_EQ(menu.select, c.select);
        EXPECT_EQ(menu.back, c.back);
        EXPECT_EQ(menu.left, c.left);
        EXPECT_EQ(menu.right, c.right);
        EXPECT_EQ(menu.up, c.up);
        EXPECT_EQ(menu.down, c.down);
    }
}

// A button press takes the source without any stick move. In the second tick one button goes up as
// the other goes down, so back has to clear while select sets.
TEST_F(gaMenuNavigationTest, JoystickButtonsSelectAndGoBack) {
    rig.system.setButton(rig.joystick[1], 1, true);
    rig.tick();
    EXPECT_EQ(nav->source(), 1);
    EXPECT_EQ(menu.back, 1);
    EXPECT_EQ(menu.select, 0);
    rig.system.setButton(rig.joystick[1], 1, false);
    rig.system.setButton(rig.joystick[1], 0, true);
    rig.tick();
    EXPECT_EQ(menu.select, 1);
    EXPECT_EQ(menu.back, 0);
}

TEST_F(gaMenuNavigationTest, WhenSeveralDevicesChangeInOneTickTheLastWins) {
    rig.system.setKey(203, true);
    stick(0, -1.0f, 0.0f);
    stick(1, 1.0f, 0.0f);
    rig.tick();
    EXPECT_EQ(nav->source(), 1);
    EXPECT_EQ(menu.right, 1);
}

TEST_F(gaMenuNavigationTest, AReArmHoldsTheSourceFor15Ticks) {
    menu.rearm = 1;
    rig.tick();
    EXPECT_EQ(menu.rearm, 0) << "the adapter clears the request";
    // The count starts at 15 and this same tick already takes one off.
    EXPECT_EQ(nav->holdOff(), 14);
    // These passes use up the remaining 14 ticks, each moving the stick by far more than a
    // take-over needs. The last one, i = 13, leaves it at 1.0, the reading that the still tick
    // after the loop is compared with.
    for (int i = 0; i < 14; ++i) {
        stick(0, (i % 2) ? 1.0f : -1.0f, 0.0f);  // wiggling the whole time
        rig.tick();
        EXPECT_EQ(nav->source(), -1) << i;
    }
    EXPECT_EQ(nav->holdOff(), 0);
    rig.tick();
    EXPECT_EQ(nav->source(), -1) << "the last reading was stored: a still stick takes nothing";
    stick(0, -1.0f, 0.0f);
    rig.tick();
    EXPECT_EQ(nav->source(), 0) << "it takes over when it changes again";
}

TEST(gaMenuNavigationInput, TheFirstTickOnlyFillsTheStoredStates) {
    inputRig rig(1);
    ASSERT_TRUE(rig.open());
    rig.system.setAxis(rig.joystick[0], 0, 65535);
    rig.system.setKey(200, true);
    // Made after the axis and the key are set, so its first tick finds both on. The stick at full
    // travel is stored without counting as a move, while the Up key already drives the menu.
    enMenuInput menu(0);
    rig.tick();
    auto* nav = dynamic_cast<gaMenuNavigationInput*>(menu.adapter());
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->source(), -1);
    EXPECT_EQ(menu.up, 1);
    EXPECT_EQ(menu.right, 0);
}

TEST(gaMenuNavigationInput, NoDevicesReadAsNothing) {
    enInputManager::instance().resetToDefaults();
    enMenuInput menu(0);
    gaMenuNavigationInput nav(menu);
    EXPECT_EQ(nav.joystickCount(), 0);
    // Stepped by hand, as no rig ticks here: the first call fills the stored state, the second
    // compares against it.
    nav.update();
    nav.update();
    EXPECT_EQ(menu.select + menu.back + menu.left + menu.right + menu.up + menu.down, 0);
}

TEST(gaKeyboardFlagsInput, EscapeIsOnePressAndSkipsAsSpaceAndReturnDo) {
    inputRig rig;
    ASSERT_TRUE(rig.open());
    gaKeyboardFlagsClient flags;
    EXPECT_EQ(flags.index(), -1);
    rig.tick();
    rig.system.setKey(1, true);
    rig.tick();
    EXPECT_EQ(flags.escape, 1);
    EXPECT_EQ(flags.skip, 1);
    rig.tick();
    EXPECT_EQ(flags.escape, 0) << "held: once only";
    EXPECT_EQ(flags.skip, 0);
    struct Case {
        int key;
        uint8_t escape, chat, skip;
    };
    for (const Case& c : {Case{66, 0, 1, 0}, Case{57, 0, 0, 1}, Case{28, 0, 0, 1}, Case{59, 0, 0, 0}}) {
        rig.system.releaseAllKeys();
        // A tick with all keys up separates the rows, which makes each press a new one.
        rig.tick();
        rig.system.setKey(c.key, true);
        rig.tick();
        EXPECT_EQ(flags.escape, c.escape) << c.key;
        EXPECT_EQ(flags.chat, c.chat) << c.key;
        EXPECT_EQ(flags.skip, c.skip) << c.key;
        EXPECT_EQ(flags.third, 0);
    }
}

TEST(gaKeyboardFlagsClient, TheGameControllersClientStartsAsKindOneWithItsFlagsClearAndTwoNullWords) {
    gaKeyboardFlagsClient flags;
    EXPECT_EQ(flags.index(), -1);
    EXPECT_EQ(flags.kind(), 1);
    EXPECT_EQ(flags.escape + flags.chat + flags.third + flags.skip, 0);
    EXPECT_EQ(flags.words[0], nullptr);
    EXPECT_EQ(flags.words[1], nullptr);
}
