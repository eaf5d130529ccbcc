// The 32-bit image and its wrapping as a texture image: bounds, row flips, the opacity threshold
// and the byte order of pictures built in code.
#include "engine/model/enImage.h"
#include "engine/model/enTextureImage.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<enImage> numbered(int32_t w, int32_t h) {
    auto im = std::make_unique<enImage>(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) im->setPixel(x, y, uint32_t(0xFF000000u | uint32_t(y * 16 + x)));
    return im;
}

TEST(enImage, SetPixelIgnoresCoordinatesOutsideAndFlipKeepsAMiddleRow) {
    std::unique_ptr<enImage> im = numbered(2, 3);
    for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 3}}) im->setPixel(x, y, 0xDEADBEEF);
    EXPECT_EQ(im->pixel(1, 2), 0xFF000021u);
    im->flipRows();
    EXPECT_EQ(im->pixel(0, 0), 0xFF000020u);
    EXPECT_EQ(im->pixel(1, 1), 0xFF000011u);  // the middle row stays
    EXPECT_EQ(im->pixel(1, 2), 0xFF000001u);
    enImage copy;
    copy.copyFrom(*im);
    EXPECT_EQ(copy.width(), 2);
    EXPECT_EQ(copy.height(), 3);
    EXPECT_EQ(copy.pixel(0, 0), 0xFF000020u);
    EXPECT_EQ(enImage(-4, 2).width(), 0);
}

TEST(enImage, OpaqueMeansEveryAlphaAtLeastF0) {
    struct Case {
        uint32_t odd;
        bool opaque;
    } cases[] = {{0xFF123456, true}, {0xF0123456, true}, {0xEF123456, false}, {0x00000000, false}};
    for (const Case& c : cases) {
        enImage im(3, 3);
        for (int i = 0; i < 9; ++i) im.setPixel(i % 3, i / 3, 0xFFFFFFFF);
        im.setPixel(2, 2, c.odd);
        EXPECT_EQ(im.isOpaque(), c.opaque) << std::hex << c.odd;
    }
    EXPECT_TRUE(enImage(0, 0).isOpaque());
}

TEST(enImage, TextureImagesSwapRedAndBlueAndFlipUnlessKept) {
    auto im = std::make_unique<enImage>(1, 2);
    im->setPixel(0, 0, 0x44332211);  // bytes R 11, G 22, B 33, A 44 as laid out by code
    im->setPixel(0, 1, 0x88776655);
    std::unique_ptr<enTextureImage> flipped = makeTextureImage(std::move(im), 8, false);
    EXPECT_EQ(flipped->imageFlags, 8);
    EXPECT_FALSE(flipped->wholeFile);
    EXPECT_EQ(flipped->image->pixel(0, 0), 0x88556677u);
    EXPECT_EQ(flipped->image->pixel(0, 1), 0x44112233u);
    auto kept = makeTextureImage(numbered(1, 2), 0, true);
    EXPECT_EQ(kept->image->pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(kept->image->pixel(0, 1), 0xFF100000u);  // 0x10 moved from B to R
}

}  // namespace
