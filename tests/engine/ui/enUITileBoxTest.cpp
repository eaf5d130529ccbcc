// The tile boxes and the follow widget: tile layouts, the active bank switch and following by name.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceRef.h"
#include "engine/ui/enUIFollowAI.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/enUITileBox.h"

namespace {

class TileBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        egg = new enEgg();
        egg->set2d(new en2d());
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    // One inner list for each draw record, in drawing order, so a test can compare both the tiles
    // and how they are split into records.
    std::vector<std::vector<int>> rows() const {
        std::vector<std::vector<int>> out;
        for (const en2dEntry& e : egg->part2d()->records()) out.emplace_back(e.indices.begin(), e.indices.end());
        return out;
    }
    enEgg* egg = nullptr;
};

// Width and height count the tiles between the corners: 0 by 0 gives a box of 2 by 2 and 1 by 1
// gives 3 by 3. The source images are numbered row by row in a 3 by 3 sheet, so the corners are 0,
// 2, 6 and 8.
TEST_F(TileBoxTest, SimpleBoxLaysOutCornersEdgesAndCentre) {
    struct Row { int w, h; bool bottomUp; std::vector<int> tiles; };
    const Row table[] = {
        {0, 0, false, {0, 2, 6, 8}},               // 2 x 2: the four corners
        {0, 0, true, {6, 8, 0, 2}},                // built upwards: the bottom corners come first
        {1, 1, false, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Row& r : table) {
        enUISimpleTileBox b;
        b.width = r.w;
        b.height = r.h;
        b.bottomUp = r.bottomUp;
        // The same egg is used for each row, so start has to drop the tiles of the box before.
        // Otherwise the record count would be too high from the second row on.
        b.start(egg);
        std::vector<int> tiles;
        // Joined into one list because this box puts each tile in a record of its own; the other
        // box below draws a whole row in one record.
        for (const auto& rec : rows()) tiles.insert(tiles.end(), rec.begin(), rec.end());
        EXPECT_EQ(tiles, r.tiles) << r.w << "x" << r.h << (r.bottomUp ? " bottom up" : "");
        EXPECT_EQ(rows().size(), r.tiles.size()) << "one record a tile";
    }
}

TEST_F(TileBoxTest, TwoSourceRowsDrawOnlyTopAndBottom) {
    enUITileBox b;
    b.imageBank = enResourceRef::fromPath("frame");
    b.width = 4;
    b.height = 5;
    b.sourceV = 2;
    b.start(egg);
    // Here the width is the full count of tiles: 4 gives the left end, the middle twice and the
    // right end. With two source rows there is nothing to fill the middle, so a height of 5 still
    // draws two rows, and the bottom one uses images 3 to 5.
    const std::vector<std::vector<int>> want = {{0, 1, 1, 2}, {3, 4, 4, 5}};
    EXPECT_EQ(rows(), want);
    b.sourceV = 3;
    b.height = 3;
    b.start(egg);
    // With three source rows the middle row appears and the bottom row moves on to images 6 to 8.
    const std::vector<std::vector<int>> three = {{0, 1, 1, 2}, {3, 4, 4, 5}, {6, 7, 7, 8}};
    EXPECT_EQ(rows(), three);
}

TEST_F(TileBoxTest, ActiveWidgetSwitchesBankAndDoesNotRebuildWhileNothingChanges) {
    enUITileBox b;
    b.uiNo = 3;
    b.imageBank = enResourceRef::fromPath("frame");
    b.imageBankActive = enResourceRef::fromPath("framelit");
    b.start(egg);
    // The same number as the box's own, so the next update has to change to the lit bank. Setting
    // 1 further down takes it back.
    enUIState::instance().setActive(3);
    b.update(egg);
    EXPECT_TRUE(egg->part2d()->records().back().resource == b.imageBankActive);
    egg->part2d()->current().indices.push_back(42);  // a rebuild would drop it
    b.update(egg);
    EXPECT_EQ(egg->part2d()->current().indices.back(), 42);
    enUIState::instance().setActive(1);
    b.update(egg);
    EXPECT_TRUE(egg->part2d()->records().back().resource == b.imageBank);
}

TEST_F(TileBoxTest, FollowTracksTheEntityByNameAtItsOffsetWithItsAlpha) {
    enEgg* leader = new enEgg();
    leader->set2d(new en2d());
    // The follower finds its leader by this name, so it must be set before the update that looks
    // for it.
    leader->setName(enName("Leader"));
    leader->part2d()->transform.m[3][0] = 30;
    leader->part2d()->colour[3] = 0.25f;
    enUIFollowAI f;
    f.update(egg);  // no entity to follow: nothing
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][0], 0);
    f.entityToFollow = enName("Leader");
    f.followOffset[0] = 5;
    f.followOffset[1] = -2;
    f.update(egg);
    // The leader's 30 plus the offset of 5. In y the leader is at 0, so the offset of -2 is left
    // by itself.
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][0], 35);
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][1], -2);
    EXPECT_FLOAT_EQ(egg->part2d()->colour[3], 0.25f);
    // After the update the follower holds a reference to the leader it found by name.
    EXPECT_EQ(f.followed.get(), leader);
}

}  // namespace
