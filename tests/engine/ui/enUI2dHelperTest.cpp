// Text measurement through the glyph table, justification's integer halving and the 2D part helpers.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMatrix44.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"

namespace {

// Checks text measuring, justification and the 2D part helpers against values worked out by hand.
// The font built here is measured by two routes, its code map and the byte table made from it, and
// both must agree. The justifier and the part helper are shared instances, and the tests look at
// what they write into the caller's integers or the egg's 2D part.
enFont fontAB() {
    enFont f;
    // Each code maps to an index into sizes. There are three sizes, so index 9 has no picture and
    // must be skipped rather than read.
    f.codes = {{'A', 0}, {'B', 1}, {200, 2}, {'Z', 9}};  // 'Z' maps past the pictures
    f.sizes = {{10, 16}, {12, 18}, {5, 30}};
    return f;
}

TEST(enFont, MeasureTextSumsWidthsAndTakesTheTallest) {
    enFont byMap = fontAB(), byTable = fontAB();
    byTable.buildByteTable();
    // Where char is signed, char(200) is negative, so the lookup has to treat it as an unsigned
    // byte. The widths then add up to 10 + 5 = 15, and the height is the larger of 16 and 30.
    const char high[] = {'A', char(200), 0};
    const struct {
        const char* what;
        const char* text;
        int32_t w, h;
    } rows[] = {
        {"two glyphs", "AB", 22, 18},
        {"an unmapped code adds nothing", "AxB", 22, 18},
        {"a code mapped past the pictures adds nothing", "AZ", 10, 16},
        {"bytes above 127 are codes 128..255", high, 15, 30},
        {"empty", "", 0, 0},
        {"null", nullptr, 0, 0},
    };
    // Through the code map, through the byte table a loaded bank builds, and as a range of bytes.
    for (const enFont* f : {&byMap, &byTable})
        for (const auto& r : rows) {
            SCOPED_TRACE(r.what);
            // Starting from -1 shows that both outputs are written even for empty and null text,
            // where the result is 0.
            int32_t w = -1, h = -1;
            f->measureText(r.text, w, h);
            EXPECT_EQ(w, r.w);
            EXPECT_EQ(h, r.h);
            w = h = -1;
            f->measureRange(r.text, r.text ? std::strlen(r.text) : 0, w, h);
            EXPECT_EQ(w, r.w);
            EXPECT_EQ(h, r.h);
        }
    // A range stops at its length, not at a NUL, and one of length 0 measures nothing.
    int32_t w = -1, h = -1;
    // Three bytes cover "ABA": 10 + 12 + 10 = 32.
    byTable.measureRange("ABAB", 3, w, h);
    EXPECT_EQ(w, 32);
    byTable.measureRange("AB", 0, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(enUIJustify, ModesHalveEachTermTowardsZero) {
    const struct {
        const char* what;
        int32_t w, h, hm, vm, aw, ah, x, y;
    } rows[] = {
        {"mode 0", 7, 9, 0, 0, 20, 30, 0, 0},
        {"centred: 10 - 3", 7, 9, 1, 1, 20, 30, 7, 11},
        {"negative width truncates towards zero", -7, -9, 1, 1, 20, 30, 13, 19},
        {"far edge", 7, 9, 2, 2, 20, 30, 13, 21},
        {"mode 3 keeps what the caller put there", 7, 9, 3, 3, 20, 30, 555, 666},
    };
    // Mode 1 halves the area and the size separately: 20 / 2 - 7 / 2 = 10 - 3 = 7, and 30 / 2 - 9
    // / 2 = 15 - 4 = 11. Halving the difference would give 6 and 10. Mode 2 subtracts the whole
    // size: 20 - 7 = 13.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        int32_t x = 555, y = 666;
        enUIJustify::instance().justify(x, y, r.w, r.h, r.hm, r.vm, r.aw, r.ah);
        EXPECT_EQ(x, r.x);
        EXPECT_EQ(y, r.y);
    }
    int32_t x = 1, y = 1;
    // With no area to add, mode 1 leaves -(101 / 2) = -50 and mode 2 leaves the full -7.
    enUIJustify::instance().justifyAtOrigin(x, y, 101, 7, 1, 2);
    EXPECT_EQ(x, -50);
    EXPECT_EQ(y, -7);
}

TEST(enUI2dHelper, ChangesThePartAndIgnoresAMissingOne) {
    enEgg& bare = *new enEgg();
    enUI2dHelper& h = enUI2dHelper::instance();
    EXPECT_FALSE(h.has2d(nullptr));
    EXPECT_FALSE(h.has2d(&bare));
    h.setColour(&bare, 1, 1, 1, 1);
    h.setVisible(nullptr, true);
    h.setPosition(&bare, 1, 2);

    enEgg& egg = *new enEgg();
    egg.set2d(new en2d());
    en2d* p = egg.part2d();
    EXPECT_TRUE(h.has2d(&egg));
    // 133 is odd, so hiding must clear the lowest bit alone, giving 132, and leave the other flags
    // as they were.
    p->flags2d = 133;
    h.setVisible(&egg, false);
    EXPECT_EQ(p->flags2d, 132);
    h.setVisible(&egg, true);
    EXPECT_EQ(p->flags2d, 133);

    const int32_t before = p->settingsRevision;
    h.setColour(&egg, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(p->settingsRevision, before + 1);
    EXPECT_FLOAT_EQ(p->colour[3], 0.4f);

    // Depth 5 must survive the move, while the last element, set to 0 here, must come back as 1.
    p->transform.m[3][2] = 5;
    p->transform.m[3][3] = 0;
    h.setPosition(&egg, 10, 20);
    EXPECT_FLOAT_EQ(p->transform.m[3][0], 10);
    EXPECT_FLOAT_EQ(p->transform.m[3][1], 20);
    EXPECT_FLOAT_EQ(p->transform.m[3][2], 5);
    EXPECT_FLOAT_EQ(p->transform.m[3][3], 1);
    EXPECT_EQ(enUI2dHelper::fontOf(nullptr), nullptr);
    enEggManager::instance().clear();
}

TEST(enMatrix44, FromRowsLaysRowsInOrder) {
    const float r0[4] = {1, 2, 3, 4}, r1[4] = {5, 6, 7, 8}, r2[4] = {9, 10, 11, 12}, r3[4] = {13, 14, 15, 16};
    const enMatrix44 m = enMatrix44::fromRows(r0, r1, r2, r3);
    EXPECT_FLOAT_EQ(m.m[0][3], 4);
    EXPECT_FLOAT_EQ(m.m[2][0], 9);
    EXPECT_FLOAT_EQ(m.m[3][2], 15);
}

}  // namespace
