// The tiled text button's box and label per state, and the standard tile that picks the state.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIState.h"
#include "game/ui/gaFrontendTextButtonTiledAI.h"
#include "tests/support/uiFontRig.h"

namespace {

// Draws a tiled text button into a sprite and checks the records it leaves there: the outer box
// first, the inner box second and the label last. A state or text is set on the button, and update
// turns it into records. The standard tile draws nothing here; it only writes the wanted state of
// the tiled button in a slot of the same entity. SetUp must install the banks before the
// properties are read, and TearDown drops the entities while the banks still exist.
class TiledTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        tiles = &rig.banks.addFont("Test/Tiles", 10, 8, 10, 0, 6);  // images 0..6 of 10 by 8
        sfTest::UiBanks::setGlyph(*tiles, 4, 4, 4);                                        // the centre: 4 by 4
        // Id 2 is the font that the properties below ask for; its 10 by 20 glyphs give the label
        // offsets the tests expect.
        rig.banks.addFontId(2, 10, 20, 5);
        egg = new enEgg();
        egg->set2d(new en2d());
        egg->part2d()->setModel(enResourceRef::fromPath("Test/Tiles"));
        enPropertyList p(&props);
        p.writeInt("Font ID#", 2);
        p.writeText("Text String", "AB");
        p.writeInt("HJustification", 1);
        p.writeInt("VJustification", 1);
        p.writeInt("Width", 5);
        p.writeInt("Height", 2);
        egg->setBehaviour(0, tiled = new gaFrontendTextButtonTiledAI());
        tiled->readProperties(egg, &props);
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    const en2dEntry& rec(size_t i) { return egg->part2d()->records().at(i); }
    sfTest::UiBanksInstalled rig;
    enImageBank* tiles = nullptr;
    enEgg* egg = nullptr;
    enXmlNode props{enName("gaFrontendTextButtonTiledAI")};
    gaFrontendTextButtonTiledAI* tiled = nullptr;
};

TEST_F(TiledTest, BoxFrameAndLabelOfEachState) {
    const struct {
        int state;
        float inner[4], text[4];
    } rows[] = {
        {1, {0.93f, 0.61f, 0, 1}, {0.95f, 0.95f, 0.95f, 1}},
        {3, {0.8f, 0.51f, 0, 0.5f}, {0, 0, 0, 0.55f}},
        {17, {0.53f, 0.68f, 0.84f, 0.9f}, {1, 1, 1, 1}},
        {40, {0.53f, 0.68f, 0.84f, 0.9f}, {1, 1, 1, 1}},  // clamped to 17
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.state);
        tiled->setState(r.state);
        tiled->update(egg);
        EXPECT_EQ(rec(0).indices.at(0), 4);
        // The outer box stretches the 4 by 4 image: 6 / 4 + 5 is 6.5, so it is 26 wide. The inner
        // box starts at 3 and is 5 images, or 20, wide, which leaves a border of 3 on both sides.
        EXPECT_FLOAT_EQ(rec(0).scale[0], 6.0f / 4 + 5);
        EXPECT_FLOAT_EQ(rec(0).scale[1], 6.0f / 4 + 2);
        EXPECT_FLOAT_EQ(rec(1).position[0], 3);
        EXPECT_FLOAT_EQ(rec(1).scale[0], 5);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(rec(1).colour[i], r.inner[i]);
        const en2dEntry& label = egg->part2d()->records().back();
        ASSERT_EQ(label.indices.size(), 2u);
        EXPECT_FLOAT_EQ(label.position[0], 25);  // box 70 wide: 35 - 10
        EXPECT_FLOAT_EQ(label.position[1], 6);   // box 32 high: 16 - 10
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(label.colour[i], r.text[i]);
    }
}

TEST_F(TiledTest, SameStateSetsTheFlagButDrawsNothing) {
    tiled->setState(1);
    tiled->update(egg);
    const int32_t revision = egg->part2d()->contentRevision;
    tiled->setState(1);
    EXPECT_TRUE(tiled->redraw);
    // The flag is up but the state is the one already drawn, so update must leave the records and
    // their revision as they are.
    tiled->update(egg);
    EXPECT_EQ(egg->part2d()->contentRevision, revision);
}

TEST_F(TiledTest, KeyedLabelFollowsWhileEditorsAreOpenButDrawsLater) {
    const enName key("Test/Tiled/Label");
    tiled->textKey = key;
    enBroker::instance().setInt(enUIState::keyEditorsOpen(), 1);
    enBroker::instance().setString(key, "CDE");
    tiled->update(egg);
    EXPECT_EQ(tiled->text, "CDE");
    // The text is already CDE, so these two glyphs come from the draw made when SetUp read the
    // properties.
    EXPECT_EQ(egg->part2d()->records().back().indices.size(), 2u);  // still "AB"
    enBroker::instance().setInt(enUIState::keyEditorsOpen(), 0);
    // No new text is set before this update, so the change held back while the editors were open
    // must not have been lost.
    tiled->update(egg);
    EXPECT_EQ(egg->part2d()->records().back().indices.size(), 3u);
}

TEST_F(TiledTest, StandardTileAddsOneWhileItsButtonIsHighlighted) {
    gaFrontendStandardTileAI tile;
    tile.imageId = 10;
    // The result is imageId, plus 1 while the tile's button is highlighted. Button id 0 means no
    // button: in the first row it equals the active id and the result is still 10.
    const struct {
        const char* what;
        int buttonId, active, slot, want;
    } rows[] = {
        {"button 0 shows the image id", 0, 0, 0, 10},
        {"button 5 not highlighted", 5, 4, 0, 10},
        {"button 5 highlighted", 5, 5, 0, 11},
        {"slot outside 0..3 does nothing", 5, 5, 4, -1},
        {"slot without a tiled button does nothing", 5, 5, 1, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // -1 stands for a state the tile has not written, which is what the last two rows expect.
        tiled->wantedState = -1;
        tile.buttonId = r.buttonId;
        tile.activeSlot = r.slot;
        enUIState::instance().setActive(r.active);
        tile.update(egg);
        EXPECT_EQ(tiled->wantedState, r.want);
    }
}

TEST_F(TiledTest, ImageFourOfSizeZeroGivesAnInfiniteOuterScale) {
    sfTest::UiBanks::setGlyph(*tiles, 4, 0, 0);
    // Setting the text makes the next update draw again with the new glyph size. The outer scale
    // divides 6 by the glyph's width, and a floating-point division by 0 gives infinity.
    tiled->setText("AB");
    tiled->update(egg);
    EXPECT_TRUE(std::isinf(rec(0).scale[0]));
}

}  // namespace
