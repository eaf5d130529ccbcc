// The screen framework: result codes of every control, the opening press, the screen's remembered button,
// the screen name, the change of screen, and the mouse (strict bounds, first record wins, clicks that do
// not count, the cursor, arrows and slider drags).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enString.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUISliderAI.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenBase.h"
#include "game/frontend/gaFrontendAI.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/race/gaFrontendData.h"
#include "game/ui/gaFrontendStandardButtonAI.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
enUIState& ui() { return enUIState::instance(); }

// Only button 0 is ever down. x and y return movement, not a position, and reading them does not
// clear them, so the test must set them back to zero itself.
struct ScriptedMouse : enMouse {
    bool held = false, pressed = false;
    float dx = 0, dy = 0;
    bool buttonHeld(int32_t b) override { return b == 0 && held; }
    bool buttonPressed(int32_t b) override { return b == 0 && pressed; }
    float x() override { return dx; }
    float y() override { return dy; }
};

// Empties the request list as it reads, so each call returns only the sounds asked for since the
// last one. Some tests call it just to discard earlier sounds.
std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const enSoundRequest& r : enSoundManager::instance().requests) out.push_back(r.sound.text());
    enSoundManager::instance().requests.clear();
    return out;
}

// The entity manager, broker, sound requests and mouse state are global, so they are emptied
// before and after each test. The helpers build 2D entities, attach buttons and move a scripted
// mouse; screens then read the same UI state in the broker that the tests write.
class ScreenBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        enEggManager::instance().clear();
        broker().clear();
        enSoundManager::instance().requests.clear();
        // A new state puts the cursor at 320, 240, the middle of the 640 by 480 screen, and holds
        // no records.
        frontendMouse() = gaFrontendMouseState();
        enInputManager::instance().setMouse(&mouse);
        // Set for each test because clicks count only while the front end is running, and one test
        // turns it off.
        gaFrontendData::instance().setRunning(true);
        // With this false, select on a button gives -12 instead of the button's id.
        broker().setBool(enUIState::keyEnabled(), true);
    }
    void TearDown() override {
        // The mouse is a member of the fixture, so the input manager must let go of it before it
        // is destroyed.
        enInputManager::instance().setMouse(nullptr);
        frontendMouse() = gaFrontendMouseState();
        enEggManager::instance().clear();
        broker().clear();
        enSoundManager::instance().requests.clear();
    }
    /// An entity named `name` with a visible 2D part at (x, y).
    static enEgg* entity(const char* name, float x = 0, float y = 0, bool shown = true) {
        auto* e = new enEgg();
        // The 2D part has to exist before its transform and flags are written. The entity is left
        // in its default group 0, the one a change of screen kills.
        e->set2d(new en2d());
        e->part2d()->transform.m[3][0] = x;
        e->part2d()->transform.m[3][1] = y;
        if (!shown)
            e->part2d()->flags2d = uint8_t(e->part2d()->flags2d & ~EN2D_VISIBLE);
        else
            e->part2d()->flags2d = uint8_t(e->part2d()->flags2d | EN2D_VISIBLE);
        e->setName(enName(name));
        return e;
    }
    // Uses behaviour slot 1 by default, which leaves slot 0 free for another behaviour on the same
    // entity.
    static gaFrontendStandardButtonAI* button(enEgg* e, int32_t id, bool enabled = true, int32_t slot = 1) {
        auto* b = new gaFrontendStandardButtonAI();
        b->buttonId = id;
        b->enabled = enabled;
        e->setBehaviour(slot, b);
        return b;
    }
    /// Moves the cursor by (dx, dy) in screen pixels (the mouse's y runs upwards).
    void move(float dx, float dy) {
        mouse.dx = dx;
        // The sign is turned so that a positive dy moves down the screen, as the button rectangles
        // are measured.
        mouse.dy = -dy;
        updateMouseCursor();
        // Cleared so that a later cursor update does not repeat the movement.
        mouse.dx = mouse.dy = 0;
    }
    // Sends the difference from the current position, so it goes through the same path as a real
    // movement and obeys the same limits: the screen's edges, and the fixed y during a slider
    // drag.
    void moveTo(float x, float y) { move(x - frontendMouse().x, y - frontendMouse().y); }
    /// A screen past its opening tick: enabled.
    static gaFEScreenBase enabledScreen(int32_t id = 7) {
        gaFEScreenBase s(id);
        ui().setControl(0);
        s.applyPendingScreen();
        return s;
    }
    ScriptedMouse mouse;
};
}  // namespace

// A result above zero is a button id and the negative ones are codes, -1 meaning nothing happened.
// That is why an active id of 0 or -1 cannot be returned as it is and select gives -2 instead.
TEST_F(ScreenBaseTest, EveryControlCodeGivesItsResult) {
    const struct {
        const char* what;
        int32_t control, active;
        bool uiEnabled;
        int32_t result;
        const char* sound;
    } rows[] = {
        {"select on a button gives its id", 4, 6, true, 6, "Frontend/ButtonPositive"},
        {"select with UI/Active 0", 4, 0, true, -2, "Frontend/ButtonPositive"},
        {"select with UI/Active -1", 4, -1, true, -2, "Frontend/ButtonPositive"},
        {"select on a button while UI/Enabled is false", 4, 6, false, -12, "Frontend/ButtonDisabled"},
        {"back", 5, 6, true, -3, "Frontend/ButtonNegative"},
        {"right", 3, 6, true, -4, nullptr},
        {"left", 2, 6, true, -5, nullptr},
        {"down", 1, 6, true, -6, nullptr},
        {"up", 7, 6, true, -7, nullptr},
        {"right held", 9, 6, true, -8, nullptr},
        {"left held", 8, 6, true, -9, nullptr},
        {"down held", 11, 6, true, -10, nullptr},
        {"up held", 10, 6, true, -11, nullptr},
        {"nothing", 0, 6, true, -1, nullptr},
        {"a code no one sends", 6, 6, true, -1, nullptr},
        {"a code past the list", 12, 6, true, -1, nullptr},
        {"a negative code", -3, 6, true, -1, nullptr},
    };
    gaFEScreenBase screen = enabledScreen();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Discards what an earlier row or the set-up may have asked for, so only this row's sound
        // is compared.
        sounds();
        ui().setControl(r.control);
        ui().setActive(r.active);
        // Written for each row, because the one row that turns it off must not affect those after
        // it.
        broker().setBool(enUIState::keyEnabled(), r.uiEnabled);
        EXPECT_EQ(screen.readButtonInput(true), r.result);
        const std::vector<std::string> played = sounds();
        if (r.sound)
            EXPECT_EQ(played, std::vector<std::string>{r.sound});
        else
            EXPECT_TRUE(played.empty());
        // Set again so that the silent read starts from the same control, whatever the first read
        // left behind.
        ui().setControl(r.control);
        EXPECT_EQ(screen.readButtonInput(false), r.result) << "the same without sounds";
        EXPECT_TRUE(sounds().empty());
    }
    // The shown helper changes only the sound of back; the result is still -3.
    broker().setInt(enName("Frontend/ScreenHelpers/ScreenHelperLeft"), 1);
    ui().setControl(5);
    EXPECT_EQ(screen.readButtonInput(true), -3);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Frontend/ButtonDisabled"}) << "back with the left helper shown";
}

// The control still shows the opening press when the screen is made, so select and back are held
// off until a tick shows neither. Otherwise the press that chose a button on the old screen would
// at once choose one on the new screen.
TEST_F(ScreenBaseTest, ThePressThatOpenedTheScreenDoesNotActOnIt) {
    for (int32_t opening : {4, 5}) {
        SCOPED_TRACE(opening);
        ui().setControl(opening);
        ui().setActive(3);
        gaFEScreenBase screen(7);
        // Set again because the constructor writes the remembered button, or -1, into the active
        // id.
        ui().setActive(3);
        // The opening press is still down in this tick, so the screen stays disabled and the read
        // gives -1 although button 3 is active.
        screen.applyPendingScreen();
        EXPECT_FALSE(screen.enabled());
        EXPECT_EQ(screen.readButtonInput(true), -1);
        ui().setControl(3);
        EXPECT_EQ(screen.readButtonInput(true), -4) << "directions count at once";
        // The control here is at most a direction, neither 4 nor 5, and that is enough to enable
        // the screen; it need not be 0.
        screen.applyPendingScreen();
        EXPECT_TRUE(screen.enabled()) << "released once a tick shows neither select nor back";
        ui().setControl(opening);
        ui().setActive(3);
        // The same code that was ignored above now acts: select returns the active button 3, back
        // returns -3.
        EXPECT_EQ(screen.readButtonInput(false), opening == 4 ? 3 : -3);
    }
}

// The constructor restores the active button from a broker key that ends in the screen's id;
// select writes that key and back sets it to -1. Screens 7 and 8 therefore never share a
// remembered button.
TEST_F(ScreenBaseTest, RemembersTheSelectedButtonPerScreenAndBackForgetsIt) {
    const enName key("Frontend/LastActive/7");
    {
        gaFEScreenBase screen(7);
        EXPECT_EQ(ui().active(), -1) << "no button remembered yet";
    }
    gaFEScreenBase screen = enabledScreen(7);
    ui().setControl(4);
    ui().setActive(5);
    EXPECT_EQ(screen.readButtonInput(false), 5);
    EXPECT_EQ(broker().getInt(key), 5);
    EXPECT_EQ(broker().value(key).scope(), 0) << "kept across scene resets";
    // Changed on purpose, so the 5 seen after the next constructor can only come from the broker.
    ui().setActive(0);
    gaFEScreenBase again(7);
    EXPECT_EQ(ui().active(), 5);
    gaFEScreenBase other(8);
    EXPECT_EQ(ui().active(), -1) << "each screen its own";
    ui().setControl(5);
    // Two more screens have been made since, yet back clears the key of screen 7, because the
    // object uses its own id and not the latest screen's.
    EXPECT_EQ(screen.readButtonInput(false), -3);
    EXPECT_EQ(broker().getInt(key), -1);
    gaFEScreenBase afterBack(7);
    EXPECT_EQ(ui().active(), -1);
}

// The name is text 0 of the screen's own text group, written by the constructor. Four of the ids,
// 10, 25, 49 and 51, must write an empty name rather than leave the old one standing.
TEST_F(ScreenBaseTest, PublishesTheScreenNameButNoneForTheLoadingAndBootScreens) {
    const enName key("Frontend/ScreenName");
    gaLocal& texts = gaLocal::instance();
    for (int32_t id : {5, 7, 13, 28, 10, 25, 49, 51}) {
        SCOPED_TRACE(id);
        // Gives the unnamed screens something to overwrite; with an empty key, writing nothing
        // would look the same.
        broker().setString(key, "stale");
        gaFEScreenBase screen(id);
        const bool unnamed = id == 10 || id == 25 || id == 49 || id == 51;
        EXPECT_STREQ(broker().getString(key)->c_str(), unnamed ? "" : texts.text(id, 0));
        EXPECT_EQ(broker().value(key).scope(), 0);
        EXPECT_STREQ(broker().getString(enName("Frontend/MultiplayerText"))->c_str(), "");
    }
    broker().setBool(enName("Network/XboxLive/Enabled"), true);
    // The constructors run in this order, so the name checked next is the one written by screen
    // 13.
    gaFEScreenBase live(5), select(13);
    (void)live;
    EXPECT_STREQ(broker().getString(key)->c_str(), texts.text(13, 0)) << "the multiplayer select keeps its own";
    gaFEScreenBase another(10);
    // Screen 10 published an empty name before; with the network key set it shows the title of
    // text group 47.
    EXPECT_STREQ(broker().getString(key)->c_str(), texts.text(47, 0));
}

// One entity in each of groups 0, 1, 2 and 5 shows that only group 0 is killed. ProfileTop is also
// pushed back: its tick priority goes from 5 to 3 and its fourth colour component to 0.4.
TEST_F(ScreenBaseTest, APendingScreenResetsTheUiKillsGroupZeroAndLoadsTheScreen) {
    enEgg* frontend = entity("Frontend");
    frontend->group = 5;
    frontend->setBehaviour(0, new gaFrontendAI());
    enEgg* widget = entity("Widget");
    enEgg* cursor = entity("Kept");
    cursor->group = 1;
    enEgg* top = entity("ProfileTop");
    top->group = 2;
    top->tickPriority = 5;
    enEggManager::instance().update();
    gaFEScreenBase screen = enabledScreen(5);
    EXPECT_FALSE(screen.hasNextScreen());
    screen.setNextScreen(7);
    EXPECT_TRUE(screen.hasNextScreen());
    // Filled with 9 so that the zeros found afterwards must have been written by the change of
    // screen.
    for (enName k : {enUIState::keyChangeTo(), enUIState::keyActive(), enUIState::keyControl()}) broker().setInt(k, 9);
    enSceneManager::instance().requestedScene = enName();
    // Emptied so that the scene name checked below can only come from this change.
    screen.applyPendingScreen();
    EXPECT_FALSE(screen.hasNextScreen());
    // Read before the next update of the entity manager, while the killed entity is only marked
    // dead.
    EXPECT_TRUE(widget->isDead());
    EXPECT_FALSE(cursor->isDead());
    EXPECT_FALSE(frontend->isDead());
    for (enName k : {enUIState::keyChangeTo(), enUIState::keyActive(), enUIState::keyControl()}) {
        EXPECT_EQ(broker().getInt(k), 0);
        EXPECT_EQ(broker().value(k).scope(), 0);
    }
    EXPECT_EQ(enSceneManager::instance().requestedScene, enName("FrontendScreens/TrackSelect"));
    EXPECT_EQ(top->tickPriority, 3);
    EXPECT_FLOAT_EQ(top->part2d()->colour[3], 0.4f);

    screen.setNextScreen(23);  // a screen without a scene
    screen.applyPendingScreen();
    // An id that has no scene name falls back to the main menu instead of requesting an empty
    // scene.
    EXPECT_EQ(enSceneManager::instance().requestedScene, enName("FrontendScreens/MainMenu"));

    frontend->kill();
    // Cleared again, or the main menu requested just above would still be standing here.
    enSceneManager::instance().requestedScene = enName();
    screen.setNextScreen(8);
    screen.applyPendingScreen();
    EXPECT_TRUE(enSceneManager::instance().requestedScene.isNull()) << "without the front end nothing loads";
    // The pending screen is used up even when nothing could be loaded, so the change is not tried
    // again each tick.
    EXPECT_FALSE(screen.hasNextScreen());
}

TEST_F(ScreenBaseTest, SkipNextInputSwallowsOneRead) {
    gaFEScreenBase screen = enabledScreen();
    // A free function, not a method: the mark is shared, and the next read uses it up. That read
    // gives -1 although right is down, and the one after it gives -4 as usual.
    skipNextInput();
    ui().setControl(3);
    EXPECT_EQ(screen.readButtonInput(true), -1);
    ui().setControl(3);
    EXPECT_EQ(screen.readButtonInput(true), -4);
}

// A record's rectangle starts at its entity's position, and a point on an edge counts as outside.
// At x = 200 the cursor is therefore no longer in A (100 to 200) but is in B (150 to 250).
// "hovered" is the index of the record, -1 for none.
TEST_F(ScreenBaseTest, HoverUsesStrictBoundsAndTheFirstRecordAdded) {
    enEgg* a = entity("A", 100, 100);
    button(a, 11);
    enEgg* b = entity("B", 150, 100);
    button(b, 12);
    addMouseButtonWithSize("A", 100, 50);  // 100..200 x 100..150
    addMouseButtonWithSize("B", 100, 50);  // 150..250, under A where they overlap
    addMouseButton("Nobody");              // no entity: no record
    EXPECT_EQ(frontendMouse().records.size(), 2u);
    const struct {
        float x, y;
        int32_t hovered, active;
    } rows[] = {
        {100, 120, -1, 0},                     // on A's left edge
        {101, 120, 0, 11},                     // just inside
        {175, 125, 0, 11},                     // in both: A was added first
        {200, 120, 1, 12},                     // on A's right edge, inside B
        {249, 149, 1, 12}, {250, 120, -1, 0},  // on B's right edge
        {175, 150, -1, 0},                     // on the bottom edge
        {175, 100, -1, 0},                     // on the top edge
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
        // Leaves both buttons and clears the active id before each row, so a row neither inherits
        // the hovered record nor passes with the id of the one before.
        moveTo(300, 300);
        ui().setActive(0);
        moveTo(r.x, r.y);
        EXPECT_EQ(frontendMouse().hovered, r.hovered);
        EXPECT_EQ(ui().active(), r.active);
    }
    moveTo(120, 120);
    // At 199 the cursor is inside both rectangles, and record 0 keeps the hover.
    moveTo(199, 120);
    EXPECT_EQ(frontendMouse().hovered, 0) << "the hovered record holds while the cursor stays in it";
    moveTo(220, 120);
    EXPECT_EQ(frontendMouse().hovered, 1) << "leaving it hands over in the same move";
}

// The rows build on one another: each movement starts where the last one ended, beginning at 320,
// 240. Positions are limited to 0 to 640 and 0 to 480, edges included. A movement that is not a
// number is dropped for its own axis only, so x stays at 640 while y still goes from 0 to 5.
TEST_F(ScreenBaseTest, TheCursorSitsAtItsTipAndStaysOnTheScreen) {
    createMouseCursor();
    enEgg* cursor = enEggManager::instance().findByName(enName("MouseEntity"));
    ASSERT_NE(cursor, nullptr);
    // A change of screen kills group 0, so any other group keeps the cursor alive.
    EXPECT_NE(cursor->group, 0) << "survives screen changes";
    createMouseCursor();
    EXPECT_EQ(enEggManager::instance().entitiesByName(enName("MouseEntity"))->size(), 1u) << "made once";
    const struct {
        float dx, dy, x, y;
    } rows[] = {{10, 20, 330, 260}, {-1000, 0, 0, 260}, {0, 1000, 0, 480}, {2000, -2000, 640, 0}, {NAN, 5, 640, 5}};
    for (const auto& r : rows) {
        move(r.dx, r.dy);
        EXPECT_FLOAT_EQ(frontendMouse().x, r.x);
        EXPECT_FLOAT_EQ(frontendMouse().y, r.y);
        // The picture is placed 19 left of and 47 above the point it marks: at 330, 260 the entity
        // sits at 311, 213. At the left and top edges it is therefore partly off the screen.
        EXPECT_FLOAT_EQ(cursor->part2d()->transform.m[3][0], r.x - 19);
        EXPECT_FLOAT_EQ(cursor->part2d()->transform.m[3][1], r.y - 47);
    }
    showMouseCursor(false);
    EXPECT_FALSE(cursor->part2d()->flags2d & EN2D_VISIBLE);
    move(-100, 0);
    EXPECT_FLOAT_EQ(frontendMouse().x, 640) << "a hidden cursor does not move";
    showMouseCursor(true);
    EXPECT_TRUE(cursor->part2d()->flags2d & EN2D_VISIBLE);
}

// The five entities are stacked 100 apart and 50 high, so y = 25, 125 and so on hits the middle of
// each. Every one of them has a mouse record; what decides is whether its entity is visible and
// carries an enabled standard button.
TEST_F(ScreenBaseTest, OnlyAnEnabledVisibleStandardButtonTakesAClick) {
    enEgg* ok = entity("Ok", 0, 0);
    button(ok, 4);
    enEgg* off = entity("Off", 0, 100);
    button(off, 5, false);
    enEgg* hidden = entity("Hidden", 0, 200, false);
    button(hidden, 6);
    enEgg* plain = entity("Plain", 0, 300);  // no standard button
    enEgg* given = entity("Given", 0, 400);
    for (const char* n : {"Ok", "Off", "Hidden", "Plain"}) addMouseButtonWithSize(n, 50, 50);
    gaFrontendStandardButtonAI elsewhere;
    elsewhere.buttonId = 9;
    // Here the record is given a button directly, but its entity does not hold that behaviour, so
    // the click is not taken.
    addMouseRect("Given", 50, 50, &elsewhere, 0, 400);  // a behaviour not on the entity
    (void)plain, (void)given, (void)off, (void)hidden;
    gaFEScreenBase screen = enabledScreen();
    const struct {
        float y;
        int32_t result;
    } rows[] = {{25, 4}, {125, -6}, {225, -6}, {325, -6}, {425, -6}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.y);
        moveTo(300, 300);
        moveTo(25, r.y);
        mouse.pressed = mouse.held = true;
        // Down gives -6, so a refused click shows as the keyboard's result. On the first row the
        // result is 4, which also shows that a valid click goes before the keyboard.
        ui().setControl(1);  // the keyboard's result where the click does not count
        EXPECT_EQ(screen.readButtonInput(false), r.result);
        mouse.pressed = mouse.held = false;
    }
    // Uses the button that was accepted above, so only the running flag can make the difference.
    // Control 0 leaves -1 as the result.
    gaFrontendData::instance().setRunning(false);
    moveTo(300, 300);
    moveTo(25, 25);
    mouse.pressed = true;
    ui().setControl(0);
    EXPECT_EQ(screen.readButtonInput(false), -1) << "no clicks while the front end is not running";
}

// The records are not removed together with the entities, so for a while the list holds a record
// whose entity is gone. Neither a click nor a hover may use it.
TEST_F(ScreenBaseTest, ARecordOfAKilledEntityIsNeverClicked) {
    enEgg* ok = entity("Ok", 0, 0);
    button(ok, 4);
    addMouseButtonWithSize("Ok", 50, 50);
    moveTo(25, 25);
    ASSERT_EQ(frontendMouse().hovered, 0);
    enEggManager::instance().update();
    resetScreenUi();  // the screen change kills group 0 before the next screen clears the list
    // Two updates let the manager finish with the killed entity while its record and rectangle
    // stay in the list.
    enEggManager::instance().update();
    enEggManager::instance().update();
    gaFEScreenBase screen = enabledScreen();
    mouse.pressed = mouse.held = true;
    ui().setControl(0);
    EXPECT_EQ(screen.readButtonInput(false), -1);
    moveTo(30, 30);
    // Well inside the old rectangle of 0 to 50, so the hover is refused because of the entity and
    // not the position.
    moveTo(20, 20);
    EXPECT_EQ(frontendMouse().hovered, -1);
}

// The arrow entities start hidden, and the mouse alone shows and hides them: only the one under
// the cursor is visible. A click on an arrow gives the keyboard's left or right code, and a click
// elsewhere on the row gives the button's id.
TEST_F(ScreenBaseTest, ArrowsHighlightAndClickAsLeftAndRight) {
    enEgg* row = entity("Row", 100, 100);
    button(row, 3);
    enEgg* left = entity("L", 100, 100, false);
    enEgg* right = entity("R", 250, 100, false);
    addMouseArrowButton("Row", "L", "R");
    // Held by reference, so the rectangles set below are the ones the cursor is tested against.
    // The next record is added only after the last use of r, as adding may move the records.
    gaMouseRecord& r = frontendMouse().records.at(0);
    ASSERT_TRUE(r.hasArrows);
    // Rectangles are x, y, width and height. The row covers x from 100 to 300, the left arrow 100
    // to 130 and the right arrow 270 to 300, which leaves the middle free of arrows.
    r.rect = {100, 100, 200, 40};
    r.leftRect = {100, 100, 30, 40};
    r.rightRect = {270, 100, 30, 40};
    gaFEScreenBase screen = enabledScreen();
    moveTo(200, 120);
    // Entering the row asks for one sound, and moving on to an arrow asks for another; each check
    // empties the list, so they are counted separately.
    EXPECT_EQ(sounds(), std::vector<std::string>{"Frontend/ButtonClick"});
    EXPECT_EQ(r.hoveredArrow, -1);
    moveTo(110, 120);
    EXPECT_EQ(r.hoveredArrow, 0);
    EXPECT_TRUE(left->part2d()->flags2d & EN2D_VISIBLE);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Frontend/ButtonClick"});
    // Left on for the three reads that follow, so only the position of the cursor changes between
    // them.
    mouse.pressed = true;
    EXPECT_EQ(screen.readButtonInput(false), -5);
    moveTo(290, 120);
    EXPECT_FALSE(left->part2d()->flags2d & EN2D_VISIBLE);
    EXPECT_TRUE(right->part2d()->flags2d & EN2D_VISIBLE);
    EXPECT_EQ(screen.readButtonInput(false), -4);
    moveTo(200, 120);
    EXPECT_FALSE(right->part2d()->flags2d & EN2D_VISIBLE);
    // Same row and same press, but no arrow under the cursor, so the row's own id 3 is returned.
    EXPECT_EQ(screen.readButtonInput(false), 3);
    moveTo(400, 400);
    EXPECT_EQ(frontendMouse().hovered, -1);
    mouse.pressed = false;

    // The missing entity does not stop the record from being made; it only becomes a plain one
    // without arrows.
    addMouseArrowButton("Row", "L", "Missing");
    EXPECT_FALSE(frontendMouse().records.at(1).hasArrows) << "arrows only when both exist";
}

// A press on the slider captures the mouse. While it is held, x drives the slider, y stands still
// and the keyboard is ignored. The drag ends on release, or when the cursor goes more than 20
// pixels beyond the slider's range of 100 to 300.
TEST_F(ScreenBaseTest, ASliderDragFollowsTheCursorAndEndsOutsideItsSpan) {
    enEgg* bar = entity("Bar", 100, 100);
    auto* slider = new enUISliderAI();
    slider->buttonId = 14;
    slider->lower = 100;
    slider->upper = 300;
    slider->stepSize = 1;
    bar->setBehaviour(0, slider);
    slider->coordinate = 200;
    addMouseTarget("Bar");
    // Set by hand to match the slider's range in x, so that cursor positions and slider
    // coordinates are the same numbers.
    frontendMouse().records.at(0).rect = {100, 100, 200, 20};
    gaFEScreenBase screen = enabledScreen();
    moveTo(200, 110);
    EXPECT_EQ(ui().active(), 14) << "a drag target publishes its slider's id";
    mouse.pressed = mouse.held = true;
    // The press that starts a drag is not a click: it gives -1, not the slider's id 14.
    EXPECT_EQ(screen.readButtonInput(false), -1);
    EXPECT_TRUE(frontendMouse().dragCaptured);
    EXPECT_TRUE(broker().getBool(enName("Fontend/MouseCapture")));
    // The press lasts one tick, while "held" stays true and keeps the drag going.
    mouse.pressed = false;
    ui().setControl(3);
    EXPECT_EQ(screen.readButtonInput(false), -1) << "nothing while dragging";

    move(30.6f, 15);
    // The cursor goes from 200 to 230.6 and the slider takes 230, cut down to its step of 1 and
    // not rounded to the nearest.
    EXPECT_FLOAT_EQ(slider->coordinate, 230);
    EXPECT_FLOAT_EQ(frontendMouse().y, 110) << "only x follows a drag";
    move(-50, 0);
    EXPECT_FLOAT_EQ(slider->coordinate, 180);
    // The limit is 300 + 20 = 320, so 319 keeps the capture and the move of 2 that follows, to
    // 321, ends it.
    moveTo(319, 110);
    EXPECT_TRUE(frontendMouse().dragCaptured) << "20 pixels of slack past the end";
    move(2, 7);
    EXPECT_FALSE(frontendMouse().dragCaptured) << "outside the span the drag ends on that tick";
    EXPECT_FALSE(broker().getBool(enName("Fontend/MouseCapture")));
    // y stood at 110 through the whole drag, and the 7 of the very move that ends it is already
    // added.
    EXPECT_FLOAT_EQ(frontendMouse().y, 117) << "both follow once the drag ends";

    moveTo(200, 110);
    // A new press is needed: the button was still held when the drag ended, but holding alone does
    // not capture again.
    mouse.pressed = mouse.held = true;
    screen.readButtonInput(false);
    ASSERT_TRUE(frontendMouse().dragCaptured);
    mouse.pressed = mouse.held = false;
    ui().setControl(3);
    // The read that notices the release also lets the keyboard through, so right gives -4 in the
    // same tick and no input is lost.
    EXPECT_EQ(screen.readButtonInput(false), -4) << "a release ends the drag";
    EXPECT_FALSE(frontendMouse().dragCaptured);
}
