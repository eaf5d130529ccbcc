// Draws a small scene off screen with the OpenGL device through the state caches and checks
// probed pixels against values worked out here; the picture is saved for a person to look at.
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "tests/support/glDeviceFixture.h"
#include "tests/support/pngWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSize = 64;
// Colours are laid out as alpha, red, green, blue from the top byte down.
constexpr uint32_t kClear = 0xFF204060;
constexpr uint32_t kOpaque = 0xFF00C000;

// The fields must follow the order of the vertex format XYZ, DIFFUSE, because the array is copied
// into the buffer byte for byte and its size is the stride: 16 bytes.
struct TransformedVertex {
    float x, y, z;
    uint32_t diffuse;
};
// Matches XYZRHW, DIFFUSE, TEX1 in the same way, 28 bytes. An rhw of 1 marks positions already in
// screen space, so the projection below has no effect on them.
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t diffuse;
    float u, v;
};

int channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }

/// src * a + dst * (1 - a) per channel, a = alpha / 255, rounded as the hardware does.
uint32_t blend(uint32_t src, uint32_t dst, int alpha) {
    uint32_t out = 0xFF000000;
    for (int shift : {16, 8, 0}) {
        // For the green texel at alpha 128 over the clear colour: red 32 * 127 / 255 = 15.9, green
        // 128 + 64 * 127 / 255 = 159.9, blue 96 * 127 / 255 = 47.8. Rounded, that is 0xFF10A030.
        const double v = channel(src, shift) * alpha / 255.0 + channel(dst, shift) * (255 - alpha) / 255.0;
        out |= uint32_t(v + 0.5) << shift;
    }
    return out;
}

class enDevicePictureTest : public GlDeviceFixture<kSize> {};

TEST_F(enDevicePictureTest, TexturedBlendedDepthTestedQuadOverAnOpaqueOne) {
    enDeviceState state(device);

    // A 2 by 2 texture, half transparent: red, green on the top row, blue, white below.
    gfxTexture* texture = nullptr;
    ASSERT_EQ(device->createTexture(2, 2, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &texture), GFX_OK);
    const uint32_t texels[4] = {0x80FF0000, 0x8000FF00, 0x800000FF, 0x80FFFFFF};
    gfxLockedRect lr;
    ASSERT_EQ(texture->lockRect(0, lr, nullptr, 0), GFX_OK);
    // Copied row by row, since the pitch of a locked texture may be larger than the 8 bytes of a
    // row.
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(lr.bits) + y * lr.pitch, texels + y * 2, 8);
    ASSERT_EQ(texture->unlockRect(0), GFX_OK);

    // The opaque quad: transformed (row vectors, y down the screen) over the left half at depth 0.3.
    const TransformedVertex opaque[6] = {{0, 0, 0.3f, kOpaque},  {32, 0, 0.3f, kOpaque},  {0, 64, 0.3f, kOpaque},
                                         {32, 0, 0.3f, kOpaque}, {32, 64, 0.3f, kOpaque}, {0, 64, 0.3f, kOpaque}};
    // The textured quad: screen positions, 16..48 both ways, at depth 0.5 (behind the opaque one).
    const uint32_t white = 0xFFFFFFFF;
    // Each texel covers 16 by 16 pixels. The left half of the quad lies behind the opaque one, so
    // just the right column, green above white, can be seen.
    const ScreenVertex textured[6] = {{16, 16, 0.5f, 1, white, 0, 0}, {48, 16, 0.5f, 1, white, 1, 0}, {16, 48, 0.5f, 1, white, 0, 1},
                                      {48, 16, 0.5f, 1, white, 1, 0}, {48, 48, 0.5f, 1, white, 1, 1}, {16, 48, 0.5f, 1, white, 0, 1}};
    gfxVertexBuffer* opaqueVb = nullptr;
    gfxVertexBuffer* texturedVb = nullptr;
    ASSERT_EQ(device->createVertexBuffer(sizeof opaque, GFX_USAGE_WRITEONLY, 0, GFX_POOL_MANAGED, &opaqueVb), GFX_OK);
    ASSERT_EQ(device->createVertexBuffer(sizeof textured, GFX_USAGE_WRITEONLY, 0, GFX_POOL_MANAGED, &texturedVb), GFX_OK);
    void* bytes = nullptr;
    ASSERT_EQ(opaqueVb->lock(0, 0, &bytes, 0), GFX_OK);
    std::memcpy(bytes, opaque, sizeof opaque);
    opaqueVb->unlock();
    ASSERT_EQ(texturedVb->lock(0, 0, &bytes, 0), GFX_OK);
    std::memcpy(bytes, textured, sizeof textured);
    texturedVb->unlock();

    ASSERT_EQ(device->beginScene(), GFX_OK);
    ASSERT_EQ(device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, kClear, 1.0f, 0), GFX_OK);

    // Left-handed pixel-space projection: x 0..64 to -1..1, y 0..64 to 1..-1, z kept.
    gfxMatrix projection{};
    // With row vectors the translation sits in row 3: x = 32 gives 32 * 2 / 64 - 1 = 0, and y = 64
    // gives -2 + 1 = -1, the bottom edge.
    projection.m[0][0] = 2.0f / kSize;
    projection.m[1][1] = -2.0f / kSize;
    projection.m[2][2] = 1.0f;
    projection.m[3][0] = -1.0f;
    projection.m[3][1] = 1.0f;
    projection.m[3][3] = 1.0f;
    state.beginMaterial(enName("opaque"), 0);
    state.transforms().set(GFX_TS_PROJECTION, projection);
    // Takes the vertex colour alone, so the quad does not depend on a texture.
    state.stageStates().set(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
    state.stageStates().set(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
    state.bindings().setFVF(GFX_FVF_XYZ | GFX_FVF_DIFFUSE);
    state.bindings().setStreamSource(0, opaqueVb, 0, sizeof(TransformedVertex));
    // Must come after the material's own sets and before the draw: it puts back whatever the
    // previous material changed and this one did not set.
    state.applyChanges();
    ASSERT_EQ(device->drawPrimitive(GFX_PT_TRIANGLELIST, 0, 2), GFX_OK);

    // This material leaves the colour operation alone and relies on applyChanges to undo the
    // opaque quad's choice. Without that reset the quad would come out plain white.
    state.beginMaterial(enName("textured"), 0);
    state.renderStates().set(GFX_RS_ALPHABLENDENABLE, 1);
    state.renderStates().set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
    state.renderStates().set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
    // Texture alpha 0x80 times vertex alpha 0xFF stays 0x80, the alpha passed to blend in the
    // probes.
    state.stageStates().set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
    state.stageStates().set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
    state.stageStates().set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
    state.textures().set(0, texture);
    state.bindings().setFVF(GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_TEX1);
    state.bindings().setStreamSource(0, texturedVb, 0, sizeof(ScreenVertex));
    state.applyChanges();
    // The previous draw's stage set-up is back at the defaults: texture times diffuse.
    EXPECT_EQ(state.stageStates().cached(0 * enTextureStageCache::kTypes + GFX_TSS_COLOROP), uint32_t(GFX_TOP_MODULATE));
    ASSERT_EQ(device->drawPrimitive(GFX_PT_TRIANGLELIST, 0, 2), GFX_OK);
    // Unbinds the texture through the cache, so neither the cache nor the device still has it set
    // when it is released below.
    state.textures().set(0, nullptr);
    ASSERT_EQ(device->endScene(), GFX_OK);

    gfxSurface* back = nullptr;
    ASSERT_EQ(device->backBuffer(0, 0, &back), GFX_OK);
    ASSERT_EQ(back->lockRect(lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
    // Reads through lr, which now describes the back buffer, so it works only until the unlockRect
    // below. Pixels are 4 bytes wide and rows are a pitch apart.
    auto pixel = [&](int x, int y) {
        uint32_t c;
        std::memcpy(&c, static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * 4, 4);
        return c;
    };
    const std::string dir = ::testing::UnitTest::GetInstance()->original_working_dir();
    // Written before the probes and with a non-fatal check, so a picture is there to look at when
    // a probe fails, and a failed save does not stop the probes.
    EXPECT_TRUE(writePng(dir + "/test-output/enDevicePicture.png", lr.bits, kSize, kSize, uint32_t(lr.pitch)));

    struct Probe {
        int x, y;
        uint32_t expected;
        const char* what;
    };
    // The probes sit on both sides of the edges. A quad from 0 to 32 fills pixels 0 to 31, and one
    // from 16 to 48 ends at 47, so an image shifted by one pixel would fail.
    const Probe probes[] = {
        {4, 4, kOpaque, "opaque quad"},
        {31, 63, kOpaque, "opaque quad's last pixel (D3D pixel centres)"},
        {32, 4, kClear, "right of the opaque quad"},
        {40, 4, kClear, "cleared"},
        {24, 24, kOpaque, "textured quad behind the opaque one (depth test)"},
        {40, 24, blend(0xFF00FF00, kClear, 0x80), "green texel blended"},
        {40, 40, blend(0xFFFFFFFF, kClear, 0x80), "white texel blended"},
        {47, 47, blend(0xFFFFFFFF, kClear, 0x80), "textured quad's last pixel"},
        {48, 40, kClear, "right of the textured quad"},
        {40, 48, kClear, "below the textured quad"},
    };
    for (const Probe& p : probes) {
        const uint32_t got = pixel(p.x, p.y);
        // Alpha is left out, and each colour channel may differ by 2 to allow for rounding in the
        // blend.
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(channel(got, shift), channel(p.expected, shift), 2)
                << p.what << " at " << p.x << "," << p.y << ": got " << std::hex << got << " expected " << p.expected;
    }
    back->unlockRect();
    back->release();
    opaqueVb->release();
    texturedVb->release();
    texture->release();
}

}  // namespace
