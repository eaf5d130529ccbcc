// The pause menu: opening freezes and darkens in 8 ticks, continuing lifts in 6, wrapping selections,
// a held select, restart and quit with their confirmation and the fade to black, back in the
// confirmation, the network game's two options without freezing, the link pause, and the mouse.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enString.h"
#include "engine/sound/enSoundManager.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/network/gaNetworkSession.h"
#include "game/ui/gaFrontendPauseMenuAI.h"
#include "game/ui/gaFrontendStandardButtonAI.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
bool key(const char* k) { return broker().getBool(enName(k)); }
// The pointer is checked before it is read, so asking for a label that was never set does not
// dereference null.
std::string text(const char* k) {
    const enString* s = broker().getString(enName(k));
    return s ? s->c_str() : "";
}

// The offsets are movement per tick, not a position. They stay in force until the test changes
// them, so two ticks with dy at 60 move the cursor by 120.
struct ScriptedMouse : enMouse {
    float x() override { return dx; }
    float y() override { return dy; }
    bool buttonPressed(int32_t b) override { return b == 0 && click; }
    float dx = 0, dy = 0;
    bool click = false;
};

// Tests drive the menu through the engine's singletons, which outlive a test. Both build and
// TearDown therefore reset what the menu touches there.
class gaFrontendPauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override { build(false); }
    // May be called again inside a test to start over with a new menu. The network flag must be
    // set before the closing tick, because the menu settles its option count and labels when it
    // starts; the named bars must exist by then too, since that is when they are placed.
    void build(bool network) {
        enEggManager::instance().clear();
        enEggManager::instance().setFrozen(false);
        broker().clear();
        enSoundManager::instance().requests.clear();
        enSoundManager::instance().silenced = 0;
        gaNetworkSession::instance().active = network ? 1 : 0;
        // The cursor is shared by all menus through static accessors, so a position left by an
        // earlier mouse test would otherwise carry over. The mouse test counts its moves from
        // (320, 240).
        gaFrontendPauseMenuAI::cursorX() = 320;
        gaFrontendPauseMenuAI::cursorY() = 240;
        for (const char* name : {"PauseMenuBarOption0", "PauseMenuBarOption1", "PauseMenuBarOption2",
                                 "PauseMenuBarConfirm0", "PauseMenuBarConfirm1", "Background"}) {
            enEgg* e = new enEgg();
            e->setName(enName(name));
            e->set2d(new en2d());
            // Everything starts hidden, so a visible flag found later proves that the menu itself
            // showed the part.
            e->part2d()->flags2d = uint8_t(e->part2d()->flags2d & ~EN2D_VISIBLE);
            if (std::string(name) != "Background") {
                auto* b = new gaFrontendStandardButtonAI();
                b->forceVisibility = false;
                e->setBehaviour(2, b);
            }
        }
        enEgg* hud = new enEgg();
        hud->setName(enName("HudManager"));
        hud->setBehaviour(0, new gaHudAiLayout());
        egg = new enEgg();
        // The menu has to go on ticking through the freeze it causes, or its fade and its input
        // would stop along with the game.
        egg->flags = uint8_t(egg->flags & ~EN_EGG_FREEZABLE);  // as the scene marks it
        menu = new gaFrontendPauseMenuAI();
        egg->setBehaviour(0, menu);
        enInputManager::instance().setMouse(&mouse);
        tick();
    }
    void TearDown() override {
        // The input manager holds the address of a fixture member, so it has to let go before the
        // fixture is destroyed.
        enInputManager::instance().setMouse(nullptr);
        enEggManager::instance().clear();
        enEggManager::instance().setFrozen(false);
        broker().clear();
        gaNetworkSession::instance().active = 0;
        enSoundManager::instance().silenced = 0;
    }
    void tick() { enEggManager::instance().update(); }
    // The tick in here already counts as the first tick of the opening fade; tests that time the
    // fade start from 1.
    void open() {
        broker().setBool(enName("Race/PauseMenu/Enabled"), true);
        tick();
    }
    /// One press and release of a menu flag: a tick down, a tick up.
    void press(uint8_t enMenuInput::*flag) {
        // The choice falls on the tick where the flag goes down. The second tick lets the menu see
        // the release, without which the next press would look like a held button. One press
        // therefore costs two ticks.
        menu->input()->*flag = 1;
        tick();
        menu->input()->*flag = 0;
        tick();
    }
    size_t sounds(const char* name) const {
        size_t n = 0;
        for (const enSoundRequest& r : enSoundManager::instance().requests) n += r.sound == enName(name);
        return n;
    }
    static en2d* part(const char* name) { return enEggManager::instance().findByName(enName(name))->part2d(); }

    enEgg* egg = nullptr;
    gaFrontendPauseMenuAI* menu = nullptr;
    ScriptedMouse mouse;
};
}  // namespace

// Options stand 60 units apart with y growing upwards, 284, 224, 164, so the first is the highest.
// At x 175 a bar 290 wide is centred on 320.
TEST_F(gaFrontendPauseMenuTest, StartPlacesTheOptionsAndWritesTheLabels) {
    EXPECT_EQ(part("PauseMenuBarOption0")->transform.m[3][0], 175.0f);
    EXPECT_EQ(part("PauseMenuBarOption0")->transform.m[3][1], 284.0f);
    EXPECT_EQ(part("PauseMenuBarOption1")->transform.m[3][1], 224.0f);
    EXPECT_EQ(part("PauseMenuBarOption2")->transform.m[3][1], 164.0f);
    EXPECT_EQ(text("PauseMenu/BarOption0"), "CONTINUE");
    EXPECT_EQ(text("PauseMenu/BarOption1"), "RESTART RACE");
    EXPECT_EQ(text("PauseMenu/BarOption2"), "QUIT RACE");
    EXPECT_EQ(menu->optionCount(), 3);
    EXPECT_EQ(egg->tickPriority, 0);
    ASSERT_NE(menu->fadeBlock(), nullptr);
    EXPECT_FALSE(menu->fadeBlock()->isFreezable());
    EXPECT_EQ(menu->fadeBlock()->drawPriority, 10);
    // Scaled by 50, a block 32 units wide covers 1600 units; from x -32 it reaches 1568, well past
    // both sides of a 640-wide screen.
    EXPECT_EQ(menu->fadeBlock()->part2d()->transform.m[0][0], 50.0f);
    EXPECT_EQ(menu->fadeBlock()->part2d()->transform.m[3][0], -32.0f);
    EXPECT_FALSE(menu->fadeBlock()->part2d()->flags2d & EN2D_VISIBLE);
}

TEST_F(gaFrontendPauseMenuTest, OpeningFreezesAndDarkensIn8TicksContinuingLiftsIn6) {
    open();
    EXPECT_EQ(menu->state(), 1);
    EXPECT_EQ(sounds("Frontend/ButtonPositive"), 1u);
    EXPECT_TRUE(enEggManager::instance().frozen());
    EXPECT_TRUE(key("Game/PauseMenuEnabled"));
    EXPECT_TRUE(part("PauseMenuBarOption0")->flags2d & EN2D_VISIBLE);
    EXPECT_TRUE(part("Background")->flags2d & EN2D_VISIBLE);
    int ticks = 1;
    // The limit of 20 ends the loop if the fade stalls, so a broken fade shows up as a wrong count
    // and not as a hang.
    while (menu->fade() < 0.5f && ticks < 20) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(menu->fade(), 0.5f);
    EXPECT_FLOAT_EQ(menu->fadeBlock()->part2d()->colour[3], 0.5f);
    // The enable key is still set during these ticks, so they also show that the menu opens once
    // per request and does not replay its sound.
    for (int t = 0; t < 5; ++t) tick();
    EXPECT_EQ(menu->fade(), 0.5f) << "held at half";
    EXPECT_EQ(sounds("Frontend/ButtonPositive"), 1u) << "once";

    // The selection is still 1, the continue option, because nothing has moved it since opening.
    press(&enMenuInput::select);  // continue
    EXPECT_EQ(menu->state(), 0);
    EXPECT_FALSE(key("Race/PauseMenu/Enabled"));
    EXPECT_FALSE(enEggManager::instance().frozen());
    ticks = 1;  // the release tick already lifted once
    while (menu->fade() > 0.0f && ticks < 20) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 6);
    EXPECT_FALSE(menu->fadeBlock()->part2d()->flags2d & EN2D_VISIBLE);
    EXPECT_FALSE(part("PauseMenuBarOption0")->flags2d & EN2D_VISIBLE);
}

TEST_F(gaFrontendPauseMenuTest, SelectionsWrapAndAHeldSelectDoesNotChoose) {
    // Choosing needs a fresh press. Without that rule the button that was down when the menu
    // appeared would continue the race at once.
    menu->input()->select = 1;  // held from before the menu opened
    open();
    for (int t = 0; t < 5; ++t) tick();
    EXPECT_EQ(menu->state(), 1);
    menu->input()->select = 0;
    tick();
    // Selections run from 1 to 3. Up from 1 wraps to 3 and down from 3 wraps to 1; the three downs
    // that follow go 2, 3, 1.
    press(&enMenuInput::up);
    EXPECT_EQ(menu->selection(), 3);
    press(&enMenuInput::down);
    EXPECT_EQ(menu->selection(), 1);
    press(&enMenuInput::down);
    press(&enMenuInput::down);
    press(&enMenuInput::down);
    EXPECT_EQ(menu->selection(), 1);
    EXPECT_EQ(broker().getInt(enName("UI/Active")), 1);
    press(&enMenuInput::down);
    press(&enMenuInput::select);  // restart: asks first
    EXPECT_EQ(menu->state(), 2);
    // The confirmation counts its own choices from 1 and opens on the first, which cancels, so a
    // second select in a row does not leave the race. Its bars have other ids than the options:
    // choice 1 is published as 8.
    EXPECT_EQ(menu->selection(), 1);
    EXPECT_EQ(broker().getInt(enName("UI/Active")), 8);
    EXPECT_TRUE(part("PauseMenuBarConfirm0")->flags2d & EN2D_VISIBLE);
    EXPECT_EQ(part("PauseMenuBarConfirm0")->transform.m[3][0], 270.0f);
    press(&enMenuInput::down);
    press(&enMenuInput::down);
    EXPECT_EQ(menu->selection(), 1) << "two choices in the confirmation";
    // Back returns to option 2, the one that raised the question, and not to the top of the list.
    press(&enMenuInput::back);
    EXPECT_EQ(menu->state(), 1);
    EXPECT_EQ(menu->selection(), 2);
    press(&enMenuInput::down);
    press(&enMenuInput::select);  // quit: asks first
    press(&enMenuInput::select);  // cancel
    EXPECT_EQ(menu->state(), 1);
    EXPECT_EQ(menu->selection(), 3) << "cancel returns to the option confirmed";
}

TEST_F(gaFrontendPauseMenuTest, RestartAndQuitFadeToBlackThenRaiseQuitRace) {
    // A network game lists quit second, so one down reaches there what takes two downs in a single
    // game. The exit type tells the ways out apart: 0 for quit, 4 for restart.
    const struct {
        const char* what;
        bool network;
        int downs;
        int exitType;
    } rows[] = {
        {"down, down: quit", false, 2, 0},
        {"down: restart", false, 1, 4},
        {"network game, down: quit", true, 1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The row before leaves its menu faded out and the quit keys set, so a fresh scene is
        // needed here.
        build(r.network);
        open();
        for (int d = 0; d < r.downs; ++d) press(&enMenuInput::down);
        press(&enMenuInput::select);
        // The confirmation opens on cancel; one step down moves to the choice that goes ahead.
        press(&enMenuInput::down);
        press(&enMenuInput::select);
        EXPECT_EQ(menu->state(), 3);
        // The exit type is already written when the fade begins, so whoever reacts to the quit key
        // later finds it in place.
        EXPECT_EQ(broker().getInt(enName("Race/ExitType")), r.exitType);
        EXPECT_TRUE(enSoundManager::instance().silenced);
        EXPECT_TRUE(key("Network/Quitting"));
        EXPECT_EQ(menu->fadeBlock()->drawPriority, 0);
        int ticks = 0;
        while (!key("Controller/QuitRace") && ticks < 40) {
            // Checked before each tick while the quit key is unset: the key must not come late,
            // after the screen is already black.
            EXPECT_LT(menu->fade(), 0.999f);
            tick();
            ++ticks;
        }
        EXPECT_TRUE(key("Controller/QuitRace"));
        EXPECT_GE(menu->fade(), 0.999f);
        // The freeze has to be gone by the time the quit key is up, or the freezable eggs would
        // still be standing still.
        EXPECT_FALSE(enEggManager::instance().frozen());
        EXPECT_FALSE(key("Controller/Pause"));
    }
}

TEST_F(gaFrontendPauseMenuTest, ANetworkGameOffersTwoOptionsAndDoesNotFreeze) {
    build(true);
    EXPECT_EQ(menu->optionCount(), 2);
    EXPECT_EQ(text("PauseMenu/BarOption1"), "QUIT RACE");
    EXPECT_EQ(text("PauseMenu/BarOption2"), "RESTART RACE");
    open();
    tick();
    EXPECT_FALSE(enEggManager::instance().frozen());
    // With two options the downs go 2, then back to 1, so the hidden third bar cannot be reached
    // even though its label is written.
    press(&enMenuInput::down);
    press(&enMenuInput::down);
    EXPECT_EQ(menu->selection(), 1);
    // The cast relies on build, which puts this button type in slot 2 of the bars.
    auto* third = static_cast<gaFrontendStandardButtonAI*>(
        enEggManager::instance().findByName(enName("PauseMenuBarOption2"))->behaviour(2));
    EXPECT_FALSE(third->shown);
}

TEST_F(gaFrontendPauseMenuTest, ALinkPauseBlinksContinueAndRefusesContinueAndBack) {
    broker().setBool(enName("Game/Pause/SystemLink"), true);
    open();
    tick();
    EXPECT_EQ(text("PauseMenu/BarOption0"), "RECONNECT SYSTEM LINK CABLE");
    auto* first = static_cast<gaFrontendStandardButtonAI*>(
        enEggManager::instance().findByName(enName("PauseMenuBarOption0"))->behaviour(2));
    // Changes of state are counted instead of exact ticks: any 32 ticks in a row hold four changes
    // of an eight-tick blink, wherever in the blink the loop begins.
    int flips = 0;
    bool last = first->enabled;
    for (int t = 0; t < 32; ++t) {
        tick();
        flips += first->enabled != last;
        last = first->enabled;
    }
    EXPECT_EQ(flips, 4) << "eight ticks on, eight off";
    // The selection is on the first option, so in a normal pause either of these two presses would
    // close the menu.
    press(&enMenuInput::select);
    press(&enMenuInput::back);
    EXPECT_EQ(menu->state(), 1);
}

TEST_F(gaFrontendPauseMenuTest, TheMouseHoversActiveRecordsOnlyAndClicksChoose) {
    open();
    tick();
    auto& records = gaFrontendPauseMenuAI::records();
    ASSERT_EQ(records.size(), 5u);
    // The hover test needs a box for each record; five records stand for three options and two
    // confirmation bars.
    for (auto& r : records) r.width = 200, r.height = 40;  // no images are loaded here
    // From (320, 240): onto option 1 (y 224..264), option 2 (y 164..204), then the inactive confirmation
    // box at (270, 100).
    mouse.dx = 10;
    // The y stays at 240, inside 224 to 264, so the second option takes the selection.
    tick();
    EXPECT_EQ(menu->selection(), 2);
    EXPECT_EQ(broker().getInt(enName("UI/Active")), 2);
    mouse.dx = 0;
    mouse.dy = 60;  // the mouse's y runs against the screen's
    // 240 - 60 = 180 lies inside 164 to 204, the third option.
    tick();
    EXPECT_EQ(menu->selection(), 3);
    // Taken before the next tick, in which dy is still 60 and carries the cursor on to y 120, over
    // the inactive confirmation box.
    const size_t clicks = sounds("Frontend/ButtonClick");
    tick();
    EXPECT_FLOAT_EQ(gaFrontendPauseMenuAI::cursorY(), 120.0f);
    EXPECT_EQ(menu->selection(), 3) << "the confirmation record is inactive";
    EXPECT_EQ(sounds("Frontend/ButtonClick"), clicks);
    mouse.dy = 0;
    // The selection is still 3, quit, so the click leads to the confirmation, state 2.
    mouse.click = true;
    tick();
    EXPECT_EQ(menu->state(), 2) << "a click chooses the hovered record";
}
