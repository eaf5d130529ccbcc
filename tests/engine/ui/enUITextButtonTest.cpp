// The text button's draw records: state image, justified label with brackets and shadow, fit font and icon.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUITextButtonAI.h"
#include "engine/ui/gaLocal.h"
#include "tests/support/uiFontRig.h"

namespace {

// Each index of a label record is the code of one letter, so narrowing it to char gives the text
// back as long as the letters fit in one byte.
std::string recordText(const en2dEntry& r) {
    std::string s;
    for (uint16_t i : r.indices) s += char(i);
    return s;
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.banks.addFont("Test/Button/Images", 200, 40, 200, 0, 3);  // four 200 by 40 state images
        rig.banks.addFontId(2, 10, 20, 5);                            // the label font
        // Half as wide as the label font: the 13 letters that take 130 in the label font take 65
        // in this one.
        rig.banks.addFontId(4, 5, 10, 3);                             // the fit font
        egg.set2d(new en2d());
        egg.part2d()->setModel(enResourceRef::fromPath("Test/Button/Images"));
        enPropertyList p(&props);
        p.writeInt("Font ID#", 2);
        // The value 1 centres the label, horizontally here and vertically in the next property,
        // which is what the position checks work out.
        p.writeInt("HJustification", 1);
        p.writeInt("VJustification", 1);
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    // The text goes into the same node a test may already have filled, so extra properties such as
    // the shadow or the icon must be written before this call. Start draws at once: the shadow
    // test looks at the records without an update.
    void make(const char* literal) {
        enPropertyList(&props).writeText("Text String", literal);
        b.readProperties(&egg, &props);
        b.start(&egg);
    }
    // Finds the first run in the font now in use. With a drop shadow that would be the shadow and
    // not the label. The pointer leads into the egg's record list, so fetch it after the last
    // update and don't keep it across another redraw.
    const en2dEntry* labelRecord() {
        for (const en2dEntry& r : egg.part2d()->records())
            if (r.resource == b.currentFont && !r.indices.empty()) return &r;
        return nullptr;
    }
    // Declared before the other members, so it is built first and destroyed last, and its banks
    // outlast the button.
    sfTest::UiBanksInstalled rig;
    enEgg& egg = *new enEgg();
    enXmlNode props{enName("enUITextButtonAI")};
    enUITextButtonAI b;
};

TEST_F(ButtonTest, StateImageFirstThenTheLabelCentredInIt) {
    make("AB");
    // The state number is also the index of the image drawn from the button's bank. The last
    // argument turns on the brackets, as the bracket test shows.
    b.setState(&egg, 2, 1.0f, false);
    b.update(&egg);
    const auto& recs = egg.part2d()->records();
    ASSERT_GE(recs.size(), 2u);
    EXPECT_EQ(recs[0].resource, enResourceRef::fromPath("Test/Button/Images"));
    ASSERT_EQ(recs[0].indices.size(), 1u);
    EXPECT_EQ(recs[0].indices[0], 2);
    const en2dEntry* label = labelRecord();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(recordText(*label), "AB");
    EXPECT_FLOAT_EQ(label->position[0], 100 - 10);  // 200/2 - 20/2
    EXPECT_FLOAT_EQ(label->position[1], 20 - 10);   // 40/2 - 20/2
}

TEST_F(ButtonTest, FitFontOnlyWhenTheFitWidthIsBelowTheLabel) {
    const struct {
        const char* what;
        int32_t fitWidth;
        bool fitted;
    } rows[] = {{"130 against 120: fit font", 120, true}, {"130 against 140: normal font, still pending", 140, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // A fresh button for each row, because the fit request and the chosen font are kept in the
        // button and would carry over from the row before.
        b = enUITextButtonAI();
        make("ABCDEFGHIJKLM");  // 13 letters: 130
        b.setFitFont(r.fitWidth, 4);
        b.update(&egg);
        EXPECT_EQ(b.currentFont == b.fitFont, r.fitted);
        // A fit request is used up once it has switched the font. While the label is still
        // narrower than the width, the request stays open, so a longer text could trigger it
        // later.
        EXPECT_EQ(b.fitPending, !r.fitted);
        EXPECT_EQ(b.relayout, false);
    }
}

TEST_F(ButtonTest, BracketsAreDrawnButNotJustified) {
    make("AB");
    b.setState(&egg, 1, 1.0f, true);
    b.update(&egg);
    const en2dEntry* label = labelRecord();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(recordText(*label), "(AB)");
    // The label alone is 20 wide, so it is centred from 100 - 10 = 90. Had the two brackets been
    // counted, the width would be 40 and the run would start at 80.
    EXPECT_FLOAT_EQ(label->position[0], 90);
}

TEST_F(ButtonTest, ShadowRunGoesFirstInBlackAndIconOneIsImageZero) {
    enPropertyList p(&props);
    // Written before make, which reads the node.
    p.writeBool("Drop Shadow", true);
    p.writeInt("Icon", 1);
    make("AB");
    const auto& recs = egg.part2d()->records();
    const en2dEntry* shadow = nullptr;
    const en2dEntry* iconRec = nullptr;
    for (const en2dEntry& r : recs) {
        // The shadow and the label use the same font, so the first match is kept: the shadow must
        // be drawn first or the label would be covered by it.
        if (!shadow && r.resource == b.currentFont && !r.indices.empty()) shadow = &r;
        if (r.resource == enResourceRef::fromPath(enUITextButtonAI::kIcons)) iconRec = &r;
    }
    ASSERT_NE(shadow, nullptr);
    EXPECT_FLOAT_EQ(shadow->colour[0], 0);
    // The label would start at 90, 10 as in the centring test, and the shadow is shifted by 2 to
    // the right and by -2 in y: 92, 8.
    EXPECT_FLOAT_EQ(shadow->position[0], 92);
    EXPECT_FLOAT_EQ(shadow->position[1], 8);
    ASSERT_NE(iconRec, nullptr);
    ASSERT_EQ(iconRec->indices.size(), 1u);
    EXPECT_EQ(iconRec->indices[0], 0);
    EXPECT_FLOAT_EQ(iconRec->position[0], 4);
    EXPECT_FLOAT_EQ(iconRec->position[1], 5);
}

TEST_F(ButtonTest, HiddenButtonKeepsItsLabelButDrawsANewState) {
    const enName key("Test/Button/Label");
    enBroker::instance().setString(key, "AB");
    enPropertyList(&props).writeText("Text*", "Test/Button/Label");
    // The literal is empty, so the label has to come from the broker value named by the text key.
    make("");
    EXPECT_EQ(b.label, "AB");
    // The complement is an int, so it is cast back to the width of the flags. Only the visible bit
    // is cleared.
    egg.part2d()->flags2d &= uint8_t(~EN2D_VISIBLE);
    enBroker::instance().setString(key, "CD");
    b.setState(&egg, 3, 1.0f, false);
    b.update(&egg);
    // While the button is hidden, the new string "CD" is not fetched, yet the state image below is
    // redrawn as number 3.
    EXPECT_EQ(b.label, "AB");
    EXPECT_EQ(egg.part2d()->records()[0].indices.at(0), 3);
}

TEST(enUITextButtonAI, WritesFixedLabelValues) {
    enUITextButtonAI b;
    // The font and justification set here are not written out: 5 is stored as 0 and 2 as 1, while
    // the icon keeps its 3. A button read back from this node therefore does not get its font id
    // back.
    b.fontId = 5;
    b.hJustify = 2;
    b.icon = 3;
    // The caller owns the returned node, hence the unique_ptr.
    std::unique_ptr<enXmlNode> e(b.writeProperties());
    enPropertyList p(e.get());
    int32_t font = -1, hj = -1, icon = -1;
    enString key;
    p.readInt("Font ID#", font);
    p.readInt("HJustification", hj);
    p.readInt("Icon", icon);
    p.readString("Text*", key);
    EXPECT_EQ(font, 0);
    EXPECT_EQ(hj, 1);
    EXPECT_EQ(icon, 3);
    // No text key was set on this button, and that is written as the word "Null", not as an empty
    // string.
    EXPECT_STREQ(key.c_str(), "Null");
}

}  // namespace
