// Image banks and sprites: part and picture bounds, the crop of a part to a window of its
// picture, the glyph table, the reader (a written bank read back, the edge cases, a code past the
// pictures, every count damaged, every truncation, seeded mutations), the cache, and the sprite.
#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enImageBankCache.h"
#include "engine/model/enImageBankFileReader.h"
#include "engine/model/enSpriteInstance.h"
#include "tests/support/imageBankBuilder.h"
#include "tests/support/tempFolder.h"
#include "tools/animgen/anmBankWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

using sfTest::texturedPart;

// The part is given mirrored in x: x0 = 10 has u 0.1 and x1 = 2 has u 0.9. The bounds sort the
// edges, and each texture value must travel with its own edge, so minX 2 carries 0.9. Sorting the
// u values separately would turn the picture round.
TEST(enImagePart, BoundsTakeTheTextureValuesAtTheirEdges) {
    enImagePart p = texturedPart(nullptr, 10, 20, 2, 30, 0.1f, 0.2f, 0.9f, 0.8f);  // x1 < x0
    p.computeBounds();
    EXPECT_EQ(p.minX, 2);
    EXPECT_FLOAT_EQ(p.uAtMinX, 0.9f);
    EXPECT_EQ(p.maxX, 10);
    EXPECT_FLOAT_EQ(p.uAtMaxX, 0.1f);
    EXPECT_EQ(p.minY, 20);
    EXPECT_FLOAT_EQ(p.vAtMinY, 0.2f);
    EXPECT_EQ(p.maxY, 30);
    EXPECT_FLOAT_EQ(p.vAtMaxY, 0.8f);
    EXPECT_EQ(p.boundsComputed, 1);
}

// The second part lies inside the first in x (4 to 9 within 0 to 12) but reaches lower in y (16
// against 10), so only the height may grow. The size asked for between the two additions shows
// that a later part makes the bounds be worked out again.
TEST(enBankImage, SizeIsTheUnionOfItsParts) {
    enBankImage empty;
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.height(), 0);
    enBankImage two;
    two.addPart(texturedPart(nullptr, 0, 0, 12, 10));
    EXPECT_EQ(two.width(), 12);
    two.addPart(texturedPart(nullptr, 4, 6, 9, 16));  // adding clears the bounds
    EXPECT_EQ(two.boundsComputed, 0);
    EXPECT_EQ(two.width(), 12);
    EXPECT_EQ(two.height(), 16);
}

TEST(enBankImage, CropTable) {
    struct Case {
        const char* what;
        int32_t rect[4];
        float tex[4];
        // Fractions of the whole picture's width and height, not of the part's own: 0.5 of 100
        // pixels puts the edge at 50, even for a part that spans 60 to 100.
        float window[4];  // f0, f1, g0, g1
        // What cropPart returns: false when no area of the part is left.
        bool kept;
        int32_t outRect[4];
        float outTex[4];
    };
    // A picture 100 pixels wide and 50 high: the first part spans it all, then the part cropped.
    const Case cases[] = {
        {"the whole window changes nothing", {0, 0, 100, 50}, {0.2f, 0.0f, 0.6f, 1.0f}, {0, 1, 0, 1}, true, {0, 0, 100, 50}, {0.2f, 0.0f, 0.6f, 1.0f}},
        {"the left half moves tu1 to the middle", {0, 0, 100, 50}, {0.2f, 0.0f, 0.6f, 1.0f}, {0, 0.5f, 0, 1}, true, {0, 0, 50, 50}, {0.2f, 0.0f, 0.4f, 1.0f}},
        {"a part in the right half collapses", {60, 0, 100, 50}, {0, 0, 1, 1}, {0, 0.5f, 0, 1}, false, {50, 0, 50, 50}, {0, 0, 1, 1}},
        {"the top fifth", {0, 0, 100, 50}, {0, 0, 1, 1}, {0, 1, 0, 0.2f}, true, {0, 0, 100, 10}, {0, 0, 1, 0.2f}},
        {"edges truncate towards zero: 100 x 0.333 is 33", {0, 0, 100, 50}, {0, 0, 1, 1}, {0.333f, 1, 0, 1}, true, {33, 0, 100, 50}, {0.33f, 0, 1, 1}},
        {"a part of no width keeps its texture rectangle", {40, 0, 40, 50}, {0.1f, 0.2f, 0.3f, 0.4f}, {0.2f, 0.8f, 0, 0.5f}, false, {40, 0, 40, 25}, {0.1f, 0.2f, 0.3f, 0.4f}},
        {"no number in the window: nothing", {0, 0, 100, 50}, {0, 0, 1, 1}, {std::nanf(""), 1, 0, 1}, false, {0, 0, 100, 50}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        enBankImage picture;
        // This part fixes the picture's size at 100 by 50 whatever the second one covers; without
        // it the window would be measured against the cropped part alone.
        picture.addPart(texturedPart(nullptr, 0, 0, 100, 50));
        picture.addPart(texturedPart(nullptr, c.rect[0], c.rect[1], c.rect[2], c.rect[3], c.tex[0], c.tex[1], c.tex[2], c.tex[3]));
        enImagePart out;
        // Texture values follow the truncated pixel edge, not the fraction asked for: 0.333 gives
        // x0 = 33 and so u = 33 / 100 = 0.33. The tolerance of 1e-6 below is tight enough to tell
        // the two apart.
        EXPECT_EQ(picture.cropPart(out, 1, c.window[0], c.window[1], c.window[2], c.window[3]), c.kept) << c.what;
        // For a window that is not a number only the refusal is checked; the output part is not
        // looked at.
        if (!c.kept && std::isnan(c.window[0])) continue;
        EXPECT_EQ(out.x0, c.outRect[0]) << c.what;
        EXPECT_EQ(out.y0, c.outRect[1]) << c.what;
        EXPECT_EQ(out.x1, c.outRect[2]) << c.what;
        EXPECT_EQ(out.y1, c.outRect[3]) << c.what;
        // A part pushed out of the window is skipped here, but one that had no width to begin with
        // goes on: its height is cropped from 50 to 25 while its v values stay 0.2 and 0.4, as
        // there is no width to scale by.
        if (!c.kept && c.rect[0] != c.rect[2]) continue;  // a collapsed part's texture values do not matter
        EXPECT_NEAR(out.tu0, c.outTex[0], 1e-6f) << c.what;
        EXPECT_NEAR(out.tv0, c.outTex[1], 1e-6f) << c.what;
        EXPECT_NEAR(out.tu1, c.outTex[2], 1e-6f) << c.what;
        EXPECT_NEAR(out.tv1, c.outTex[3], 1e-6f) << c.what;
    }
}

/// Glyphs 'A' (12 x 16) and 'B' (8 x 16, two parts), a code past 16 bits, and a picture no code names.
anmBankDesc sampleBank() {
    anmBankDesc d;
    // The pair for 'B' stands twice, so four pairs in the file become three codes in the bank.
    d.codes = {{'A', 0}, {'B', 1}, {65536 + 'C', 2}, {'B', 1}};
    anmBankPart a;
    a.rect[2] = 12, a.rect[3] = 16;
    a.tex[2] = 0.5f;
    a.texture = "glyphs_tex";
    anmBankPart b1, b2;
    b1.rect[2] = 4, b1.rect[3] = 16;
    // The two parts meet at x = 4 and together make the glyph 8 wide. b1 gets no texture name,
    // which gives the reader a name of length 0.
    b2.rect[0] = 4, b2.rect[2] = 8, b2.rect[3] = 16;
    b2.texture = "glyphs_tex";
    anmBankPart c;
    c.rect[2] = 3, c.rect[3] = 3;
    d.pictures = {{a}, {b1, b2}, {c}, {}};
    return d;
}

// Runs the reader with standard output captured, so that tests can count its report lines. The
// folder in the path matters: texture names in the bank are resolved against "fonts". The capture
// ends before returning, as Google Test allows only one at a time.
std::unique_ptr<enImageBank> readBytes(const std::vector<uint8_t>& bytes, std::string* output = nullptr) {
    testing::internal::CaptureStdout();
    std::unique_ptr<enImageBank> bank = enImageBankFileReader().readBytes(bytes.data(), bytes.size(), "x:\\graphics\\fonts\\test.dxb");
    const std::string text = testing::internal::GetCapturedStdout();
    if (output) *output = text;
    return bank;
}

// Counts line ends, so silence is 0 and a single finished report is 1.
size_t lines(const std::string& s) { return size_t(std::count(s.begin(), s.end(), '\n')); }

TEST(enImageBankFileReader, AWrittenBankReadsBackWithItsGlyphTable) {
    std::string out;
    std::unique_ptr<enImageBank> bank = readBytes(anmWriteBankFile(sampleBank()), &out);
    ASSERT_NE(bank, nullptr) << out;
    EXPECT_EQ(out, "");
    ASSERT_EQ(bank->pictures.size(), 4u);
    EXPECT_EQ(bank->pictures[1].partCount(), 2u);
    // The reader fills fileTexture with the name from the file and leaves texture empty, as
    // checked further down.
    EXPECT_EQ(bank->pictures[0].partAt(0).fileTexture, enResourceRef::fromPath("fonts\\glyphs_tex")) << "under the bank's folder";
    EXPECT_TRUE(bank->pictures[1].partAt(0).fileTexture.isEmpty()) << "a name of length 0 is no texture";
    EXPECT_TRUE(bank->pictures[0].partAt(0).texture.isEmpty());
    EXPECT_EQ(bank->codes.size(), 3u);
    EXPECT_EQ(bank->codes.at('C'), 2) << "code 2^16 + 67 lands on 67";
    bank->buildGlyphTable();
    const enFont* font = bank->glyphTable();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->codes, bank->codes);
    // Sizes are indexed by picture, not by code: there are four entries for three codes, and the
    // last picture, which has no parts, gets 0 by 0.
    ASSERT_EQ(font->sizes.size(), 4u);
    EXPECT_EQ(font->sizes[0], std::make_pair(12, 16));
    EXPECT_EQ(font->sizes[1], std::make_pair(8, 16));
    EXPECT_EQ(font->sizes[3], std::make_pair(0, 0));
    int32_t w = 0, h = 0;
    EXPECT_EQ(bank->pictureFor('B'), 1);
    EXPECT_EQ(bank->pictureFor('Z'), -1);
    EXPECT_TRUE(bank->pictureSize(0, w, h));
    EXPECT_EQ(w, 12);
    // The pictures are numbered 0 to 3, so 4 is the first index that must be refused.
    EXPECT_FALSE(bank->pictureSize(4, w, h));
    enSpriteQuad quad;
    ASSERT_TRUE(bank->croppedPart(0, 0, 0, 1, 0, 1, quad));
    EXPECT_EQ(quad.texture, enResourceRef::fromPath("fonts\\glyphs_tex"));
    // With the whole window nothing is cut: the right edge is the glyph's full width of 12 and its
    // u is the 0.5 set in sampleBank.
    EXPECT_FLOAT_EQ(quad.corners[3][0], 12.0f);
    EXPECT_FLOAT_EQ(quad.uv[1][0], 0.5f);
    EXPECT_FALSE(bank->croppedPart(0, 1, 0, 1, 0, 1, quad)) << "no second part";
}

TEST(enImageBankFileReader, EdgeCases) {
    // A code of 2^16 + 65 lands on 65.
    anmBankDesc d;
    d.codes = {{65536 + 65, 0}};
    d.pictures = {{anmBankPart{}}};
    d.pictures[0][0].rect[2] = 12, d.pictures[0][0].rect[3] = 16;
    std::unique_ptr<enImageBank> bank = readBytes(anmWriteBankFile(d));
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->codes.count(65), 1u);
    // No pairs: the glyph table still comes, with an empty code map.
    d.codes.clear();
    bank = readBytes(anmWriteBankFile(d));
    ASSERT_NE(bank, nullptr);
    bank->buildGlyphTable();
    ASSERT_NE(bank->glyphTable(), nullptr);
    EXPECT_TRUE(bank->glyphTable()->codes.empty());
    EXPECT_EQ(bank->glyphTable()->sizes[0], std::make_pair(12, 16));
    // A file of nothing but its header and two zero counts.
    d.pictures.clear();
    bank = readBytes(anmWriteBankFile(d));
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(bank->pictures.empty());
}

TEST(enImageBankFileReader, BadFilesAreRefusedWithOneLine) {
    struct Case {
        const char* what;
        int32_t magic, version;
        int32_t picture;  // the picture of code 'A'
        const char* expected;
    };
    // The rows with a bad header keep picture 0, which is valid, so the header alone causes the
    // refusal. In the last row 0x10004 keeps only its low 16 bits, 4, and the range check must
    // come after that narrowing, as the expected message shows.
    const Case cases[] = {
        {"version 7", 61441, 7, 0, "version 7"},
        {"the model file's magic", 53261, 8, 0, "magic 53261"},
        {"a code past the pictures", 61441, 8, 4, "code 65 maps to picture 4 of 4"},
        {"a picture index whose low bits are past them", 61441, 8, 0x10004, "maps to picture 4 of 4"},
    };
    for (const Case& c : cases) {
        anmBankDesc d = sampleBank();
        d.magic = c.magic;
        d.version = c.version;
        d.codes[0].second = c.picture;
        std::string out;
        EXPECT_EQ(readBytes(anmWriteBankFile(d), &out), nullptr) << c.what;
        EXPECT_EQ(lines(out), 1u) << c.what << ": " << out;
        EXPECT_NE(out.find("test.dxb"), std::string::npos) << out;
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.what << ": " << out;
    }
}

TEST(enImageBankFileReader, EveryCountAndLengthIsChecked) {
    std::vector<anmField> fields;
    // The writer also lists the name and byte offset of its integer fields, so each can be damaged
    // in place without repeating the file layout here.
    const std::vector<uint8_t> good = anmWriteBankFile(sampleBank(), &fields);
    for (const anmField& f : fields) {
        const bool index = f.name.find("picture index") != std::string::npos;
        const bool name = f.name.find("texture name") != std::string::npos;
        // An index is tried with 0x7FFF because it survives the cut to 16 bits and is still past
        // the four pictures; 1 << 24 would be cut to 0, a valid picture. Texture name lengths are
        // tried with huge values only.
        const std::vector<int32_t> values = index ? std::vector<int32_t>{-1, 0x7FFF} : name ? std::vector<int32_t>{0x7FFFFFFF, 1 << 24}
                                                                                          : std::vector<int32_t>{-1, 0x7FFFFFFF, 1 << 24};
        for (int32_t v : values) {
            // A fresh copy for each value, so that exactly one field is wrong at a time.
            std::vector<uint8_t> bytes = good;
            std::memcpy(&bytes[f.offset], &v, 4);
            std::string out;
            EXPECT_EQ(readBytes(bytes, &out), nullptr) << f.name << " = " << v;
            EXPECT_EQ(lines(out), 1u) << f.name << " = " << v << ": " << out;
        }
    }
}

TEST(enImageBankFileReader, EveryTruncationAndSeededMutationIsSafe) {
    const std::vector<uint8_t> good = anmWriteBankFile(sampleBank());
    // Stops one byte short of the full size: every proper prefix, the empty file included, must be
    // refused with one line.
    for (size_t n = 0; n < good.size(); ++n) {
        std::string out;
        EXPECT_EQ(readBytes(std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(n)), &out), nullptr) << n;
        EXPECT_EQ(lines(out), 1u) << n << ": " << out;
    }
    uint32_t state = 4242;
    // A linear congruential generator with a fixed seed, so each run damages the same bytes. The
    // low 8 bits are dropped because they repeat with a short period. An added or removed call
    // changes all the rounds after it.
    const auto next = [&state] { return state = state * 1103515245u + 12345u, state >> 8; };
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bytes = good;
        for (int k = 0; k < 1 + int(next() % 3); ++k) bytes[next() % bytes.size()] = uint8_t(next());
        std::string out;
        std::unique_ptr<enImageBank> bank = readBytes(bytes, &out);
        // A mutation may hit a harmless value such as a coordinate, so both outcomes are allowed:
        // a refusal with one line, or a usable bank.
        if (!bank) {
            EXPECT_EQ(lines(out), 1u) << out;
            continue;
        }
        bank->buildGlyphTable();  // whatever was read, the table and the drawing view stay in bounds
        for (const auto& [code, picture] : bank->codes) {
            int32_t w, h;
            // Any bank the reader accepts must map its codes to pictures that exist.
            EXPECT_TRUE(bank->pictureSize(bank->pictureFor(code), w, h));
            enSpriteQuad q;
            // The result is ignored on purpose: a part in the right half rightly yields nothing.
            // The call only has to stay within the bank's data.
            for (int32_t k = 0; k < bank->partCount(picture); ++k) bank->croppedPart(picture, k, 0, 0.5f, 0, 1, q);
        }
    }
}

TEST(enImageBankCache, ReadsByNameAndBuildsTheGlyphTable) {
    sfTest::TempFolder folder;
    enPathManager paths(folder.path().c_str());
    // The cache finds files through this global instance, so it is set before the first get.
    enPathManager::setInstance(&paths);
    const std::vector<uint8_t> bytes = anmWriteBankFile(sampleBank());
    ASSERT_TRUE(folder.write("data/all/graphics/fonts/test.dxb", std::string(bytes.begin(), bytes.end())));
    enFile log;
    enImageBankCache cache(&log);
    testing::internal::CaptureStdout();
    enImageBank* bank = cache.get(enResourceRef::fromPath("fonts\\test"));
    enImageBank* missing = cache.get(enResourceRef::fromPath("fonts\\nothere"));
    const std::string out = testing::internal::GetCapturedStdout();
    // Reset ahead of the assertions below, because a failing ASSERT leaves the test at once and
    // paths is a local object.
    enPathManager::setInstance(nullptr);
    ASSERT_NE(bank, nullptr);
    ASSERT_NE(bank->glyphTable(), nullptr);
    EXPECT_EQ(bank->glyphTable()->sizes[1], std::make_pair(8, 16));
    EXPECT_EQ(bank->pictures[0].partAt(0).fileTexture, enResourceRef::fromPath("fonts\\glyphs_tex"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(out, "") << "a missing bank is not reported";
}

TEST(enSpriteInstance, TakesTheEntitysPartAndInterpolates) {
    enEgg& egg = *new enEgg();  // the entity manager owns it
    egg.set2d(new en2d());
    en2d& part = *egg.part2d();
    part.transform.m[3][0] = 10.0f;
    part.setColour(0.5f, 0.25f, 1.0f, 1.0f);
    enSpriteInstance fresh;
    EXPECT_FLOAT_EQ(fresh.colour[0], 1.0f);
    EXPECT_FLOAT_EQ(fresh.previous.m[3][0], 0.0f);
    // Taking from the entity copies its present matrix and colour as the previous state, the
    // starting point for the interpolation below.
    fresh.takeFromEntity(&egg);
    EXPECT_FLOAT_EQ(fresh.previous.m[3][0], 10.0f);
    EXPECT_FLOAT_EQ(fresh.previousColour()[1], 0.25f);
    fresh.takeFromEntity(new enEgg());  // no 2D part: nothing
    EXPECT_FLOAT_EQ(fresh.previous.m[3][0], 10.0f);

    part.transform.m[3][0] = 20.0f;
    enMatrix44 out;
    part.flags2d = uint8_t(part.flags2d & ~EN2D_INTERPOLATED);
    // Without the flag the fraction is ignored and the current x of 20 comes out.
    fresh.updateWorldMatrix(part, 0.25f, out);
    EXPECT_FLOAT_EQ(out.m[3][0], 20.0f);
    part.flags2d |= EN2D_INTERPOLATED;
    fresh.updateWorldMatrix(part, 0.25f, out);
    // A quarter of the way from the previous 10 to the current 20: 10 + 0.25 x 10 = 12.5.
    EXPECT_FLOAT_EQ(out.m[3][0], 12.5f);
    // Comes last, since egg and part still refer to an entity held by the manager.
    enEggManager::instance().clear();
}

}  // namespace
