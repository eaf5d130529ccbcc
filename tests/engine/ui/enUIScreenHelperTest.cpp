// The screen helpers: the prompts of the helper types, the wait before a new type, and the slide out of
// sight and back that the redraw happens in, with its instant and zero-distance forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIScreenHelperAI.h"
#include "engine/ui/enUIState.h"
#include "tests/support/uiFontRig.h"

namespace {

// The two behaviours are coupled only through these broker keys. Both must be given the same
// names, or a change adopted by the helper would never start the movement.
const enName kType("Test/Helper/Type"), kEnabled("Test/Helper/Enabled"), kOccurred("Test/Helper/Occurred"),
    kInstantly("Test/Helper/Instantly");

class ScreenHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The broker is a single shared instance, so values left by another test would otherwise
        // count as a type or a flag here.
        enBroker::instance().clear();
        rig.banks.addFontId(2, 10, 20, 5);  // glyphs 10 wide, blank 5
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    /// An entity at (100, 50) with the helper in slot 0 and, when asked, the movement in slot 1.
    void make(int justification, bool shadow, bool movement = true, int xDistance = 0, float xSpeed = 0,
              int yDistance = 0, float ySpeed = 0) {
        // A second call replaces the pointer without deleting the former entity, which stays until
        // the manager is cleared in TearDown.
        egg = new enEgg();
        egg->set2d(new en2d());
        egg->part2d()->transform.m[3][0] = 100;
        egg->part2d()->transform.m[3][1] = 50;
        // Four different channels, so that a swapped or missing one shows when the text's colour
        // is compared.
        egg->part2d()->setColour(0.2f, 0.4f, 0.6f, 0.8f);
        enXmlNode h(enName("enUIScreenHelperAI"));
        enPropertyList p(&h);
        p.writeInt("Font ID#", 2);
        p.writeText("Helper Type*", kType.text());
        p.writeInt("Justification", justification);
        p.writeText("Change Enabled*", kEnabled.text());
        p.writeText("Change Occurred*", kOccurred.text());
        p.writeText("Change Instantly*", kInstantly.text());
        p.writeInt("Y Offset", 7);
        p.writeBool("Drop Shadow", shadow);
        helper = new enUIScreenHelperAI();
        helper->readProperties(egg, &h);
        egg->setBehaviour(0, helper);
        if (!movement) return;
        enXmlNode m(enName("enUIScreenHelperMovementAI"));
        enPropertyList q(&m);
        q.writeText("Change Enabled*", kEnabled.text());
        q.writeText("Change Occurred*", kOccurred.text());
        q.writeInt("X Distance", xDistance);
        q.writeFloat("X Speed", xSpeed);
        q.writeInt("Y Distance", yDistance);
        q.writeFloat("Y Speed", ySpeed);
        q.writeText("Change Instantly*", kInstantly.text());
        mover = new enUIScreenHelperMovementAI();
        mover->readProperties(egg, &m);
        egg->setBehaviour(1, mover);
    }
    void tick() {
        // The order of the slots matters: the helper in slot 0 adopts a type and raises the flag,
        // and the movement in slot 1 sees it within the same tick. The first expected x of 110
        // depends on this.
        for (int slot = 0; slot < 2; ++slot)
            if (enAI* b = egg->behaviour(slot)) b->update(egg);
    }
    /// The glyphs of the last record that holds any, as text.
    std::string shown() const {
        std::string out;
        for (const en2dEntry& r : egg->part2d()->records())
            if (!r.indices.empty()) {
                // Cleared at each record that has glyphs, so the last one wins. With a drop shadow
                // that is the text itself, because its shadow is recorded before it.
                out.clear();
                for (uint16_t i : r.indices) out += char(i);
            }
        return out;
    }
    float x() const { return egg->part2d()->transform.m[3][0]; }
    bool flag(enName k) { return enBroker::instance().getBool(k); }

    sfTest::UiBanksInstalled rig;
    enEgg* egg = nullptr;
    enUIScreenHelperAI* helper = nullptr;
    enUIScreenHelperMovementAI* mover = nullptr;
};

TEST_F(ScreenHelperTest, PromptsOfTheHelperTypes) {
    // The x values follow from the widths. Centred, the cancel prompt is 75 wide and half of it is
    // cut to 37. Right aligned, the okay prompt is 40 + 5 + 10 = 55 wide and starts at -55, so
    // that it ends at 0.
    const struct {
        const char* what;
        int justification, type;
        std::string text;
        float x;  // of the text's record
    } rows[] = {
        {"okay, left", 0, 2, "\xB5 okay", 0},
        {"cancel, centred: half of 10 + 5 + 60", 1, 3, "\xB6 cancel", -37},
        {"okay, right: the symbol goes after", 2, 2, "okay \xB5", -55},
        {"info: two blanks in a row", 0, 6, "F1  info", 0},
        {"main menu keeps its own blanks", 0, 7, "\xB6 main menu  ", 0},
        {"delete", 0, 9, "\xB6 delete", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        make(r.justification, false, false);
        helper->draw(egg, r.type);
        EXPECT_EQ(shown(), r.text);
        const en2dEntry& rec = egg->part2d()->records().back();
        EXPECT_FLOAT_EQ(rec.position[0], r.x);
        EXPECT_FLOAT_EQ(rec.position[1], 7);
    }
    make(0, false, false);
    helper->draw(egg, 5);
    helper->draw(egg, 10);  // no such type: the old prompt stays
    EXPECT_EQ(shown(), "\xB6 back");
    // Type 0 is treated like an unknown type and leaves the prompt alone. Clearing it takes type
    // 1.
    helper->draw(egg, 0);
    EXPECT_EQ(shown(), "\xB6 back");
    helper->draw(egg, 1);  // type 1 clears
    EXPECT_EQ(shown(), "");
}

TEST_F(ScreenHelperTest, DropShadowIsABlackCopyFirstInFrameZero) {
    make(0, true, false);
    helper->draw(egg, 4);
    // The movement isn't attached here, so the positions are those of the draw alone. The shadow
    // lies 2 right of the text and 2 below its y offset of 7, hence 2 and 5.
    std::vector<const en2dEntry*> drawn;
    for (const en2dEntry& r : egg->part2d()->records())
        if (!r.indices.empty()) drawn.push_back(&r);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->frame, 0);
    EXPECT_FLOAT_EQ(drawn[0]->position[0], 2);
    EXPECT_FLOAT_EQ(drawn[0]->position[1], 5);
    // The shadow is fully opaque black and doesn't take over the entity's alpha of 0.8, whereas
    // the text uses all four channels of the entity.
    EXPECT_EQ(std::vector<float>(drawn[0]->colour, drawn[0]->colour + 4), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(drawn[1]->frame, 1);
    EXPECT_FLOAT_EQ(drawn[1]->position[0], 0);
    EXPECT_FLOAT_EQ(drawn[1]->position[1], 7);
    EXPECT_EQ(std::vector<float>(drawn[1]->colour, drawn[1]->colour + 4), (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(drawn[0]->indices, drawn[1]->indices);
}

TEST_F(ScreenHelperTest, FirstChangeIsTakenAtOnceLaterOnesAfterFifteenTicksAndSlideOutAndBack) {
    make(0, false, true, 30, 10, 0, 0);
    enBroker::instance().setInt(kType, 2);
    // tick 1: adopted at once, the slide starts; three steps out, the redraw, three steps home
    std::vector<float> xs;
    std::vector<std::string> texts;
    for (int t = 0; t < 8; ++t) {
        tick();
        xs.push_back(x());
        texts.push_back(shown());
    }
    // In the fourth tick the prompt is already new while x is 120: the redraw at 130 and the first
    // step home happen in one tick. From the sixth on the entity rests at 100.
    EXPECT_EQ(xs, (std::vector<float>{110, 120, 130, 120, 110, 100, 100, 100}));
    EXPECT_EQ(texts, (std::vector<std::string>{"", "", "", "\xB5 okay", "\xB5 okay", "\xB5 okay", "\xB5 okay", "\xB5 okay"}));
    // The flag drops only when the entity is home again, so it marks the whole slide and not just
    // its start.
    EXPECT_FALSE(flag(kEnabled));

    enBroker::instance().setInt(kType, 3);
    int adopted = 0;
    // Stops at the tick that raises the flag. The bound of 20 leaves adopted at 0 if the change is
    // never taken, which fails the check below.
    for (int t = 1; t <= 20 && !adopted; ++t) {
        tick();
        if (flag(kEnabled)) adopted = t;
    }
    EXPECT_EQ(adopted, 15);
}

TEST_F(ScreenHelperTest, SlidesThatArriveAtOnce) {
    // In all four rows two ticks must be enough to go out, redraw and return to 100. The last row
    // would also overflow an int if its distance were added to the x of 100 in whole numbers.
    const struct {
        const char* what;
        int distance;
        float speed;
    } rows[] = {
        {"distance 0: in place", 0, 10},
        {"a speed pointing away from the target", 30, -10},
        {"a speed of 0 (a missing property) does not stick", 30, 0},
        {"a distance past the int range", INT32_MAX, -10},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Removes the type and flags of the row before, so that each fresh helper meets 8 as its
        // first change and takes it without the wait.
        enBroker::instance().clear();
        make(0, false, true, r.distance, r.speed, 0, 0);
        enBroker::instance().setInt(kType, 8);
        tick();
        tick();
        EXPECT_EQ(shown(), "\xB5 change");
        EXPECT_FALSE(flag(kEnabled));
        EXPECT_FLOAT_EQ(x(), 100);
    }
}

TEST_F(ScreenHelperTest, ChangeInstantlyJumpsOutRedrawsAndSlidesBack) {
    make(0, false, true, 0, 0, -40, -20);
    enBroker::instance().setInt(kType, 2);
    // The first prompt needs four ticks: out to 30 and 10, back to 30 with the redraw, then 50.
    // Six leave some room, and the check after them makes sure that the next change begins from
    // rest.
    for (int t = 0; t < 6; ++t) tick();
    ASSERT_FALSE(flag(kEnabled));
    enBroker::instance().setInt(kType, 5);
    // The flag does away with both the 15 ticks of waiting and the steps out: y goes from 50
    // straight to 50 - 40 = 10. The way home keeps the speed of 20 per tick.
    enBroker::instance().setBool(kInstantly, true);
    tick();  // adopted in this tick, and the entity jumps out
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][1], 10);
    // The request is used up by the jump, so it counts for one change and has to be set again for
    // the next.
    EXPECT_FALSE(flag(kInstantly));
    EXPECT_TRUE(flag(kOccurred));
    tick();  // redrawn out of sight, then the first step home
    EXPECT_EQ(shown(), "\xB6 back");
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][1], 30);
    tick();
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][1], 50);
    EXPECT_FALSE(flag(kEnabled));
}

TEST_F(ScreenHelperTest, NothingMovesWithoutA2dPartOrWhileEditorsAreOpen) {
    make(0, false, true, 30, 10, 0, 0);
    // While this counter isn't 0 the new type isn't adopted, so the flag stays down and the
    // movement has nothing to do.
    enBroker::instance().setInt(enUIState::keyEditorsOpen(), 1);
    enBroker::instance().setInt(kType, 2);
    tick();
    EXPECT_FALSE(flag(kEnabled));
    EXPECT_FLOAT_EQ(x(), 100);
    // Set back to 0 so that the missing 2d part, and not the open editors, is what holds the
    // movement below.
    enBroker::instance().setInt(enUIState::keyEditorsOpen(), 0);
    enEgg* bare = new enEgg();
    enUIScreenHelperMovementAI m;
    m.start(bare);
    enBroker::instance().setBool(kEnabled, true);
    m.update(bare);
    helper->draw(bare, 2);
    EXPECT_FALSE(m.moving);
}

}  // namespace

namespace {

std::vector<std::string> written(const enAI& b) {
    std::vector<std::string> out;
    // The caller owns the returned node, so it is deleted once its rows have been copied into
    // strings.
    enXmlNode* e = b.writeProperties();
    for (enXmlNode* c = e->firstChildNode(); c; c = c->nextSiblingNode()) {
        std::string row;
        // The values of a row are joined by an equals sign, so a row starts with the property's
        // name, which the test below looks for.
        for (int i = 0; i < c->attributeCount(); ++i) row += std::string(i ? "=" : "") + c->attribute(i)->text.c_str();
        out.push_back(row);
    }
    delete e;
    return out;
}

TEST(enUIScreenHelper, WritesNoFontAndNoKeysButItsOwnNumbers) {
    enUIScreenHelperAI h;
    h.fontId = 3;
    h.typeKey = enName("Test/Helper/Type");
    h.justification = 2;
    h.yOffset = -4;
    h.dropShadow = true;
    const std::vector<std::string> w = written(h);
    ASSERT_EQ(w.size(), 8u);
    const char* names[] = {"Font ID#", "Helper Type*", "Justification", "Change Enabled*", "Change Occurred*",
                           "Change Instantly*", "Y Offset", "Drop Shadow"};
    // rfind from position 0 matches only at the start, so this checks the eight names and their
    // order but not the values behind them.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(w[i].rfind(names[i], 0), 0u) << w[i];
    enUIScreenHelperAI back;
    enXmlNode* e = h.writeProperties();
    back.readProperties(nullptr, e);
    delete e;
    // The font id of 3 and the type key are lost in the round trip and come back as 0 and Null,
    // while justification, offset and shadow survive. A written node is therefore not a full copy
    // of the helper.
    EXPECT_EQ(back.fontId, 0);
    EXPECT_EQ(back.typeKey.text(), std::string("Null"));
    EXPECT_EQ(back.justification, 2);
    EXPECT_EQ(back.yOffset, -4);
    EXPECT_TRUE(back.dropShadow);
}

}  // namespace
