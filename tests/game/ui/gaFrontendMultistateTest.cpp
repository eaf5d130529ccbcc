// Multistates over a broker string list: steps, refusals and their sounds, arrows, carousel and colours.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/enUITextButtonAI.h"
#include "game/ui/gaFrontendMultistateAI.h"
#include "tests/support/soundRequests.h"

namespace {

std::vector<std::string> sounds() { return sfTest::takeSoundRequests(); }

class MultistateTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        enSoundManager::instance().requests.clear();
        egg = new enEgg();
        egg->set2d(new en2d());
        egg->setName(enName("Chooser"));
        enPropertyList p(&node);
        // press() makes 1 the active number, so the two have to stay equal.
        p.writeInt("Button ID", 1);
        p.writeText("StringList*", "Test/MS/List");
        p.writeText("Value*", "Test/MS/Value");
        p.writeText("CurrentText*", "Test/MS/Text");
        p.writeBool("Enabled", true);
        p.writeBool("Highlight Change", true);
        p.writeBool("Clear Control", true);
        p.writeBool("Left-Right Multistate", true);
    }
    // The properties live in node, a member built anew for each test, so entries that a test adds
    // do not leak into the next one.
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
        enSoundManager::instance().requests.clear();
    }
    // Each call hands the broker a newly allocated list and keeps no pointer to it. The carousel
    // test uses this to swap lists under a live multistate.
    void list(std::vector<const char*> entries) {
        auto* l = new enStringList();
        for (const char* e : entries) l->emplace_back(e);
        enBroker::instance().setStringList(enName("Test/MS/List"), l);
    }
    int value() { return enBroker::instance().getInt(enName("Test/MS/Value")); }
    std::string text() {
        const enString* s = enBroker::instance().getString(enName("Test/MS/Text"));
        return s ? s->c_str() : "";
    }
    // The key contains the entity's name, "Chooser", so it has to follow any renaming in SetUp.
    int arrow(const char* side) { return enBroker::instance().getInt(enName((std::string("Arrows/Chooser_Arrow") + side).c_str())); }
    // Takes the common base class, so both kinds of multistate can be driven by the same helper.
    void press(enAI& w, int code, int last = 0) {
        enUIState::instance().setActive(1);
        enUIState::instance().setControl(code);
        enUIState::instance().setLastControl(last);
        w.update(egg);
    }
    enEgg* egg = nullptr;
    enXmlNode node{enName("multistate")};
};

TEST_F(MultistateTest, StepsRefusalsAndArrows) {
    list({"A", "B", "C"});
    gaFrontendMultistateAI m;
    m.readProperties(egg, &node);
    // Text and arrows are published by readProperties itself, before the first tick.
    EXPECT_EQ(text(), "A");
    EXPECT_EQ(arrow("Left"), 0);
    EXPECT_EQ(arrow("Right"), 1);
    // Code 2 is left and 3 is right. The rows build on each other, starting from 0 because the
    // broker was cleared.
    const struct {
        const char* what;
        int code, value;
        std::string text;
        std::vector<std::string> sounds;
    } rows[] = {
        {"left at 0 is refused", 2, 0, "A", {"Frontend/ButtonDisabled"}},
        {"right", 3, 1, "B", {"Frontend/Browse"}},
        {"right", 3, 2, "C", {"Frontend/Browse"}},
        {"right at the end is refused", 3, 2, "C", {"Frontend/ButtonDisabled"}},
        {"left", 2, 1, "B", {"Frontend/Browse"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        press(m, r.code);
        EXPECT_EQ(value(), r.value);
        EXPECT_EQ(text(), r.text);
        EXPECT_EQ(sounds(), r.sounds);
        // The code is used up even when the step is refused.
        EXPECT_EQ(enUIState::instance().control(), 0);
    }
    EXPECT_TRUE(enBroker::instance().getBool(enUIState::keyMultistateChanged()));
}

TEST_F(MultistateTest, IndexPastTheListAndTheLock) {
    list({"A", "B", "C"});
    // The list has three entries, so 5 is outside and the text is empty. The index itself is kept,
    // not clamped.
    enBroker::instance().setInt(enName("Test/MS/Value"), 5);
    // Added to the node before readProperties, which is when the multistate learns the key.
    enPropertyList(&node).writeText("Lock Movement*", "Test/MS/Lock");
    gaFrontendMultistateAI m;
    m.readProperties(egg, &node);
    EXPECT_EQ(text(), "");
    press(m, 2);
    EXPECT_EQ(sounds(), std::vector<std::string>{});  // the target 4 lies outside: silent
    // Right is refused aloud because 5 is already at or past the last entry, unlike the silent
    // left before it.
    press(m, 3);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Frontend/ButtonDisabled"});
    // From 1 a step right to 2 would be allowed, so the refusal that follows is due to the lock
    // alone.
    enBroker::instance().setInt(enName("Test/MS/Value"), 1);
    enBroker::instance().setBool(enName("Test/MS/Lock"), true);
    press(m, 3);
    EXPECT_EQ(value(), 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Frontend/ButtonDisabled"});
}

TEST_F(MultistateTest, EmptyListNeverMovesAndHiddenIgnoresInput) {
    list({});
    gaFrontendMultistateAI m;
    m.readProperties(egg, &node);
    EXPECT_EQ(arrow("Left"), 0);
    EXPECT_EQ(arrow("Right"), 0);
    press(m, 3);
    EXPECT_EQ(value(), 0);
    // Only the visible bit is cleared. The cast is needed because ~ widens its operand to int.
    egg->part2d()->flags2d &= uint8_t(~EN2D_VISIBLE);
    press(m, 3);
    // A hidden multistate leaves the code where it is, so another control can still use it.
    EXPECT_EQ(enUIState::instance().control(), 3);
}

TEST_F(MultistateTest, CarouselWrapsBothWaysAndHeldRefusalsAreSilent) {
    list({"A", "B", "C"});
    enPropertyList(&node).writeBool("Carousel", true);
    gaFrontendSimpleMultistateAI s;
    s.readProperties(egg, &node);
    EXPECT_EQ(arrow("Left"), 1);
    EXPECT_EQ(arrow("Right"), 1);
    std::vector<int> forward, back;
    // The comma runs the press first, so value() reads the index after the step. The third press
    // goes from 2 to 0.
    for (int i = 0; i < 3; ++i) press(s, 3), forward.push_back(value());
    for (int i = 0; i < 3; ++i) press(s, 2), back.push_back(value());
    EXPECT_EQ(forward, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(back, (std::vector<int>{2, 1, 0}));

    // The index is back at 0 after the three steps left, so it is valid in the shorter list too.
    list({"A"});
    s.update(egg);  // a new list object refreshes at once
    EXPECT_EQ(arrow("Right"), 0);
    // Drops the sounds of the six carousel steps.
    sounds();
    press(s, 3);
    // With one entry the step wraps from 0 onto itself: the index stays, yet it counts as a move
    // and plays the browse sound, although the arrow is dark.
    EXPECT_EQ(value(), 0);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Frontend/Browse"});

    s.carousel = false;
    // A last code of 9 marks right as held, so the refusal at the end of the list makes no sound;
    // the same press with 0 does.
    press(s, 3, 9);
    EXPECT_EQ(sounds(), std::vector<std::string>{});
    press(s, 3, 0);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Frontend/ButtonDisabled"});
    press(s, 1);  // up-down codes are left for others in left-right mode
    EXPECT_EQ(enUIState::instance().control(), 1);
}

TEST_F(MultistateTest, DisabledStillStepsAndColoursTheTextButton) {
    list({"A", "B"});
    enPropertyList(&node).writeBool("Enabled", false);
    auto* tb = new enUITextButtonAI();
    // The text button has to sit on the entity before the press, because the multistate changes
    // its state and colour there.
    egg->setBehaviour(0, tb);
    gaFrontendMultistateAI m;
    m.readProperties(egg, &node);
    m.enabled = false;
    press(m, 3);
    // Being disabled does not block the step from 0 to 1; it shows in the shared enabled key and
    // in the look of the text button.
    EXPECT_EQ(value(), 1);
    EXPECT_FALSE(enBroker::instance().getBool(enUIState::keyEnabled()));
    EXPECT_EQ(tb->state, 3);
    EXPECT_FLOAT_EQ(tb->labelColour[3], 0.8f);
    // Without clearing, the code is still there after the tick, even for the highlighted control.
    m.clearControl = false;
    press(m, 2);
    EXPECT_EQ(enUIState::instance().control(), 2);
}

// An index is data: the ends of the int range step, refuse or wrap like any index outside the list.
TEST_F(MultistateTest, IndicesAtTheEndsOfTheIntRangeNeverOverflow) {
    const int lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    list({"A", "B", "C"});
    // lo - 1 and hi + 1 do not fit in an int, and signed overflow is undefined, so the limits must
    // be tested before the step is added. Left from hi aims at hi - 1, which fits but lies outside
    // the list, so the index stays.
    const struct {
        const char* what;
        bool simple, carousel;
        int start, code, value;
    } rows[] = {
        {"multistate left from the lowest index is refused", false, false, lo, 2, lo},
        {"multistate left from the highest index is silent", false, false, hi, 2, hi},
        {"multistate right from the highest index is refused", false, false, hi, 3, hi},
        {"carousel back from the lowest index wraps to the last entry", true, true, lo, 2, 2},
        {"carousel forward from the highest index wraps to 0", true, true, hi, 3, 0},
        {"simple back from the highest index leaves it", true, false, hi, 2, hi},
        {"simple forward from the lowest index is refused", true, false, lo, 3, lo},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        enBroker::instance().setInt(enName("Test/MS/Value"), r.start);
        gaFrontendMultistateAI m;
        gaFrontendSimpleMultistateAI s;
        // The two classes are unrelated types to the conditional operator, so both sides are cast
        // to the base for one reference to bind to either.
        enAI& w = r.simple ? static_cast<enAI&>(s) : static_cast<enAI&>(m);
        w.readProperties(egg, &node);
        // Set after readProperties, so that the read cannot replace it. For the plain multistate
        // rows s is never updated and this has no effect.
        s.carousel = r.carousel;
        press(w, r.code);
        EXPECT_EQ(value(), r.value);
        // Index 2 gives 'A' + 2, so "C"; an index left outside the list gives an empty text.
        EXPECT_EQ(text(), r.value >= 0 && r.value < 3 ? std::string(1, char('A' + r.value)) : std::string());
    }
}

}  // namespace
