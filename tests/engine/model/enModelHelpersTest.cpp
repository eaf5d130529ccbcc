// The tools' small routines of this folder: the cell grid with its program-wide grid, and the sample cache
// statistics that print only when the sound layer has a cache.
#include <gtest/gtest.h>

#include <string>

#include "engine/model/enGrid2D.h"
#include "engine/model/enSoundCacheStats.h"
#include "engine/sound/wsDsDevice.h"
#include "tests/support/soundRig.h"

TEST(enGrid2D, SetSizeMakesRowsTimesColumnsCopiesOfTheFill) {
    enGrid2D grid;
    enGridCell fill;
    // The four channels differ, so a setSize that copied only the first value, or mixed the order,
    // would fail the v[3] check below.
    fill.v[0] = 1, fill.v[1] = 2, fill.v[2] = 3, fill.v[3] = 4;
    grid.setSize(2, 3, fill);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.columns(), 3);
    ASSERT_TRUE(grid.cell(1, 2));
    EXPECT_EQ(grid.cell(1, 2)->v[3], 4.0f);
    grid.cell(1, 2)->v[0] = 9;
    EXPECT_EQ(grid.cell(0, 0)->v[0], 1.0f) << "each cell is its own copy";
    // Each pair breaks one bound of the 2 by 3 grid: row 2 and column 3 are the first past the
    // end, and the two -1s stop a negative index from reaching the cells.
    for (auto [r, c] : {std::pair{2, 0}, {0, 3}, {-1, 0}, {0, -1}}) EXPECT_FALSE(grid.cell(r, c)) << r << ", " << c;
    grid.setSize(1, 1, enGridCell{});
    EXPECT_EQ(grid.cell(0, 0)->v[0], 0.0f) << "the old cells are gone";
    testing::internal::CaptureStdout();
    grid.setSize(-1, 4, fill);
    // 8192 by 8192 is 67,108,864 cells. A refused size also drops the 1 by 1 grid held until now,
    // which is why rows() is 0 afterwards.
    grid.setSize(1 << 13, 1 << 13, fill);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "enGrid2D: refused a grid of -1 by 4\nenGrid2D: refused a grid of 8192 by 8192\n");
    EXPECT_EQ(grid.rows(), 0);
    EXPECT_FALSE(grid.cell(0, 0));
}

TEST(enGrid2D, TheProgramWideGridHoldsOneCellOfZerosAndOneUntilFreed) {
    EXPECT_FALSE(enGrid2D::global());
    enGrid2D::makeGlobal();
    ASSERT_TRUE(enGrid2D::global());
    EXPECT_EQ(enGrid2D::global()->rows(), 1);
    EXPECT_EQ(enGrid2D::global()->columns(), 1);
    // This reference points into the grid, so it must not be read after freeGlobal().
    const enGridCell& c = *enGrid2D::global()->cell(0, 0);
    EXPECT_EQ(c.v[0], 0.0f);
    EXPECT_EQ(c.v[2], 0.0f);
    EXPECT_EQ(c.v[3], 1.0f);
    enGrid2D::freeGlobal();
    EXPECT_FALSE(enGrid2D::global());
}

TEST(printSoundCacheStats, PrintsTheCacheOnlyWhenTheSoundLayerHasOne) {
    // The device is shared by the whole program, so it is shut down first; otherwise an earlier
    // test could leave a cache to print.
    wsDsDevice::instance().shutdown();
    testing::internal::CaptureStdout();
    printSoundCacheStats();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    sfTest::SoundRig rig;
    ASSERT_TRUE(rig.start());
    testing::internal::CaptureStdout();
    printSoundCacheStats();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("wsDsCache Stats:"), std::string::npos);
}
