// The UI controller's codes per tick from scripted menu input, and the UI state keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/enAIRegistry.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEngineRegistration.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIController.h"
#include "engine/ui/enUIHooks.h"
#include "engine/ui/enUIState.h"

namespace {

// Feeds button states to the controller and checks the code it leaves in the shared UI state after
// every tick. A test fills these flags, tick() copies them into the controller's input and updates
// it, and run() collects the codes of several ticks. Directions repeat through a counter and a
// limit per direction, while select and back are sent once per press. The remaining tests cover
// the broker keys that freeze or redirect the codes, and how the controller is built, stored and
// registered.
struct Flags {
    bool select = false, back = false, left = false, right = false, up = false, down = false;
};

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        ctl.start(nullptr);
    }
    void TearDown() override { enBroker::instance().clear(); }
    void tick(const Flags& f) {
        enMenuInput* in = ctl.input();
        // Every button is written on each tick, so one that is not named in the flags counts as
        // released.
        in->select = f.select, in->back = f.back, in->left = f.left, in->right = f.right, in->up = f.up, in->down = f.down;
        ctl.update(nullptr);
    }
    std::vector<int> run(const Flags& f, int ticks) {
        std::vector<int> out;
        for (int i = 0; i < ticks; ++i) {
            tick(f);
            out.push_back(enUIState::instance().control());
        }
        return out;
    }
    enUIController ctl;
};

TEST_F(ControllerTest, HeldDirectionsRepeatAfterThirteenThenEveryThird) {
    const struct {
        const char* what;
        Flags f;
        int plain, held;
    } rows[] = {
        {"left", {.left = true}, 2, 8},
        {"right", {.right = true}, 3, 9},
        {"down", {.down = true}, 1, 11},
        {"up", {.up = true}, 7, 10},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        run({}, 2);  // released: counters back to rest
        std::vector<int> got = run(r.f, 21);
        std::vector<int> want;
        // The plain code comes on the press and again at tick 14, 13 ticks later. From there it
        // comes every third tick, at 17 and 20. The ticks between carry the held code, so a widget
        // can tell a step from a button that is merely down.
        for (int t = 1; t <= 21; ++t) want.push_back(t == 1 || t == 14 || t == 17 || t == 20 ? r.plain : r.held);
        EXPECT_EQ(got, want);
    }
}

TEST_F(ControllerTest, ReleaseResetsCounterAndLimit) {
    run({.right = true}, 15);
    // The repeat at tick 14 has already lowered the limit from 13 to 2.
    EXPECT_EQ(ctl.repeatLimit(1), 2);
    tick({});
    EXPECT_EQ(ctl.repeatCounter(1), 0);
    EXPECT_EQ(ctl.repeatLimit(1), 13);
    // A single released tick is enough: the second tick of the new press is a held 9 and the long
    // wait starts over.
    EXPECT_EQ(run({.right = true}, 2), (std::vector<int>{3, 9}));
}

TEST_F(ControllerTest, SelectAndBackReachControlOncePerPress) {
    EXPECT_EQ(run({.select = true}, 3), (std::vector<int>{4, 0, 0}));
    // Two ticks with code 0 have passed and the value is still 4, so empty ticks do not overwrite
    // it.
    EXPECT_EQ(enUIState::instance().lastControl(), 4);
    EXPECT_EQ(run({.back = true}, 2), (std::vector<int>{5, 0}));
    // lastControl takes the previous tick's code, not its output
    EXPECT_EQ(enUIState::instance().lastControl(), 5);
}

TEST_F(ControllerTest, SelectWinsAndTheDirectionDoesNotAdvance) {
    // Select stays down for three ticks but is sent on the first. The direction must stay silent
    // on the other two as well, with its counter at rest.
    run({.select = true, .right = true}, 3);
    EXPECT_EQ(ctl.repeatCounter(1), 0);
    EXPECT_EQ(enUIState::instance().control(), 0);
}

TEST_F(ControllerTest, EditorsOpenOrMouseCaptureFreezeEverything) {
    // Three ticks bring the right-hand counter to 3. During the freeze right is released and left
    // is held, so a counter still at 3 shows that nothing is reset, and one at 0 that nothing
    // advances.
    run({.right = true}, 3);
    const struct {
        const char* key;
        bool isInt;
    } rows[] = {{"Editing/EditorsOpen", true}, {"Fontend/MouseCapture", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        // The controller does not send 77 itself, so finding it afterwards proves that control was
        // not written.
        enUIState::instance().setControl(77);
        if (r.isInt) enBroker::instance().setInt(enName(r.key), 1);
        else enBroker::instance().setBool(enName(r.key), true);
        run({.left = true}, 4);
        EXPECT_EQ(enUIState::instance().control(), 77);
        EXPECT_EQ(ctl.repeatCounter(1), 3);
        EXPECT_EQ(ctl.repeatCounter(0), 0);
        // The key is put back so that the next row is frozen by its own key and not by this one.
        if (r.isInt) enBroker::instance().setInt(enName(r.key), 0);
        else enBroker::instance().setBool(enName(r.key), false);
    }
}

TEST_F(ControllerTest, ControllerRemovedSendsCodesToRawControl) {
    enBroker::instance().setBool(enName("Frontend/ControllerRemoved"), true);
    EXPECT_EQ(run({.down = true}, 2), (std::vector<int>{0, 0}));
    // The second tick of a held down button gives 11, the same code that control would otherwise
    // receive.
    EXPECT_EQ(enUIState::instance().rawControl(), 11);
}

TEST_F(ControllerTest, FirstActiveTickClearsLeftoverCodes) {
    enUIController fresh;
    fresh.start(nullptr);
    // Both codes are set after start(), so it must be the first update that clears them. Otherwise
    // a select left over from before would act on the new screen.
    enUIState::instance().setControl(4);
    enUIState::instance().setLastControl(5);
    fresh.update(nullptr);
    EXPECT_EQ(enUIState::instance().control(), 0);
    EXPECT_EQ(enUIState::instance().lastControl(), 0);
}

TEST(enUIController, FirstActiveSetsUIActiveAndAMissingOneReadsZero) {
    enBroker::instance().clear();
    const struct {
        bool present;
        // The first row leaves 3 as the active widget. The second row then expects 0, so a missing
        // property has to be written as 0 and not skipped.
        int value, want;
    } rows[] = {{true, 3, 3}, {false, 0, 0}};
    for (const auto& r : rows) {
        enXmlNode props(enName("enUIController"));
        if (r.present) enPropertyList(&props).writeInt("First active", r.value);
        enUIController c;
        c.readProperties(nullptr, &props);
        EXPECT_EQ(enUIState::instance().active(), r.want);
        std::unique_ptr<enXmlNode> back(c.writeProperties());
        int32_t written = -1;
        EXPECT_TRUE(enPropertyList(back.get()).readInt("First active", written));
        EXPECT_EQ(written, r.want);
    }
}

TEST(enUIController, ConstructionResetsMouseCaptureKeptAcrossScenes) {
    const enName key("Fontend/MouseCapture");
    // The key is made to look like one that outlives a scene change: true, with a scope of 3 and
    // saved with the options. The constructor has to undo all three, since clearing the value
    // alone would leave the scope and the flag.
    enBroker::instance().setBool(key, true);
    enBroker::instance().setScope(key, 3);
    enBroker::instance().setSaveWithOptions(key, true);
    enUIController c;
    EXPECT_FALSE(enBroker::instance().getBool(key));
    EXPECT_EQ(enBroker::instance().value(key).scope(), 0);
    EXPECT_EQ(enBroker::instance().value(key).flags() & EN_BF_OPTIONS, 0);
}

TEST(enUIController, RearmSetsTheClientRequest) {
    enUIController c;
    c.rearm();  // no client yet: nothing happens
    c.start(nullptr);
    c.rearm();
    EXPECT_EQ(c.input()->rearm, 1);
}

TEST(enUIState, WidgetKeysAndSelectedFlags) {
    enBroker::instance().clear();
    EXPECT_STREQ(enUIState::instance().makeWidgetKey(3, "Selected").text(), "UI3/Selected");
    // The key has not been set yet, and a missing key reads as not selected.
    EXPECT_FALSE(enUIState::instance().isSelected(3));
    enUIState::instance().setSelected(3, true);
    EXPECT_TRUE(enBroker::instance().getBool(enName("UI3/Selected")));
    EXPECT_TRUE(enUIState::instance().isSelected(3));
    EXPECT_EQ(enUIState::instance().lastActive(), 0);
}

TEST(enUIHooks, ControllerTakesEnginePlace23) {
    enUIHooks::install();
    // The flag stays false both when no row has position 23 and when that row names another class.
    bool found = false;
    for (const auto& row : engineBehaviourTable())
        if (row.position == 23) found = std::string(row.className) == "enUIController";
    EXPECT_TRUE(found);
    // The registry is shared, so it is emptied first: a prototype found below must come from this
    // registration. It is emptied again at the end for the tests that follow.
    enAIRegistry::instance().clear();
    registerEngineBehaviours();
    EXPECT_NE(enAIRegistry::instance().findPrototype(enName("enUIController")), nullptr);
    enAIRegistry::instance().clear();
}

}  // namespace
