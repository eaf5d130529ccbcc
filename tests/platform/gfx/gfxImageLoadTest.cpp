// The image helpers on the null device: pixel formats both ways, resampling, level loads with a
// colour key, mip filtering, and ".dds" files (masks, DXT blocks, and every header fault).
#include "platform/gfx/gfxDdsFile.h"
#include "platform/gfx/gfxImageLoad.h"
#include "platform/gfx/gfxPixelRows.h"
#include "platform/gfx/null/gfxNullDevice.h"
#include "tests/support/ddsWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Exercises the image helpers on a null device, so no GPU is needed. Two plain tests check the row
// converters and the resampler on bare arrays; the fixture tests load surfaces, filter mip chains
// and read DDS files into textures. Their results come back through level, which locks a mip level
// and decodes it to A8R8G8B8 words whatever its format is. DDS files are built in memory by the
// sfTest helpers and passed through loadDds, whose fixed file name reappears in the messages that
// the fault test looks for.
class gfxImageLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        system = new gfxNullSystem();
        gfxPresentParams p;
        p.windowed = true;
        ASSERT_EQ(system->createDevice(0, GFX_DEVTYPE_HAL, 0, GFX_CREATE_HARDWARE_VERTEXPROCESSING, p, &device), GFX_OK);
    }
    void TearDown() override {
        // The assertion in SetUp can leave this null, and TearDown runs all the same.
        if (device) device->release();
        system->release();
    }

    /// Level `level` (of `face` for a cube) decoded to words.
    std::vector<uint32_t> level(gfxBaseTexture* t, uint32_t lvl, uint32_t face = 0) {
        gfxSurfaceDesc d;
        gfxLockedRect lr;
        std::vector<uint32_t> out;
        // Cubes and flat textures have separate lock calls, as a cube level also needs a face; the
        // same type test picks the matching unlock further down.
        if (t->type() == GFX_RTYPE_CUBETEXTURE) {
            auto* c = static_cast<gfxCubeTexture*>(t);
            EXPECT_EQ(c->levelDesc(lvl, d), GFX_OK);
            EXPECT_EQ(c->lockRect(face, lvl, lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
        } else {
            auto* x = static_cast<gfxTexture*>(t);
            EXPECT_EQ(x->levelDesc(lvl, d), GFX_OK);
            EXPECT_EQ(x->lockRect(lvl, lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
        }
        out.resize(size_t(d.width) * d.height);
        // Source rows are a pitch apart, which may exceed the pixels' own width, while the output
        // is packed with no gaps.
        for (uint32_t y = 0; y < d.height; ++y)
            gfxDecodeRow(d.format, static_cast<uint8_t*>(lr.bits) + size_t(y) * uint32_t(lr.pitch), d.width, &out[size_t(y) * d.width]);
        if (t->type() == GFX_RTYPE_CUBETEXTURE) static_cast<gfxCubeTexture*>(t)->unlockRect(face, lvl);
        else static_cast<gfxTexture*>(t)->unlockRect(lvl);
        return out;
    }

    // By default opaque black is the colour key, so tests whose images contain it as a real colour
    // pass 0, which keys nothing out.
    gfxResult loadDds(const std::vector<uint8_t>& file, gfxTexture** out, gfxImageInfo* info = nullptr, uint32_t key = 0xFF000000u,
                      uint32_t mipFilter = GFX_FILTER_NONE) {
        return gfxCreateTextureFromFileInMemory(device, file.data(), file.size(), "test.dds", GFX_POOL_DEFAULT, mipFilter, key, info, out);
    }

    gfxNullSystem* system = nullptr;
    gfxDevice* device = nullptr;
};

TEST(gfxPixelRows, EveryFormatEncodesAndDecodesItsChannels) {
    struct Case {
        uint32_t format;
        uint32_t word;
        std::vector<uint8_t> bytes;
        // What survives the round trip. A4R4G4B4 packs 0x80FF8040 into 0x8F84 and repeats each
        // nibble on the way back, giving 0x88FF8844; formats without alpha come back opaque. For
        // the signed pairs the decoded word holds u in blue and v in green, both biased by 128.
        uint32_t decoded;
    } cases[] = {
        {GFX_FMT_A8R8G8B8, 0x80123456, {0x56, 0x34, 0x12, 0x80}, 0x80123456},
        {GFX_FMT_X8R8G8B8, 0x80123456, {0x56, 0x34, 0x12, 0xFF}, 0xFF123456},
        {GFX_FMT_R8G8B8, 0x80123456, {0x56, 0x34, 0x12}, 0xFF123456},
        {GFX_FMT_R5G6B5, 0xFFFF8040, {0x08, 0xFC}, 0xFFFF8242},      // 5 and 6 bits widened by their top bits
        {GFX_FMT_A1R5G5B5, 0x7FFF8040, {0x08, 0x7E}, 0x00FF8442},    // alpha below 0x80 is 0
        {GFX_FMT_X1R5G5B5, 0x7FFF8040, {0x08, 0xFE}, 0xFFFF8442},
        {GFX_FMT_A4R4G4B4, 0x80FF8040, {0x84, 0x8F}, 0x88FF8844},
        {GFX_FMT_X4R4G4B4, 0x80FF8040, {0x84, 0xFF}, 0xFFFF8844},
        {GFX_FMT_A8, 0x80123456, {0x80}, 0x80000000},
        // Signed formats carry biased bytes: 0xC0 is +64, 0x40 is -64.
        {GFX_FMT_V8U8, 0xFF80C040, {0xC0, 0x40}, 0xFF80C040},
        {GFX_FMT_Q8W8V8U8, 0x80C04000, {0x80, 0xC0, 0x40, 0x00}, 0x80C04000},
        {GFX_FMT_V16U16, 0xFF80FF01, {0x01, 0x80, 0xFF, 0x7F}, 0xFF80FF00},  // -127 and +127 fill the 16-bit range
    };
    for (const Case& c : cases) {
        // Four bytes hold the widest pixel here; the comparison covers just as many as the format
        // writes, so the filler behind them is ignored.
        std::vector<uint8_t> bytes(4, 0xEE);
        ASSERT_TRUE(gfxEncodeRow(c.format, &c.word, 1, bytes.data())) << c.format;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(c.bytes.size())), c.bytes) << "format " << c.format;
        uint32_t back = 0;
        // Decoding starts from the expected bytes, not from those just encoded, so a mistake
        // shared by both directions cannot cancel itself out. V16U16 shows the loss: -127 is
        // stored as -32767, whose high byte is -128, so 0x01 comes back as 0x00.
        ASSERT_TRUE(gfxDecodeRow(c.format, c.bytes.data(), 1, &back));
        EXPECT_EQ(back, c.decoded) << "format " << c.format;
    }
    uint32_t w = 0;
    uint8_t b[4] = {};
    // Depth formats have no colour channels to convert, so both directions report failure.
    EXPECT_FALSE(gfxEncodeRow(GFX_FMT_D16, &w, 1, b));
    EXPECT_FALSE(gfxDecodeRow(GFX_FMT_D24S8, b, 1, &w));
}

TEST(gfxResampleImage, FiltersShrinkGrowAndCopyAsNamed) {
    // One pixel is red with zero alpha. It still counts in full towards the red average, which
    // shows that colours are not weighted by alpha.
    const std::vector<uint32_t> square = {0xFF000000, 0xFF0000FF, 0x00FF0000, 0xFFFFFFFF};  // 2 x 2
    std::vector<uint32_t> out;
    gfxResampleImage(square, 2, 2, GFX_FILTER_TRIANGLE, 1, 1, out);
    // Per channel, rounded: a (FF+FF+00+FF)/4, r (0+0+FF+FF)/4, g 0x40, b (0+FF+0+FF)/4.
    EXPECT_EQ(out, std::vector<uint32_t>{0xBF804080u});
    gfxResampleImage(square, 2, 2, GFX_FILTER_POINT, 1, 1, out);
    EXPECT_EQ(out, std::vector<uint32_t>{0xFF000000});  // the top-left pixel of the area
    // No scaling at all: the first row is copied pixel for pixel, and the third column has no
    // source.
    gfxResampleImage(square, 2, 2, GFX_FILTER_NONE, 3, 1, out);
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFF000000, 0xFF0000FF, 0}));  // outside the source: transparent black
    const std::vector<uint32_t> row = {0xFF000000, 0xFF000030, 0xFF000060};
    // A ratio of three shows that the box does not depend on halving: (0x00 + 0x30 + 0x60) / 3 =
    // 0x30.
    gfxResampleImage(row, 3, 1, GFX_FILTER_BOX, 1, 1, out);
    EXPECT_EQ(out, std::vector<uint32_t>{0xFF000030});  // three pixels averaged by area
}

TEST_F(gfxImageLoadTest, LevelLoadsConvertKeyAndResample) {
    gfxTexture* t = nullptr;
    ASSERT_EQ(device->createTexture(2, 1, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t), GFX_OK);
    gfxSurface* s = nullptr;
    ASSERT_EQ(t->surfaceLevel(0, &s), GFX_OK);
    const uint32_t src[2] = {0xFF000000, 0xFF102030};
    // The pitch is 8 bytes, two pixels of four. The first pixel equals the key in all four
    // channels and becomes transparent black; the second is left alone.
    ASSERT_EQ(gfxLoadSurfaceFromMemory(s, src, GFX_FMT_A8R8G8B8, 8, 2, 1, GFX_FILTER_NONE, 0xFF000000), GFX_OK);
    EXPECT_EQ(level(t, 0), (std::vector<uint32_t>{0x00000000, 0xFF102030}));
    const uint32_t big[4] = {0xFF000000, 0xFF000000, 0xFF0000FF, 0xFF0000FF};  // 4 x 1 into 2 x 1
    // Each target pixel averages its own two source pixels, so black and blue do not mix across
    // the middle. With key 0 the opaque black survives this time.
    ASSERT_EQ(gfxLoadSurfaceFromMemory(s, big, GFX_FMT_A8R8G8B8, 16, 4, 1, GFX_FILTER_TRIANGLE, 0), GFX_OK);
    EXPECT_EQ(level(t, 0), (std::vector<uint32_t>{0xFF000000, 0xFF0000FF}));
    // A source format that the row decoder cannot read and a missing surface are both refused as
    // invalid calls.
    EXPECT_EQ(gfxLoadSurfaceFromMemory(s, big, GFX_FMT_D16, 16, 4, 1, GFX_FILTER_NONE, 0), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(gfxLoadSurfaceFromMemory(nullptr, big, GFX_FMT_A8R8G8B8, 16, 4, 1, GFX_FILTER_NONE, 0), GFX_ERR_INVALIDCALL);
    s->release();
    t->release();

    // Signed pairs from a Q8W8V8U8 source keep their values in a V8U8 level.
    ASSERT_EQ(device->createTexture(1, 1, 1, 0, GFX_FMT_V8U8, GFX_POOL_MANAGED, &t), GFX_OK);
    ASSERT_EQ(t->surfaceLevel(0, &s), GFX_OK);
    const uint8_t q[4] = {0xC0, 0x40, 0x00, 0x00};  // u -64, v +64
    ASSERT_EQ(gfxLoadSurfaceFromMemory(s, q, GFX_FMT_Q8W8V8U8, 4, 1, 1, GFX_FILTER_NONE, 0), GFX_OK);
    gfxLockedRect lr;
    // The stored bytes are read directly, because level would return them biased: -64 would appear
    // as 0x40 and hide whether the level itself holds 0xC0.
    ASSERT_EQ(t->lockRect(0, lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
    EXPECT_EQ(static_cast<uint8_t*>(lr.bits)[0], 0xC0);
    EXPECT_EQ(static_cast<uint8_t*>(lr.bits)[1], 0x40);
    t->unlockRect(0);
    s->release();
    t->release();
}

TEST_F(gfxImageLoadTest, FilteringFillsEveryLowerLevelOfTexturesAndCubes) {
    gfxTexture* t = nullptr;
    ASSERT_EQ(device->createTexture(4, 4, 0, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t), GFX_OK);
    ASSERT_EQ(t->levelCount(), 3u);
    std::vector<uint32_t> top(16);
    // Blue climbs in steps of 16 from 0 to 240, so every pixel differs and an average reveals
    // which four pixels went into it.
    for (uint32_t i = 0; i < 16; ++i) top[i] = 0xFF000000u | (i * 16);
    gfxSurface* s = nullptr;
    ASSERT_EQ(t->surfaceLevel(0, &s), GFX_OK);
    ASSERT_EQ(gfxLoadSurfaceFromMemory(s, top.data(), GFX_FMT_A8R8G8B8, 16, 4, 4, GFX_FILTER_NONE, 0), GFX_OK);
    s->release();
    ASSERT_EQ(gfxFilterTexture(t, 0, GFX_FILTER_TRIANGLE), GFX_OK);
    // Blue of the 2 x 2 averages: (0+16+64+80)/4 = 40, (32+48+96+112)/4 = 72, ...
    EXPECT_EQ(level(t, 1), (std::vector<uint32_t>{0xFF000028, 0xFF000048, 0xFF0000A8, 0xFF0000C8}));
    // The average of the level above: (40 + 72 + 168 + 200) / 4 = 120 = 0x78.
    EXPECT_EQ(level(t, 2), std::vector<uint32_t>{0xFF000078});
    // Filtering a second time replaces the lower levels and reads level 0 afresh, so nothing of
    // the triangle averages remains.
    ASSERT_EQ(gfxFilterTexture(t, 0, GFX_FILTER_NONE), GFX_OK);
    EXPECT_EQ(level(t, 1), (std::vector<uint32_t>{0xFF000000, 0xFF000020, 0xFF000080, 0xFF0000A0}));  // top-left of each 2 x 2
    // The chain has levels 0 to 2, so 3 is the first source level out of range.
    EXPECT_EQ(gfxFilterTexture(t, 3, GFX_FILTER_NONE), GFX_ERR_INVALIDCALL);
    t->release();

    gfxCubeTexture* c = nullptr;
    // Edge 2 with a full chain gives two levels on each face. Only face 3 is loaded below, so its
    // colours on another face would mean that faces were mixed up.
    ASSERT_EQ(device->createCubeTexture(2, 0, 0, GFX_FMT_R5G6B5, GFX_POOL_DEFAULT, &c), GFX_OK);
    ASSERT_EQ(c->faceSurface(3, 0, &s), GFX_OK);
    const uint32_t face[4] = {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF};
    ASSERT_EQ(gfxLoadSurfaceFromMemory(s, face, GFX_FMT_A8R8G8B8, 8, 2, 2, GFX_FILTER_NONE, 0), GFX_OK);
    s->release();
    ASSERT_EQ(gfxFilterTexture(c, 0, GFX_FILTER_TRIANGLE), GFX_OK);
    // Half red and half blue is 0x80 in each, stored as 16 in five bits and widened to 0x84.
    EXPECT_EQ(level(c, 1, 3), std::vector<uint32_t>{0xFF840084});  // red and blue halves met in 565
    EXPECT_EQ(level(c, 1, 0), std::vector<uint32_t>{0xFF000000});
    // Faces run from 0 to 5. The call fails, so there is no surface to release afterwards.
    EXPECT_EQ(c->faceSurface(6, 0, &s), GFX_ERR_INVALIDCALL);
    c->release();
}

TEST_F(gfxImageLoadTest, UncompressedDdsKeepsItsLevelsAndMakesTheRest) {
    sfTest::DdsLayout l;
    l.mipCount = 3;
    std::vector<uint32_t> words(16, 0xFF204060);
    words[5] = 0xFF000000;  // keyed out
    // Four words for the 2 x 2 level and one for the 1 x 1 level follow the sixteen of the top, 21
    // in all. Neither colour is an average of the level above, so a loader that rebuilt the levels
    // instead of reading them would be noticed.
    words.insert(words.end(), 4, 0x80FFFFFF);
    words.push_back(0xFF0000FF);
    gfxTexture* t = nullptr;
    gfxImageInfo info;
    ASSERT_EQ(loadDds(sfTest::ddsFile(l, sfTest::ddsWords(words)), &t, &info), GFX_OK);
    EXPECT_EQ(info.width, 4u);
    EXPECT_EQ(info.height, 4u);
    EXPECT_EQ(info.mipLevels, 3u);
    EXPECT_EQ(info.format, uint32_t(GFX_FMT_A8R8G8B8));
    ASSERT_EQ(t->levelCount(), 3u);
    std::vector<uint32_t> top(words.begin(), words.begin() + 16);
    // The keyed pixel loses its colour as well as its alpha.
    top[5] = 0;
    EXPECT_EQ(level(t, 0), top);
    EXPECT_EQ(level(t, 1), std::vector<uint32_t>(4, 0x80FFFFFF));
    EXPECT_EQ(level(t, 2), std::vector<uint32_t>{0xFF0000FF});
    t->release();

    // One level of R5G6B5: the whole chain is made below it.
    sfTest::DdsLayout r;
    r.width = r.height = 2;
    r.bitCount = 16;
    r.masks[0] = 0xF800, r.masks[1] = 0x07E0, r.masks[2] = 0x001F, r.masks[3] = 0;
    // Little-endian pairs: 0x00, 0xF8 is 0xF800, pure red, and 0x1F, 0x00 is 0x001F, pure blue,
    // which makes a red row above a blue one.
    ASSERT_EQ(loadDds(sfTest::ddsFile(r, {0x00, 0xF8, 0x00, 0xF8, 0x1F, 0x00, 0x1F, 0x00}), &t, &info, 0, GFX_FILTER_TRIANGLE), GFX_OK);
    EXPECT_EQ(info.format, uint32_t(GFX_FMT_R5G6B5));
    // The info describes the file, with its single level, while the texture below has two.
    EXPECT_EQ(info.mipLevels, 1u);
    ASSERT_EQ(t->levelCount(), 2u);
    EXPECT_EQ(level(t, 0), (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF}));
    // The result is 0x80 and not the 0x84 that a five-bit channel would give, so the made level
    // keeps eight bits a channel although the file is R5G6B5.
    EXPECT_EQ(level(t, 1), std::vector<uint32_t>{0xFF800080});
    t->release();

    // Luminance, eight bits.
    sfTest::DdsLayout g;
    g.width = 2, g.height = 1, g.bitCount = 8, g.luminance = true;
    // With one mask and the luminance flag, the byte is repeated into red, green and blue; the
    // empty alpha mask makes the pixel opaque.
    g.masks[0] = 0xFF, g.masks[1] = g.masks[2] = g.masks[3] = 0;
    ASSERT_EQ(loadDds(sfTest::ddsFile(g, {0x10, 0xF0}), &t), GFX_OK);
    EXPECT_EQ(level(t, 0), (std::vector<uint32_t>{0xFF101010, 0xFFF0F0F0}));
    t->release();
}

TEST_F(gfxImageLoadTest, DxtBlocksDecodeTheirColoursAndAlphas) {
    // Colour block: red over blue with indices 0, 1, 2, 3 along every row.
    const std::vector<uint8_t> fourColour = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
    // The order of the end colours selects the mode. 0xF800 before 0x001F is the larger first and
    // gives four colours, with index 2 at (2 * red + blue) / 3 = 0xAA0055. Swapped, the block has
    // three: index 2 is the plain average, 255 / 2 cut to 0x7F, and index 3 is transparent. The
    // byte 0xE4 holds the indices 0, 1, 2, 3 from its low bits upwards.
    const std::vector<uint8_t> threeColour = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4};
    struct Case {
        const char* what;
        uint32_t fourCC;
        // Empty for the last three rows, whose blocks are joined from an alpha half and a colour
        // half below; those assignments go by row index and depend on the table's order.
        std::vector<uint8_t> block;
        std::vector<uint32_t> firstRow;
    } cases[] = {
        {"DXT1, four colours", gfxDdsFile::kDxt1, fourColour, {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA}},
        {"DXT1, three colours and transparent", gfxDdsFile::kDxt1, threeColour, {0xFF0000FF, 0xFFFF0000, 0xFF7F007F, 0x00000000}},
        {"DXT3, alpha nibbles", gfxDdsFile::kDxt3, {},
         {0x00FF0000, 0x110000FF, 0x22AA0055, 0x335500AA}},
        {"DXT5, eight alphas", gfxDdsFile::kDxt5, {},
         {0xFFFF0000, 0x000000FF, 0xDAAA0055, 0xB65500AA}},
        {"DXT5, six alphas with 0 and 255", gfxDdsFile::kDxt5, {},
         {0x00FF0000, 0xFF0000FF, 0x33AA0055, 0x665500AA}},
    };
    // DXT3: nibbles 0, 1, 2, 3 on the first row.
    cases[2].block = {0x10, 0x32, 0, 0, 0, 0, 0, 0};
    // The eight alpha bytes come before the colour block. Nibbles are read low first, so 0x10,
    // 0x32 gives 0, 1, 2, 3, and each is repeated into a byte: 3 becomes 0x33.
    cases[2].block.insert(cases[2].block.end(), fourColour.begin(), fourColour.end());
    // DXT5: ends 255 and 0, indices 0, 1, 2, 3 on the first row (3 bits each).
    cases[3].block = {0xFF, 0x00, 0x88, 0x06, 0, 0, 0, 0};
    // 0x88, 0x06 read as 0x0688 yields 0, 1, 2, 3 in groups of three bits. With the larger end
    // first there are six steps between the ends: index 2 is 6 * 255 / 7 = 218 = 0xDA, and index 3
    // is 5 * 255 / 7 = 182 = 0xB6.
    cases[3].block.insert(cases[3].block.end(), fourColour.begin(), fourColour.end());
    // The smaller end first leaves four steps between the ends: index 2 is 255 / 5 = 51 = 0x33 and
    // index 3 is 2 * 255 / 5 = 102 = 0x66.
    cases[4].block = {0x00, 0xFF, 0x88, 0x06, 0, 0, 0, 0};
    cases[4].block.insert(cases[4].block.end(), fourColour.begin(), fourColour.end());
    for (const Case& c : cases) {
        sfTest::DdsLayout l;
        l.fourCC = c.fourCC;
        gfxTexture* t = nullptr;
        gfxImageInfo info;
        ASSERT_EQ(loadDds(sfTest::ddsFile(l, c.block), &t, &info, 0), GFX_OK) << c.what;
        // The info names the file's compression, though the pixels are compared decoded.
        EXPECT_EQ(info.format, c.fourCC) << c.what;
        const std::vector<uint32_t> px = level(t, 0);
        EXPECT_EQ(std::vector<uint32_t>(px.begin(), px.begin() + 4), c.firstRow) << c.what;
        t->release();
    }
    // A 2 x 2 image still takes a whole block, and its colour key turns opaque black transparent.
    sfTest::DdsLayout l;
    l.fourCC = gfxDdsFile::kDxt1;
    l.width = l.height = 2;
    gfxTexture* t = nullptr;
    // Both end colours and all indices are zero, so every texel decodes to opaque black, which is
    // the default key.
    ASSERT_EQ(loadDds(sfTest::ddsFile(l, {0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0}), &t), GFX_OK);
    EXPECT_EQ(level(t, 0), std::vector<uint32_t>(4, 0x00000000));
    t->release();
}

TEST_F(gfxImageLoadTest, DdsFaultsFailWithOneLineNamingTheFile) {
    // The valid file that most rows start from: one 4 x 4 level of 32-bit pixels, 64 bytes after
    // the header.
    const std::vector<uint8_t> good = sfTest::ddsFile(sfTest::DdsLayout(), sfTest::ddsWords(std::vector<uint32_t>(16, 0xFF808080)));
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        // Part of the expected message, so a file refused for some other reason than the intended
        // one still fails the test.
        const char* message;
    } cases[] = {
        {"shorter than a header", std::vector<uint8_t>(good.begin(), good.begin() + 100), "shorter than a header"},
        {"wrong magic", good, "no DDS signature"},
        {"header size", good, "header sizes"},
        {"pixel-format size", good, "header sizes"},
        {"zero width", good, "width or height"},
        {"side above 16384", good, "width or height"},
        {"more levels than the chain", good, "more mip levels"},
        {"pixels cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), "runs past the end"},
        {"second level missing", good, "mip level 1"},
        {"unknown compression", sfTest::ddsFile([] { sfTest::DdsLayout l; l.fourCC = 0x32545844u; return l; }(), std::vector<uint8_t>(16)),
         "compressed format"},
        {"cube map", sfTest::ddsFile([] { sfTest::DdsLayout l; l.caps2 = 0x200 | 0xFC00; return l; }(), std::vector<uint8_t>(64 * 6)),
         "cube or volume"},
        {"twelve bits a pixel", sfTest::ddsFile([] { sfTest::DdsLayout l; l.bitCount = 12; return l; }(), std::vector<uint8_t>(64)),
         "pixel size"},
    };
    // Each patch breaks one rule in a copy of the valid file. The numbers are positions in the
    // table above, so a row added or moved there needs its patch moved too.
    cases[1].file[0] = 'X';
    sfTest::ddsPut(cases[2].file, sfTest::kDdsHeaderSize, 100);
    sfTest::ddsPut(cases[3].file, sfTest::kDdsPixelFormatSize, 24);
    sfTest::ddsPut(cases[4].file, sfTest::kDdsWidth, 0);
    sfTest::ddsPut(cases[5].file, sfTest::kDdsHeight, 16385);
    // Four levels are one more than a 4 x 4 image can have (4, 2, 1). The word at byte 8 is set
    // together with the count, here and for the row with two levels.
    sfTest::ddsPut(cases[6].file, 8, 0x21007);
    sfTest::ddsPut(cases[6].file, sfTest::kDdsMipCount, 4);
    sfTest::ddsPut(cases[8].file, 8, 0x21007);
    // Two levels are a legal count, but the file holds the pixels of level 0 alone, so the message
    // must name level 1.
    sfTest::ddsPut(cases[8].file, sfTest::kDdsMipCount, 2);
    for (const Case& c : cases) {
        gfxTexture* t = nullptr;
        testing::internal::CaptureStdout();
        EXPECT_NE(loadDds(c.file, &t), GFX_OK) << c.what;
        const std::string out = testing::internal::GetCapturedStdout();
        // A failed load leaves the pointer null, so there is no texture to release in this loop.
        EXPECT_EQ(t, nullptr) << c.what;
        EXPECT_NE(out.find("gfxDdsFile: test.dds: "), std::string::npos) << c.what << ": " << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.what << ": " << out;
        // Counting line ends proves that one fault gives a single message, with no second report
        // from a caller further up.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.what;
    }
}

}  // namespace
