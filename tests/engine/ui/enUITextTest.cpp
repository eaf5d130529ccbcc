// The text widget's draw records from literals, table texts and broker values, its thresholds and its pinned position.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIText.h"
#include "engine/ui/gaLocal.h"
#include "tests/support/uiFontRig.h"

namespace {

// Turns a record's letter indices back into text, so the tests can compare what is drawn and not
// what the widget stores.
std::string recordText(const en2dEntry& r) {
    std::string s;
    for (uint16_t i : r.indices) s += char(i);
    return s;
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        rig.banks.addFontId(2, 10, 20, 5);  // letters 10 by 20, blank 5 wide
        egg.set2d(new en2d());
        egg.part2d()->transform.m[3][0] = 100;
        egg.part2d()->transform.m[3][1] = 200;
        text.fontId = 2;
        // Set by hand because this fixture does not run readProperties, which otherwise derives
        // the resource from the font number, as the last test of the namespace shows.
        text.fontResource = enResourceRef::fromPath(gaLocal::instance().fontPath(2));
        // Start remembers the egg's position, so the translation has to be set before it. Each
        // update then puts the egg back at 100, 200.
        text.start(&egg);
    }
    void TearDown() override {
        enBroker::instance().clear();
        enEggManager::instance().clear();
    }
    const std::vector<en2dEntry>& records() { return egg.part2d()->records(); }
    sfTest::UiBanksInstalled rig;
    enEgg& egg = *new enEgg();
    enUIText text;
};

// The number counts searches, not spaces. A search that fails starts the next one from the front,
// so in "AB CD" the odd searches find the space and the even ones fail. If the last search fails
// there is no break. The space at the break belongs to neither line.
TEST_F(TextTest, BreakAtTheNthSpaceWithTheSearchWrapping) {
    const struct {
        const char* what;
        const char* s;
        int32_t number;
        std::vector<std::string> lines;
    } rows[] = {
        {"first space", "AB CD", 1, {"AB", "CD"}},
        {"the second search fails: one line", "AB CD", 2, {"AB CD"}},
        {"the third search starts over and finds the first space", "AB CD", 3, {"AB", "CD"}},
        {"second of two spaces", "A B C", 2, {"A B", "C"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        text.breakAtSpace = true;
        text.breakSpaceNumber = r.number;
        text.justifyX = 0.5f;
        text.justifyY = 0;
        // The first three rows pass the same string and change only the number, so they rely on
        // setText leading to a redraw even when the text is the same.
        text.setText(r.s);
        text.update(&egg);
        ASSERT_EQ(records().size(), r.lines.size());
        for (size_t i = 0; i < r.lines.size(); ++i) {
            EXPECT_EQ(recordText(records()[i]), r.lines[i]);
            // A letter is 10 wide and a space 5: "AB CD" is 4 * 10 + 5 = 45 and "A B" is 2 * 10 +
            // 5 = 25. The other lines have no space, so ten times their length is enough.
            const int32_t w = r.lines[i] == "AB CD" ? 45 : r.lines[i] == "A B" ? 25 : int32_t(r.lines[i].size()) * 10;
            // Each line is centred by its own width: "AB" starts at -10, "AB CD" at -22.5.
            EXPECT_FLOAT_EQ(records()[i].position[0], -w * 0.5f);
        }
        if (r.lines.size() == 2) {
            EXPECT_FLOAT_EQ(records()[0].position[1], 10);   // h/2 - h * justify y
            EXPECT_FLOAT_EQ(records()[1].position[1], -10);  // -h * justify y - h/2
        } else {
            EXPECT_FLOAT_EQ(records()[0].position[1], 0);
        }
    }
}

TEST_F(TextTest, ValueKeysAreFormattedByTypeBehindTheLiteral) {
    const enName key("Test/UIText/Value");
    enBroker::instance().setInt(enName("Test/UIText/Later"), 1);  // the slot of `key` exists, empty
    const struct {
        const char* what;
        // The setters capture nothing, so they convert to plain function pointers and the rows can
        // stay a simple table.
        void (*set)(enName);
        const char* literal;
        const char* shown;
    } rows[] = {
        {"never set: literal alone", [](enName) {}, "Laps ", "Laps "},
        {"int behind a literal", [](enName k) { enBroker::instance().setInt(k, 42); }, "Laps ", "Laps 42"},
        {"float", [](enName k) { enBroker::instance().setFloat(k, 1.5f); }, "", "1.500000"},
        {"bool", [](enName k) { enBroker::instance().setBool(k, true); }, "", "True"},
        {"string", [](enName k) { enBroker::instance().setString(k, "hi"); }, "", "hi"},
        {"three floats", [](enName k) { const float v[3] = {1, 2, 3}; enBroker::instance().setVec3(k, v); }, "",
         "1.000000 2.000000 3.000000"},
        {"matrix: position and heading", [](enName k) {
             // third row (-1, 0, 0): acos(0) is 90, and the negative first element gives 270
             const float m[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 10, 20, 30, 1};
             // Elements 12 to 14 are the position, printed without decimals, unlike the three
             // floats of the row above. The heading is 360 - 90 = 270.
             enBroker::instance().setMatrix(k, m);
         }, "", "10 20 30 (270')"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Takes the slot back to having no type, so the value of the row before cannot show
        // through. The first row depends on this state: it sets nothing and must show the literal
        // alone.
        enBroker::instance().value(key).clear();
        text.valueKey = key;
        // A counter that has been seen as -1 matches no real one, so the value counts as unseen in
        // each row.
        text.seenCount = -1;
        text.setText(r.literal);
        r.set(key);
        text.update(&egg);
        ASSERT_FALSE(records().empty());
        EXPECT_EQ(recordText(records()[0]), r.shown);
    }
}

TEST_F(TextTest, AKeyPastTheBrokerShowsNoSuchValueWithoutMakingASlot) {
    enBroker::instance().setInt(enName("Test/UIText/Present"), 1);  // the broker has slots
    const size_t before = enBroker::instance().length();
    enName key;
    char name[64];
    // Slots are found by the name's id. Each new name takes a further id, so the loop ends at the
    // first name whose id lies past the slots the broker now has.
    for (int i = 0; size_t(key.id) < before; ++i) {  // a name the broker has no slot for yet
        std::snprintf(name, sizeof name, "Test/UIText/Far/%d", i);
        key = enName(name);
    }
    text.valueKey = key;
    text.update(&egg);
    EXPECT_EQ(recordText(records()[0]), "NoSuchValue");
    // Looking up the value must not grow the broker. A lookup that creates its slot on demand
    // would show up here as a greater length.
    EXPECT_EQ(enBroker::instance().length(), before);
}

TEST_F(TextTest, ChangeCounterRedrawsAndSettersKeepTheirThresholds) {
    text.setText("AB");
    text.update(&egg);
    EXPECT_FALSE(text.redraw);
    // A change of 0.0005 in alpha is below the threshold and asks for no redraw. The step to 0.5
    // further down is well above it.
    text.setAlpha(1.0005f);
    EXPECT_FALSE(text.redraw);
    text.setScale(1.00005f);
    EXPECT_FALSE(text.redraw);
    // A change of scale below the threshold is dropped, not stored, so the scale is still exactly
    // 1.
    EXPECT_FLOAT_EQ(text.scale, 1.0f);
    text.setColourRGB(1, 1, 1);
    EXPECT_FALSE(text.redraw);
    text.setTextId(0, 0);
    EXPECT_FALSE(text.redraw);
    text.setAlpha(0.5f);
    EXPECT_TRUE(text.redraw);
    text.update(&egg);
    EXPECT_FLOAT_EQ(egg.part2d()->colour[3], 0.5f);

    const enName key("Test/UIText/Counter");
    enBroker::instance().setInt(key, 1);
    text.valueKey = key;
    // The widget compares all three of these with the broker. If one were left at its old value,
    // the next update would draw and the check for an unchanged "AB" would fail.
    text.seenCount = enBroker::instance().getCounter(key);  // the value as already seen: slot, type and counter
    text.seenSlot = true;
    text.seenType = int32_t(enBroker::instance().value(key).type());
    text.update(&egg);
    EXPECT_FALSE(text.redraw);
    EXPECT_EQ(recordText(records()[0]), "AB");  // not redrawn
    // A second write to a key that already has a value moves its counter, and that alone must
    // bring the redraw with the number behind the literal.
    enBroker::instance().setInt(key, 2);
    text.update(&egg);
    EXPECT_EQ(recordText(records()[0]), "AB2");
}

TEST_F(TextTest, EveryUpdatePinsTheStartPositionAndFontZeroDrawsNothing) {
    text.setText("AB");
    text.update(&egg);
    // Moves the egg by hand. The update below has nothing to redraw, so this shows that the
    // position is restored outside the redraw path.
    egg.part2d()->transform.m[3][0] = 7;
    text.update(&egg);  // not redrawn, still pinned
    EXPECT_FLOAT_EQ(egg.part2d()->transform.m[3][0], 100);
    EXPECT_FLOAT_EQ(egg.part2d()->transform.m[3][1], 200);

    text.setFont(0);
    text.update(&egg);
    ASSERT_EQ(records().size(), 1u);
    // With font 0 one record is left, but with no letters in it. Code that reads the records must
    // therefore expect an empty run.
    EXPECT_TRUE(records()[0].indices.empty());
}

TEST_F(TextTest, TableTextAndScaleTransform) {
    text.scale = 2;
    text.setTextGroup(5);
    text.update(&egg);
    // Only the group is set, so the text comes from entry 0 of group 5.
    EXPECT_EQ(recordText(records()[0]), gaLocal::instance().text(5, 0));
    // The scale is put on the diagonal of the egg's own matrix at the redraw, and not into the
    // letter positions.
    EXPECT_FLOAT_EQ(egg.part2d()->transform.m[0][0], 2);
    EXPECT_FLOAT_EQ(egg.part2d()->transform.m[2][2], 2);
}

TEST_F(TextTest, StringListDrawsALineEachAndTheLiteralAsHeader) {
    const enName key("Test/UIText/List");
    // The list is handed to the broker as a raw pointer and is not deleted in this test.
    auto* list = new enStringList{enString("AB"), enString("CDE")};
    enBroker::instance().setStringList(key, list);
    text.valueKey = key;
    text.setText("H");
    text.update(&egg);
    ASSERT_EQ(records().size(), 3u);
    EXPECT_EQ(recordText(records()[0]), "AB");
    EXPECT_FLOAT_EQ(records()[0].position[1], 10);
    EXPECT_EQ(recordText(records()[1]), "CDE");
    EXPECT_FLOAT_EQ(records()[1].position[1], -10);
    // The literal is the last record, although it serves as the header: the list lines are drawn
    // before it. Code that looks for the header must not take record 0.
    EXPECT_EQ(recordText(records()[2]), "H");
}

TEST(enUIText, MissingScaleAndColourReadAsZero) {
    enXmlNode props(enName("enUIText"));
    enPropertyList(&props).writeInt("FontNo", 2);
    enUIText t;
    t.readProperties(nullptr, &props);
    // A node that leaves out the scale gives 0 and not 1, so the text would have no size. Colour
    // does the same and becomes black, while alpha is not read and stays 1. Nodes have to give
    // both explicitly.
    EXPECT_FLOAT_EQ(t.scale, 0);
    EXPECT_FLOAT_EQ(t.colour[0], 0);
    EXPECT_FLOAT_EQ(t.colour[3], 1);  // alpha keeps its value
    EXPECT_EQ(t.fontResource, enResourceRef::fromPath(gaLocal::instance().fontPath(2)));
}

}  // namespace

// The change counter alone would miss this case, since a first write leaves it where it was. The
// widget has to notice that the slot has gained a type, which is why it remembers the slot and the
// type besides the counter.
TEST_F(TextTest, AKeysFirstValueWrittenAfterTheFirstDrawIsShown) {
    const enName key("Test/UIText/Late");
    enBroker::instance().value(key).clear();  // the slot exists, untyped, as a widget's first look leaves it
    text.valueKey = key;
    // This draw records the slot as seen and still untyped. Without it the later write would
    // simply be part of the first draw and nothing would be tested.
    text.update(&egg);
    EXPECT_FALSE(text.redraw);
    enBroker::instance().setString(key, "late");  // its first write: the change counter stays where it was
    text.update(&egg);
    ASSERT_FALSE(records().empty());
    EXPECT_EQ(recordText(records()[0]), "late");
}
