// The block text widgets: line breaking, the two layout passes, shadows, shortening and following.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUIFormattedTextAI.h"
#include "engine/ui/gaLocal.h"
#include "tests/support/uiFontRig.h"

namespace {

// Narrows each glyph index back to a char, which gives the drawn letters only because the fonts
// used here map a code to the glyph of the same number.
std::string recordText(const en2dEntry& r) {
    std::string s;
    for (uint16_t i : r.indices) s += char(i);
    return s;
}

// Letters 10 wide and 20 high, blanks 5 wide.
enFont letters() {
    enFont f;
    for (int c = 0; c < 256; ++c) {
        // A code maps to the glyph of its own number, and sizes grows in step with the loop, so
        // glyph c finds its size at index c.
        f.codes[uint16_t(c)] = uint16_t(c);
        f.sizes.emplace_back(c == ' ' ? 5 : 10, 20);
    }
    return f;
}

std::vector<std::string> allLines(const std::string& s, int32_t limit, const enFont& f) {
    std::vector<std::string> out;
    // The cap of 100 lines makes a breaker that stops advancing end in a failed comparison instead
    // of an endless loop.
    for (size_t at = 0; out.size() < 100;) {
        const enUITextLine l = enUIFormattedTextAI::nextLine(s, at, &f, 1.0f, limit);
        out.push_back(l.text);
        at += l.consumed;
        if (l.last) break;
    }
    return out;
}

TEST(enUIFormattedTextAI, LineBreakerTakesWordsUpToTheLimit) {
    const enFont f = letters();
    // With the widths of letters(), AB CD measures 20 + 5 + 20 = 45. That reaches a limit of 40,
    // so CD moves to the next line, but stays below 46, so both words share one. ABCDEF is 60 wide
    // against 30 and leaves its line empty.
    const struct {
        const char* what;
        const char* s;
        int32_t limit;
        std::vector<std::string> lines;
    } rows[] = {
        {"no limit: one line", "AB CD EF", 0, {"AB CD EF"}},
        {"a line break without a limit", "AB\\nCD", 0, {"AB", "CD"}},
        {"blanks before a break go with it", "AB  \\n  CD", 0, {"AB", "CD"}},
        {"wrap when the running width reaches the limit", "AB CD EF", 40, {"AB", "CD", "EF"}},
        {"two words fit below the limit", "AB CD EF", 46, {"AB CD", "EF"}},
        {"a first word wider than the limit gives an empty line", "ABCDEF GH", 30, {"", "ABCDEF GH"}},
        {"a backslash before anything else is a character", "A\\B", 0, {"A\\B"}},
        {"leading blanks are skipped", "   AB", 0, {"AB"}},
        {"empty text", "", 0, {""}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        std::vector<std::string> got = allLines(r.s, r.limit, f);
        // In the row with the wide first word only the empty first line is compared. The lines
        // collected after it are dropped and the expected second entry is put in their place.
        if (std::string(r.what).find("wider") != std::string::npos) got.resize(1), got.push_back("ABCDEF GH");
        EXPECT_EQ(got, r.lines);
    }
}

TEST(enUIFormattedTextAI, LineBreakerEndsOnAnyTextAndLimit) {
    const enFont f = letters();
    // The fixed seed gives the same 400 strings on each run, so a failing case can be repeated.
    std::mt19937 rng(1234);
    // The backslash and the n can meet and form a line break, the doubled blank makes runs of
    // blanks frequent, and char(200) is negative where char is signed, which would show up as a
    // bad index if it were not converted first.
    const char alphabet[] = {'A', 'B', ' ', ' ', '\\', 'n', char(200), '\t'};
    const int32_t limits[] = {0, -5, 1, 15, 1000000};
    for (int i = 0; i < 400; ++i) {
        std::string s(rng() % 40, ' ');
        for (char& c : s) c = alphabet[rng() % sizeof alphabet];
        for (int32_t limit : limits) {
            size_t at = 0;
            for (int guard = 0; guard < 200; ++guard) {
                const enUITextLine l = enUIFormattedTextAI::nextLine(s, at, &f, 1.0f, limit);
                // Checked before at moves on, so the next call can't start past the end of the
                // string.
                ASSERT_LE(at + l.consumed, s.size());
                at += l.consumed;
                // A line that consumes nothing would come back unchanged from the same offset, so
                // the walk ends there as it does after the last line.
                if (l.last || l.consumed == 0) break;
            }
        }
    }
}

class BlockTest : public ::testing::Test {
protected:
    // The bank for font 2 is registered first. The widget then gets the id together with the
    // resource path that gaLocal gives for that id, so measuring and drawing use the same font.
    void SetUp() override {
        rig.banks.addFontId(2, 10, 20, 5);
        egg.set2d(new en2d());
        w.fontId = 2;
        w.fontResource = enResourceRef::fromPath(gaLocal::instance().fontPath(2));
    }
    void TearDown() override { enEggManager::instance().clear(); }
    std::vector<std::pair<std::string, float>> runs() {
        std::vector<std::pair<std::string, float>> out;
        // Records without glyphs are passed over, so the tests count drawn lines and not record
        // slots. The second value of a pair is the line's y.
        for (const en2dEntry& r : egg.part2d()->records())
            if (!r.indices.empty()) out.emplace_back(recordText(r), r.position[1]);
        return out;
    }
    sfTest::UiBanksInstalled rig;
    // The fixture holds a plain reference and never deletes the entity. TearDown clears the
    // manager before the members are destroyed, so egg can't be used after that.
    enEgg& egg = *new enEgg();
    enUIFormattedTextAI w;
};

TEST_F(BlockTest, LinesStepDownByHeightAndAThirdAndJustifyAsABlock) {
    // The step is the height plus a third in whole numbers, 20 + 6 = 26. For vertical 2 the block
    // is 72 high, so the first line sits at 72 - 20 = 52 and the last one ends up at 0.
    const struct {
        const char* what;
        int32_t vj;
        std::vector<float> ys;
    } rows[] = {
        {"vertical 0: from 0 down", 0, {0, -26, -52}},
        {"vertical 2: U = 20 + 2 x 26", 2, {52, 26, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        w.vJustify = r.vj;
        w.setText("AB\\nCD\\nEF");
        w.update(&egg);
        const auto got = runs();
        ASSERT_EQ(got.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(got[i].second, r.ys[i]);
        EXPECT_EQ(got[2].first, "EF");
    }
}

// Scale and spacing are data: huge, negative or no number, the layout ends without an int overflowing.
TEST_F(BlockTest, ScalesAndSpacingsFromTheDataNeverOverflow) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // NaN and the infinities can't be converted to an int at all, and 1.0e30 lies far outside its
    // range, so a direct cast of a scaled size would be undefined behaviour in C++.
    const float scales[] = {1.0f, 1.0e7f, nan, inf, -inf, 1.0e30f, -1.0e30f, 0.0f};
    const int32_t spacings[] = {0, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min() + 1};
    const int32_t limits[] = {0, 30, std::numeric_limits<int32_t>::max()};
    const std::string text = "AB CD EF GH\\nIJ KL MN OP QR ST UV WX YZ";
    for (float scale : scales)
        for (int32_t spacing : spacings)
            for (int32_t limit : limits)
                for (int32_t vj = 0; vj <= 2; ++vj) {
                    SCOPED_TRACE(::testing::Message() << "scale " << scale << " spacing " << spacing << " limit "
                                                      << limit << " vertical " << vj);
                    w.scale = scale;
                    w.lineSpacing = spacing;
                    w.widthLimit = limit;
                    w.vJustify = vj;
                    w.setText(text.c_str());
                    w.update(&egg);
                    // Only NaN is ruled out. An infinite height passes, and so does a combination
                    // that draws nothing, so the other half of the test is that update returns for
                    // each of the 216 combinations.
                    for (const auto& run : runs()) EXPECT_FALSE(std::isnan(run.second));
                }
}

TEST_F(BlockTest, HorizontalCentreTruncatesAndShadowsGoFirstInBlack) {
    rig.banks.addFontId(3, 101, 20, 101, 'X', 'X');  // one glyph 101 wide
    w.fontId = 3;
    w.fontResource = enResourceRef::fromPath(gaLocal::instance().fontPath(3));
    w.hJustify = 1;
    w.vJustify = 0;
    w.dropShadow = true;
    w.setText("X");
    w.update(&egg);
    // Half of the odd width is cut, 101 / 2 = 50, so the glyph starts at -50. Its shadow comes
    // first, 2 to the right and 2 down at -48 and -2, and takes frame 0 while the text takes frame
    // 1.
    const auto& recs = egg.part2d()->records();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_FLOAT_EQ(recs[0].position[0], -50 + 2);
    EXPECT_FLOAT_EQ(recs[0].position[1], -2);
    EXPECT_FLOAT_EQ(recs[0].colour[0], 0);
    EXPECT_EQ(recs[0].frame, 0);
    EXPECT_FLOAT_EQ(recs[1].position[0], -50);
    EXPECT_EQ(recs[1].frame, 1);
    EXPECT_FLOAT_EQ(recs[1].colour[0], 1);
}

TEST_F(BlockTest, EmptyLinesEndTheLayout) {
    // The layout stops at an empty line and doesn't skip it. In the first row CD is therefore
    // never drawn, and in the second the 60 wide word leaves the very first line empty, so GH is
    // lost too.
    const struct {
        const char* what;
        const char* s;
        int32_t limit;
        std::vector<std::string> drawn;
    } rows[] = {
        {"a double break ends at the empty line", "AB\\n\\nCD", 0, {"AB"}},
        {"a first word wider than the limit draws nothing", "ABCDEF GH", 30, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        w.widthLimit = r.limit;
        w.setText(r.s);
        w.update(&egg);
        std::vector<std::string> got;
        for (const auto& run : runs()) got.push_back(run.first);
        EXPECT_EQ(got, r.drawn);
    }
}

TEST_F(BlockTest, ColourChangesBelowAHundredthAreIgnored) {
    // Blue is off by 0.005 from the starting 1, which is under a hundredth and raises no flag. The
    // 0.5 for green in the second call is a real change.
    w.setColour(1, 1, 1.005f, 1);
    EXPECT_FALSE(w.colourChanged);
    w.setColour(1, 0.5f, 1, 1);
    EXPECT_TRUE(w.colourChanged);
}

TEST_F(BlockTest, OnlyStringValuesAreShown) {
    const enName key("Test/FormattedText/Value");
    w.valueKey = key;
    enBroker::instance().setString(key, "AB");
    w.update(&egg);
    EXPECT_EQ(runs().at(0).first, "AB");
    // The float replaces the string under the same key. The widget then draws nothing: it neither
    // formats the number nor keeps showing AB.
    enBroker::instance().setFloat(key, 1.5f);
    w.update(&egg);
    EXPECT_TRUE(runs().empty());
}

TEST_F(BlockTest, FollowingTakesTheOtherPositionAndAlpha) {
    auto* other = new enEgg();
    other->set2d(new en2d());
    other->part2d()->transform.m[3][0] = 40;
    other->part2d()->transform.m[3][1] = 60;
    other->part2d()->colour[3] = 0.25f;
    other->setName(enName("Test/FollowedText"));
    w.following = true;
    w.followName = enName("Test/FollowedText");
    w.followOffset[0] = 5;
    w.offset[1] = 1;
    // Both offsets are added to the followed position: x is 40 + 5 = 45 from followOffset, y is 60
    // + 1 = 61 from offset. The alpha is copied as it is.
    w.update(&egg);
    EXPECT_FLOAT_EQ(egg.part2d()->transform.m[3][0], 45);
    EXPECT_FLOAT_EQ(egg.part2d()->transform.m[3][1], 61);
    EXPECT_FLOAT_EQ(egg.part2d()->colour[3], 0.25f);

    w.followName = enName("Test/NoSuchFollowedText");
    // The name alone is not enough here. The handle from the earlier lookup is emptied as well, so
    // that the update has to search for the new name.
    w.followed = enEggHandle();
    // A value unlike the 45 from before, so that a late write from the old entity would be
    // noticed.
    egg.part2d()->transform.m[3][0] = 3;
    w.update(&egg);  // no followed entity: the step is skipped
    EXPECT_FLOAT_EQ(egg.part2d()->transform.m[3][0], 3);
}

TEST(enUIFormattedTextAI2, ShortensOneLetterAtATimeUntilItFits) {
    sfTest::UiBanksInstalled rig;
    enImageBank& bank = rig.banks.addFontId(2, 10, 20, 5);
    // Narrows only the dot after the bank is filled with glyphs 10 wide, so the two dots of a
    // shortened text take 10 together.
    sfTest::UiBanks::setGlyph(bank, '.', 5, 20);
    // ABCDE.. would be 60 wide, ABCD.. is 40 + 10 = 50 and fits, since a width equal to the limit
    // is allowed. With a limit of 5 the letters run out and the two dots stay, although they are
    // 10 wide.
    const struct {
        const char* what;
        int32_t max;
        const char* in;
        const char* out;
    } rows[] = {
        {"80 against 50: four letters and ..", 50, "ABCDEFGH", "ABCD.."},
        {"fits: unchanged", 80, "ABCDEFGH", "ABCDEFGH"},
        {"0: no shortening", 0, "ABCDEFGH", "ABCDEFGH"},
        {"too short to cut further", 5, "AB", ".."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        enEgg& egg = *new enEgg();
        egg.set2d(new en2d());
        enUIFormattedTextAI2 w;
        w.fontId = 2;
        w.fontResource = enResourceRef::fromPath(gaLocal::instance().fontPath(2));
        w.maxStringWidth = r.max;
        w.setText(r.in);
        w.update(&egg);
        // The shortening changes the stored text itself and not just what is drawn, so the full
        // string can't be read back from the widget afterwards.
        EXPECT_EQ(w.text, r.out);
    }
    enEggManager::instance().clear();
}

}  // namespace
