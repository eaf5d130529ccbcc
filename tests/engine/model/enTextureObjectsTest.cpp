// The texture objects on the recording back-end with fake adapters: the format each kind of
// texture gets from the candidate lists, the levels the quality setting drops, cube textures
// from their faces, whole ".dds" files, and images that do not fit their levels.
#include "engine/model/enCubeTexture.h"
#include "engine/model/enRenderSurface.h"
#include "engine/model/enTexture.h"
#include "engine/model/enTextureStreamFormat.h"
#include "platform/gfx/gfxPixelRows.h"
#include "tests/support/ddsWriter.h"
#include "tests/support/textureRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

namespace fmt = enTextureStreamFormat;
using sfTest::TextureRig;

uint32_t formatOf(gfxBaseTexture* t) {
    gfxSurfaceDesc d;
    // 0 for a missing texture matches the 0 that the case table uses for a creation that fails, so
    // both outcomes go through one comparison.
    if (!t) return 0;
    // levelDesc belongs to the derived types, so the resource type picks the cast. Anything that
    // is not a cube is taken for a 2D texture.
    if (t->type() == GFX_RTYPE_CUBETEXTURE) static_cast<gfxCubeTexture*>(t)->levelDesc(0, d);
    else static_cast<gfxTexture*>(t)->levelDesc(0, d);
    return d.format;
}

// Works on its own copy of the list, so the full list can be reused from case to case.
std::vector<uint32_t> without(std::vector<uint32_t> formats, std::initializer_list<uint32_t> dropped) {
    for (uint32_t f : dropped) formats.erase(std::remove(formats.begin(), formats.end(), f), formats.end());
    return formats;
}

/// The CREATE lines of the recording log that contain `text`.
size_t createdWith(TextureRig& rig, const std::string& text) {
    const std::vector<std::string> lines = rig.log().matching("CREATE");
    // Counting, rather than just finding, lets the tests require that exactly one texture of the
    // given shape was made.
    return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

TEST(enTextureObjects, FormatsComeFromTheCandidateListsTheAdapterOffers) {
    const std::vector<uint32_t> all = sfTest::allTextureFormats();
    struct Case {
        const char* what;
        uint32_t corner;  // the colour of one texel of a 4 x 4 white image
        int32_t imageFlags;
        int depth;
        std::vector<uint32_t> offered;
        uint32_t format;  // 0: creation fails
    } cases[] = {
        {"opaque at 16 bits", 0xFFFFFFFF, 0, 16, all, GFX_FMT_R5G6B5},
        {"opaque at 32 bits", 0xFFFFFFFF, 0, 32, all, GFX_FMT_X8R8G8B8},
        {"opaque at 16 bits without 565", 0xFFFFFFFF, 0, 16, without(all, {GFX_FMT_R5G6B5}), GFX_FMT_X1R5G5B5},
        {"opaque at 32 bits with only 16-bit formats", 0xFFFFFFFF, 0, 32, without(all, {GFX_FMT_X8R8G8B8, GFX_FMT_A8R8G8B8, GFX_FMT_R8G8B8}),
         GFX_FMT_R5G6B5},
        {"alpha 0xF0 counts as opaque", 0xF0FFFFFF, 0, 32, all, GFX_FMT_X8R8G8B8},
        {"alpha 0xEF at 32 bits", 0xEFFFFFFF, 0, 32, all, GFX_FMT_A8R8G8B8},
        {"alpha 0xEF at 16 bits", 0xEFFFFFFF, 0, 16, all, GFX_FMT_A4R4G4B4},
        {"alpha at 16 bits without 4444", 0xEFFFFFFF, 0, 16, without(all, {GFX_FMT_A4R4G4B4}), GFX_FMT_A1R5G5B5},
        {"alpha falls back to the opaque lists", 0x00FFFFFF, 0, 16, without(all, {GFX_FMT_A4R4G4B4, GFX_FMT_A1R5G5B5}), GFX_FMT_R5G6B5},
        {"normal map at 32 bits", 0xFFFFFFFF, fmt::kNormalMap, 32, all, GFX_FMT_A8R8G8B8},
        {"normal map at 16 bits", 0x00FFFFFF, fmt::kNormalMap, 16, all, GFX_FMT_X1R5G5B5},
        {"du/dv map at 32 bits", 0xFFFFFFFF, fmt::kDuDvMap, 32, all, GFX_FMT_V16U16},
        {"du/dv map at 16 bits", 0xFFFFFFFF, fmt::kDuDvMap, 16, all, GFX_FMT_V8U8},
        {"normal map row before du/dv", 0xFFFFFFFF, fmt::kNormalMap | fmt::kDuDvMap, 16, all, GFX_FMT_X1R5G5B5},
        {"du/dv without signed formats fails", 0xFFFFFFFF, fmt::kDuDvMap, 32, without(all, {GFX_FMT_V16U16, GFX_FMT_V8U8}), 0},
    };
    for (const Case& c : cases) {
        // Each case needs a rig of its own, because the offered formats and the display depth are
        // fixed when the device starts.
        TextureRig rig(c.offered, sfTest::commonDepthFormats(), c.depth);
        ASSERT_TRUE(rig.started()) << c.what;
        texGenStream s;
        s.images.push_back(sfTest::solidImage(4, 0xFFFFFFFF, c.imageFlags));
        // A single texel, the one at (1, 1), carries the case's alpha; the other fifteen are
        // opaque white. One texel below 0xF0 is enough to make the whole image count as having
        // alpha.
        s.images[0].pixels[5] = c.corner;
        rig.writeStream("t", s);
        enTexture* t = rig.textures().getTexture(enResourceRef::fromPath("t"));
        // The entry is valid even in the case where no format fits: the stream was read, and just
        // the device texture is missing.
        ASSERT_NE(t, rig.textures().fallbackTexture()) << c.what;
        EXPECT_EQ(formatOf(t->deviceTexture()), c.format) << c.what;
        // The flag follows the pixels alone, so it is also set for the normal map with a clear
        // texel, although that map's format comes from another list.
        EXPECT_EQ((t->desc().flags & enTextureDesc::kHasAlpha) != 0, (c.corner >> 24) < 0xF0) << c.what;
    }
}

TEST(enTextureObjects, DepthSurfacesTakeTheDepthAndStencilLists) {
    // Holds more depth formats than the lists should pick, so a wrong preference shows up as a
    // wrong format.
    const std::vector<uint32_t> withOdd = {GFX_FMT_D16, GFX_FMT_D15S1, GFX_FMT_D24X8, GFX_FMT_D24S8, GFX_FMT_D24X4S4, GFX_FMT_D32};
    struct Case {
        const char* what;
        uint32_t flags;
        int depth;
        std::vector<uint32_t> offered;
        uint32_t format;
    } cases[] = {
        {"depth at 32 bits", 0x101, 32, withOdd, GFX_FMT_D32},
        {"depth at 32 bits without D32", 0x101, 32, {GFX_FMT_D16, GFX_FMT_D24S8}, GFX_FMT_D24S8},
        {"depth at 16 bits", 0x101, 16, withOdd, GFX_FMT_D16},
        {"stencil at 32 bits", 0x201, 32, withOdd, GFX_FMT_D24S8},
        {"stencil at 16 bits", 0x201, 16, withOdd, GFX_FMT_D15S1},
        {"stencil at 16 bits without D15S1 takes plain depth", 0x201, 16, {GFX_FMT_D16, GFX_FMT_D24S8}, GFX_FMT_D16},
        {"stencil at 32 bits with only D32 left", 0x301, 32, {GFX_FMT_D32}, GFX_FMT_D32},
    };
    // When the wanted format is not offered, the choice moves on to a related one: stencil at 16
    // bits without D15S1 ends at plain D16, not at the offered D24S8.
    for (const Case& c : cases) {
        TextureRig rig(sfTest::allTextureFormats(), c.offered, c.depth);
        ASSERT_TRUE(rig.started()) << c.what;
        enTextureDesc d;
        d.kind = enTextureDesc::kRenderSurface;
        d.flags = c.flags;
        d.width = 64, d.height = 32;
        ASSERT_TRUE(rig.textures().addTexture(enResourceRef::fromPath("$depth()"), d)) << c.what;
        enRenderSurface* s = rig.textures().getSurface(enResourceRef::fromPath("$depth()"));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->deviceSurface()->desc().format, c.format) << c.what;
        // The usage is the same whether the surface was asked for with depth or with stencil
        // flags.
        EXPECT_EQ(s->deviceSurface()->desc().usage, uint32_t(GFX_USAGE_DEPTHSTENCIL)) << c.what;
    }
}

TEST(enTextureObjects, QualityDropsTopLevelsOfStreamsButNeverWholeFiles) {
    struct Case {
        // Quality 2 keeps all images, 1 drops the largest and 0 the two largest, but the last
        // image always stays. With two images, quality 0 drops one and leaves a single 8 x 8
        // level.
        int quality;
        int images;
        const char* created;  // the size and level count of the device texture
        uint32_t colour;      // level 0 shows the image it came from
    } cases[] = {
        {0, 4, " 4x4 levels 2 ", 0xFF000003}, {1, 4, " 8x8 levels 3 ", 0xFF000002}, {2, 4, " 16x16 levels 4 ", 0xFF000001},
        {0, 1, " 16x16 levels 1 ", 0xFF000001}, {0, 2, " 8x8 levels 1 ", 0xFF000002},
    };
    for (const Case& c : cases) {
        TextureRig rig(sfTest::allTextureFormats(), sfTest::commonDepthFormats(), 32, c.quality);
        texGenStream s;
        // Image i has side 16 >> i and a colour ending in i + 1, so the colour of level 0 tells
        // which image it came from. Quality 0 with four images starts at image 2: side 4, colour
        // 0xFF000003, two levels.
        for (int i = 0; i < c.images; ++i) s.images.push_back(sfTest::solidImage(16 >> i, 0xFF000001u + uint32_t(i)));
        rig.writeStream("q", s);
        enTexture* t = rig.textures().getTexture(enResourceRef::fromPath("q"));
        ASSERT_NE(t->deviceTexture(), nullptr) << c.quality << " " << c.images;
        EXPECT_EQ(createdWith(rig, c.created), 1u) << c.quality << " " << c.images;
        gfxLockedRect lr;
        ASSERT_EQ(t->deviceTexture()->lockRect(0, lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
        uint32_t seen = 0;
        // Decoding as X8R8G8B8 is right for this rig: the images are opaque, the depth is 32 bits
        // and all formats are offered.
        gfxDecodeRow(GFX_FMT_X8R8G8B8, static_cast<uint8_t*>(lr.bits), 1, &seen);
        t->deviceTexture()->unlockRect(0);
        EXPECT_EQ(seen, c.colour) << c.quality << " " << c.images;
    }
    // A whole file at quality 0 keeps its size and its own levels.
    TextureRig rig(sfTest::allTextureFormats(), sfTest::commonDepthFormats(), 32, 0);
    sfTest::DdsLayout l;
    l.width = l.height = 8;
    rig.writeFile("whole", "dds", sfTest::ddsFile(l, sfTest::ddsWords(std::vector<uint32_t>(64, 0xFF808080))));
    enTexture* t = rig.textures().getTexture(enResourceRef::fromPath("whole"));
    ASSERT_NE(t->deviceTexture(), nullptr);
    EXPECT_EQ(t->desc().width, 8);
    EXPECT_EQ(t->desc().levels, 1);  // the file's own levels; the device texture holds the whole chain
    // An 8 x 8 texture has levels of 8, 4, 2 and 1. The file supplies the first, and the
    // description still says 1.
    EXPECT_EQ(t->deviceTexture()->levelCount(), 4u);
    // A texture made with quality reduce 0 is never reduced.
    enTextureDesc keep;
    keep.qualityReduce = 0;
    // Built directly instead of through the manager, but its device texture still comes from the
    // device of the rig above, which must be alive.
    enTexture full(keep);
    for (int i = 0; i < 3; ++i) {
        auto im = std::make_unique<enTextureImage>();
        // Images of side 4, 2 and 1 fill a complete chain, each half the size of the one before,
        // as the device texture requires.
        im->image = std::make_unique<enImage>(4 >> i, 4 >> i);
        std::fill(im->image->pixels(), im->image->pixels() + (4 >> i) * (4 >> i), 0xFFFFFFFFu);
        full.addImage(std::move(im));
    }
    ASSERT_NE(full.deviceTexture(), nullptr);
    // The rig runs at quality 0, which would drop two of these three images; all three levels show
    // that the description overrides the setting.
    EXPECT_EQ(full.deviceTexture()->levelCount(), 3u);
}

TEST(enTextureObjects, LevelsOfTheWrongSizeOrNoImagesMakeNoDeviceTexture) {
    TextureRig rig;
    texGenStream bad = sfTest::solidChain(8, 2, 0xFFFFFFFF);
    // The level after 8 x 8 must be 4 x 4, so a 3 x 3 image breaks the chain. The stream still
    // loads, and the mismatch shows when the device texture is built.
    bad.images[1] = sfTest::solidImage(3, 0xFFFFFFFF);
    rig.writeStream("bad", bad);
    rig.writeStream("empty", texGenStream());
    // Capturing starts before the first request, so the message is caught wherever in the load or
    // build it is printed.
    testing::internal::CaptureStdout();
    enTexture* t = rig.textures().getTexture(enResourceRef::fromPath("bad"));
    EXPECT_EQ(t->deviceTexture(), nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("enTexture: bad: image 1 is 3x3 where its level needs 4x4"), std::string::npos) << out;
    enTexture* e = rig.textures().getTexture(enResourceRef::fromPath("empty"));
    // A stream without images is still a successful load: the caller gets a real, empty texture
    // instead of the checkerboard.
    ASSERT_NE(e, rig.textures().fallbackTexture());
    EXPECT_TRUE(e->images().empty());
    rig.log().clear();
    EXPECT_EQ(e->deviceTexture(), nullptr);
    EXPECT_EQ(rig.log().matching("CREATE").size(), 0u);  // 0 x 0: never asked of the device
}

TEST(enTextureObjects, CubeTexturesBuildFromSixSquareFaces) {
    struct Case {
        const char* what;
        int quality;
        int side;
        int32_t flags;
        const char* created;  // "" when the build fails
    } cases[] = {
        {"whole chain", 2, 8, 0, " 8 levels 4 format 22"},
        {"quality 1 halves the edge", 1, 8, 0, " 4 levels 3 format 22"},
        {"quality 0 on a small face stops at 1", 0, 2, 0, " 1 levels 1 format 22"},
        {"du/dv faces make one level", 2, 8, fmt::kDuDvMap, " 8 levels 1 format 64"},
        {"not a power of two", 2, 6, 0, ""},
    };
    for (const Case& c : cases) {
        TextureRig rig(sfTest::allTextureFormats(), sfTest::commonDepthFormats(), 32, c.quality);
        texGenStream s;
        s.kind = fmt::kCubeTexture;
        for (int f = 0; f < 6; ++f) {
            // Each face has its own shade of blue, f x 0x10, so the last face, 5, must read back
            // as 0xFF000050 if the faces are stored in order.
            s.images.push_back(sfTest::solidImage(c.side, 0xFF000000u | uint32_t(f * 0x10), c.flags));
            // The first face's left half is white, so a shrunk face shows the average.
            if (f == 0)
                for (int i = 0; i < c.side * c.side; ++i)
                    if (i % c.side < c.side / 2) s.images[0].pixels[size_t(i)] = 0xFFFFFFFF;
        }
        rig.writeStream("cube", s);
        enCubeTexture* cube = rig.textures().getCubeTexture(enResourceRef::fromPath("cube"));
        ASSERT_NE(cube, nullptr) << c.what;
        // The name is held by a cube entry, so asking for it as a 2D texture gives null.
        EXPECT_EQ(rig.textures().getTexture(enResourceRef::fromPath("cube")), nullptr) << c.what;
        gfxCubeTexture* d = cube->deviceTexture();
        // An empty string marks a build that must fail. The case ends here, because there is no
        // device cube to lock.
        if (!*c.created) {
            EXPECT_EQ(d, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(d, nullptr) << c.what;
        EXPECT_EQ(createdWith(rig, c.created), 1u) << c.what;
        gfxLockedRect lr;
        uint32_t firstTexel = 0, lastFace = 0;
        ASSERT_EQ(d->lockRect(0, 0, lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
        gfxDecodeRow(formatOf(d), static_cast<uint8_t*>(lr.bits), 1, &firstTexel);
        d->unlockRect(0, 0);
        ASSERT_EQ(d->lockRect(5, 0, lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
        gfxDecodeRow(formatOf(d), static_cast<uint8_t*>(lr.bits), 1, &lastFace);
        d->unlockRect(5, 0);
        // The du/dv case uses another pixel format, so its texels are not compared with the plain
        // face colours.
        if (c.flags == 0) {
            // At quality 1 the first texel averages four white ones and stays white. At quality 0
            // the 2 x 2 face shrinks to one texel of two white and two black: 255 / 2 = 127.5,
            // rounded up to 0x80.
            EXPECT_EQ(firstTexel, c.quality == 0 ? 0xFF808080u : 0xFFFFFFFFu) << c.what;  // 2 x 2 white and black shrunk to 1
            // The last face has one colour throughout, so shrinking must leave it unchanged.
            EXPECT_EQ(lastFace, 0xFF000050u) << c.what;
        }
    }
    // Made without faces: only a render target gets a device cube.
    TextureRig rig;
    enTextureDesc target;
    target.kind = enTextureDesc::kCubeTexture;
    target.flags = enTextureDesc::kRenderTarget;
    // Width alone is given, since all faces of a cube are squares with the same edge.
    target.width = 16;
    EXPECT_TRUE(rig.textures().addTexture(enResourceRef::fromPath("$cube()"), target));
    EXPECT_EQ(createdWith(rig, " 16 levels 1 format 22"), 1u);
    // Differs from the accepted description just in the flags, so the missing render target flag
    // is what makes the manager refuse it.
    enTextureDesc plain = target;
    plain.flags = 0;
    EXPECT_FALSE(rig.textures().addTexture(enResourceRef::fromPath("$plaincube()"), plain));
    // The no-chain flag keeps a cube to one level.
    enTextureDesc one;
    one.kind = enTextureDesc::kCubeTexture;
    one.flags = enTextureDesc::kNoMipChain;
    enCubeTexture single(one);
    // All six faces are set before the device cube is asked for, because a cube is built from the
    // complete set.
    for (size_t f = 0; f < 6; ++f) {
        auto im = std::make_unique<enTextureImage>();
        im->image = std::make_unique<enImage>(4, 4);
        std::fill(im->image->pixels(), im->image->pixels() + 16, 0xFF102030u);
        single.setFace(f, std::move(im));
    }
    ASSERT_NE(single.deviceTexture(), nullptr);
    // Without the flag a 4 x 4 cube would get three levels, of 4, 2 and 1.
    EXPECT_EQ(single.deviceTexture()->levelCount(), 1u);
}

}  // namespace
