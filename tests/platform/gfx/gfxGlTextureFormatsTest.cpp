// Texture formats on the OpenGL back-end off screen: the signed pairs sampled as Direct3D samples
// them, the depth formats GL cannot hold refused, and lower mip levels filled by the image
// helpers reaching the GPU.
#include "platform/gfx/gfxImageLoad.h"
#include "tests/support/glDeviceFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Runs textures through the OpenGL device and reads the result from the back buffer. The fixture
// sets the states once so that stage 0 passes the texel through unchanged, and drawAndProbe then
// clears, draws one textured quad and returns the corner pixel, which near compares with a small
// tolerance. The signed-format and mip-level tests share that path, while the depth-format test
// asks the system and the device without drawing.
constexpr uint32_t kSize = 16;

// Laid out for the format set in SetUp: a position already in pixels with its rhw, then one pair
// of coordinates.
struct TexturedVertex {
    float x, y, z, rhw;
    float u, v;
};

class gfxGlTextureFormatsTest : public GlDeviceFixture<kSize> {
protected:
    void SetUp() override {
        GlDeviceFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this check the lines below would use a device that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        device->setRenderState(GFX_RS_LIGHTING, 0);
        device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
        device->setTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
        device->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        device->setTextureStageState(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
        device->setTextureStageState(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
        // Point filtering keeps the probe to one texel of one level; blending between levels would
        // mix the colours that the mip test tells apart.
        device->setSamplerState(0, GFX_SAMP_MINFILTER, GFX_TEXF_POINT);
        device->setSamplerState(0, GFX_SAMP_MAGFILTER, GFX_TEXF_POINT);
        device->setSamplerState(0, GFX_SAMP_MIPFILTER, GFX_TEXF_POINT);
        device->setFVF(GFX_FVF_XYZRHW | GFX_FVF_TEX1);
    }

    /// Draws `t` over the square (0, 0) to (side, side) and answers the pixel at (0, 0).
    uint32_t drawAndProbe(gfxBaseTexture* t, float side) {
        // Depth goes back to 1.0 on every call, so the quad at 0.5 lies in front whatever an
        // earlier call drew.
        device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->setTexture(0, t);
        // The coordinates run from 0 to 1 whatever the side is, so the side selects the mip level.
        // A 4 x 4 texture on 4 pixels shows level 0; on one pixel it has four texels to the pixel,
        // and log2(4) = 2 selects the 1 x 1 level.
        const TexturedVertex quad[4] = {{0, 0, 0.5f, 1, 0, 0}, {side, 0, 0.5f, 1, 1, 0}, {0, side, 0.5f, 1, 0, 1}, {side, side, 0.5f, 1, 1, 1}};
        EXPECT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(TexturedVertex)), GFX_OK);
        device->setTexture(0, nullptr);
        gfxSurface* back = nullptr;
        EXPECT_EQ(device->backBuffer(0, 0, &back), GFX_OK);
        gfxLockedRect lr;
        uint32_t pixel = 0;
        if (back->lockRect(lr, nullptr, GFX_LOCK_READONLY) == GFX_OK) {
            std::memcpy(&pixel, lr.bits, 4);
            back->unlockRect();
        }
        back->release();
        return pixel;
    }

    // Compares blue, green and red, each within 2; the loop ends before bit 24, so alpha takes no
    // part.
    static bool near(uint32_t a, uint32_t b) {
        for (int s = 0; s < 24; s += 8)
            if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 2) return false;
        return true;
    }
};

TEST_F(gfxGlTextureFormatsTest, SignedPairsSampleUAsRedVAsGreenAndBlueAsOne) {
    struct Case {
        uint32_t format;
        // Raw two's complement bytes, low byte first: 0xC0 is -64, and 0x00, 0x40 together make
        // 0x4000 = 16384. About half of full red gives 0x80, and the blue that the format lacks
        // reads as one, hence 0xFF.
        std::vector<uint8_t> texel;  // u then v
        uint32_t expected;           // half red from u; v is negative and clamps to 0 in the target
    } cases[] = {
        {GFX_FMT_V8U8, {0x40, 0xC0}, 0xFF8000FF},              // u +64/127, v -64/127
        {GFX_FMT_V16U16, {0x00, 0x40, 0x00, 0xC0}, 0xFF8000FF},  // u +16384/32767, v -16384/32767
    };
    for (const Case& c : cases) {
        gfxTexture* t = nullptr;
        ASSERT_EQ(device->createTexture(1, 1, 1, 0, c.format, GFX_POOL_MANAGED, &t), GFX_OK) << c.format;
        gfxLockedRect lr;
        ASSERT_EQ(t->lockRect(0, lr, nullptr, 0), GFX_OK);
        // Written straight into the locked level, so no image helper converts the signed values on
        // the way.
        std::memcpy(lr.bits, c.texel.data(), c.texel.size());
        t->unlockRect(0);
        const uint32_t seen = drawAndProbe(t, 4);
        EXPECT_TRUE(near(seen, c.expected)) << "format " << c.format << " gave " << std::hex << seen;
        t->release();
    }
}

TEST_F(gfxGlTextureFormatsTest, DepthFormatsGlCannotHoldAreUnsupported) {
    gfxSystem* s = nullptr;
    ASSERT_EQ(device->system(&s), GFX_OK);
    for (uint32_t f : {uint32_t(GFX_FMT_D15S1), uint32_t(GFX_FMT_D24X4S4)}) {
        // The query and the creation must agree: a caller that skips the query still gets a
        // failure and a null surface.
        EXPECT_EQ(s->checkDeviceFormat(0, GFX_DEVTYPE_HAL, GFX_FMT_X8R8G8B8, GFX_USAGE_DEPTHSTENCIL, GFX_RTYPE_SURFACE, f), GFX_ERR_NOTAVAILABLE) << f;
        gfxSurface* depth = nullptr;
        EXPECT_NE(device->createDepthStencilSurface(16, 16, f, 0, 0, false, &depth), GFX_OK) << f;
        EXPECT_EQ(depth, nullptr);
    }
    // The counterpart: the signed formats must be accepted, so a query that refused everything
    // would not pass.
    for (uint32_t f : {uint32_t(GFX_FMT_V8U8), uint32_t(GFX_FMT_V16U16)})
        EXPECT_EQ(s->checkDeviceFormat(0, GFX_DEVTYPE_HAL, GFX_FMT_X8R8G8B8, 0, GFX_RTYPE_TEXTURE, f), GFX_OK) << f;
    s->release();
}

TEST_F(gfxGlTextureFormatsTest, FilteredLevelsReachTheGpu) {
    gfxTexture* t = nullptr;
    // Zero levels asks for the full chain, here 4 x 4, 2 x 2 and 1 x 1.
    ASSERT_EQ(device->createTexture(4, 4, 0, 0, GFX_FMT_R5G6B5, GFX_POOL_MANAGED, &t), GFX_OK);
    std::vector<uint32_t> checker(16);
    // White where column plus row is odd: texel (0, 0) is black, and each 2 x 2 block holds two
    // black and two white texels, so every lower level averages to the same grey.
    for (uint32_t i = 0; i < 16; ++i) checker[i] = ((i % 4 + i / 4) & 1) ? 0xFFFFFFFF : 0xFF000000;
    gfxSurface* top = nullptr;
    ASSERT_EQ(t->surfaceLevel(0, &top), GFX_OK);
    ASSERT_EQ(gfxLoadSurfaceFromMemory(top, checker.data(), GFX_FMT_A8R8G8B8, 16, 4, 4, GFX_FILTER_NONE, 0), GFX_OK);
    top->release();
    // The average 127.5 rounds to 0x80, which is 16 in five bits and 32 in six. Widened again
    // these read 0x84 and 0x82, which is why the grey expected below is 0x848284.
    ASSERT_EQ(gfxFilterTexture(t, 0, GFX_FILTER_TRIANGLE), GFX_OK);
    EXPECT_TRUE(near(drawAndProbe(t, 4), 0xFF000000));  // level 0, its black corner
    // Drawn into one pixel the 1 x 1 level shows: black and white averaged (in 565).
    EXPECT_TRUE(near(drawAndProbe(t, 1), 0xFF848284)) << std::hex << drawAndProbe(t, 1);
    t->release();
}

}  // namespace
