// The car paint table: swatches, paint-set names and the opponent colour choice on the engine's
// generator, whose last order entry is never drawn.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enRandom.h"
#include "game/ui/gaCarPaintTable.h"

TEST(gaCarPaintTable, SwatchesOfTheTwelveColours) {
    // The row number is the colour index. The comparison is exact, so a swatch changed in the
    // table needs the same literal here.
    const float rgb[12][3] = {{0.23f, 0, 0}, {0.82f, 0, 0},     {1.0f, 0.63f, 0},  {1.0f, 0.96f, 0},
                              {0, 0.29f, 0.06f}, {0, 0.23f, 0.2f}, {0.11f, 0.57f, 1.0f}, {0.09f, 0.23f, 0.4f},
                              {0.13f, 0.01f, 0.24f}, {1, 1, 1},     {0.99f, 0.88f, 0.67f}, {0, 0, 0}};
    gaCarPaintTable& t = gaCarPaintTable::instance();
    EXPECT_EQ(t.colourCount(), 12);
    for (int i = 0; i < 12; ++i) {
        // A fresh zeroed array for each colour keeps the previous swatch from passing as this one.
        float out[4] = {};
        ASSERT_TRUE(t.colourRgb(i, out)) << i;
        EXPECT_EQ(out[0], rgb[i][0]) << i;
        EXPECT_EQ(out[1], rgb[i][1]) << i;
        EXPECT_EQ(out[2], rgb[i][2]) << i;
        EXPECT_EQ(out[3], 1.0f);
    }
    // 12 is the first index past the table. 1 << 30 times 4 wraps to 0 in 32 bits, so the range
    // check has to be made on the index itself and not on a scaled offset.
    for (int bad : {12, -1, 1 << 30}) {
        float out[4] = {7, 7, 7, 7};
        EXPECT_FALSE(t.colourRgb(bad, out)) << bad;
        EXPECT_EQ(out[0], 7.0f) << "nothing written";
    }
}

TEST(gaCarPaintTable, PaintSetNames) {
    gaCarPaintTable& t = gaCarPaintTable::instance();
    // Row 0's first name is the reference that the loop compares all second sets with.
    enName first;
    ASSERT_TRUE(t.paintSetName(0, 1, first));
    ASSERT_NE(first.text(), nullptr);
    EXPECT_STRNE(first.text(), "");
    std::set<std::string> names;
    for (int i = 0; i < 12; ++i) {
        enName one, two, other;
        ASSERT_TRUE(t.paintSetName(i, 1, one));
        ASSERT_TRUE(t.paintSetName(i, 2, two));
        ASSERT_TRUE(t.paintSetName(i, 7, other));
        names.insert(one.text());
        EXPECT_EQ(two, first) << "the second set is always row 0's first name";
        EXPECT_EQ(other, first) << "any set number but 1 is the second set";
    }
    // The set drops duplicates, so a size of 12 proves that the twelve first names differ.
    EXPECT_EQ(names.size(), 12u) << "each colour has a paint of its own";
    enName bad;
    EXPECT_FALSE(t.paintSetName(12, 1, bad));
    // A failed lookup leaves the name empty, which may show as null or as an empty text.
    EXPECT_STREQ(bad.text() ? bad.text() : "", "");
    std::vector<int> year{5};
    EXPECT_FALSE(t.yearColours(0, year));
}

TEST(gaCarPaintTable, OpponentColoursNeverTakeTheLastEntryOfTheOrder) {
    const int order[12] = {10, 4, 3, 7, 5, 6, 0, 1, 2, 11, 8, 9};
    gaCarPaintTable& t = gaCarPaintTable::instance();
    enRandom& random = enRandom::instance();
    random.seed();
    // The same draw on a second generator: the position nextInt(0, 11) gives picks the entry.
    enRandom twin;
    // Both generators start from the same seed and must stay in step, so each call may use up one
    // draw only. An extra draw in randomOpponentColour() would shift the later comparisons.
    twin.seed();
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int colour = -1;
        // The changing second argument has no effect on the colour: the expected value depends on
        // the draw alone.
        ASSERT_TRUE(t.randomOpponentColour(colour, i));
        EXPECT_EQ(colour, order[twin.nextInt(0, 11)]);
        seen.insert(colour);
    }
    // The upper bound of nextInt(0, 11) is exclusive, so positions 0 to 10 come up and order[11],
    // which is 9, does not.
    EXPECT_EQ(seen.count(9), 0u) << "the last entry";
    EXPECT_EQ(seen.size(), 11u) << "every other entry comes up";
    random.seed();
    std::set<int> plain;
    // This draw does not go through the order table, so here it is colour 11 that is left out and
    // the highest one seen is 10.
    for (int i = 0; i < 2000; ++i) plain.insert(t.randomColour());
    EXPECT_EQ(plain.size(), 11u);
    EXPECT_EQ(*plain.rbegin(), 10);
    random.seed();
}
