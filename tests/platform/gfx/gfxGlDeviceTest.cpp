// The OpenGL back-end off screen: Direct3D's conventions seen in read-back pixels (top-left
// origin, pixel centres, winding, BGRA), the fixed-function states of this back-end, programs
// of the device's own, occlusion queries, and the checks of bad input.
#include "tests/support/glDeviceFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Mesa hands out fresh names unless told to reuse freed ones, as other drivers do; set before
// the first context of the program so the recycled-name case below happens here too.
const bool kReuseNames = setenv("force_gl_names_reuse", "true", 0) == 0;

// Width and height of the back buffer, so pixel (x, y) is at y * kSize + x in a read-back. Clip
// coordinates map to it as column (x + 1) * 16 and row (1 - y) * 16: clip x 0 to 0.5 covers
// columns 16 to 23.
constexpr uint32_t kSize = 32;

// Twenty bytes whose order has to follow kScreenFvf: position, rhw, then colour. Tests that use
// GFX_FVF_XYZW send the same struct, and its fourth float is then the clip-space w.
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t diffuse;
};
constexpr uint32_t kScreenFvf = GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE;

class gfxGlDeviceTest : public GlDeviceFixture<kSize> {
protected:
    void SetUp() override {
        // The base creates the device, and a skip or fatal failure in it just returns from that
        // function. Without the check below, the states would be set on a device that may not
        // exist.
        GlDeviceFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        device->setRenderState(GFX_RS_LIGHTING, 0);
        // Stage 0 passes the vertex colour and alpha straight through, so a test finds the colours
        // it put into the vertices. Tests start from these states and the screen-space layout; one
        // that changes the layout has to put kScreenFvf back before calling rect.
        device->setTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
        device->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
        device->setTextureStageState(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
        device->setTextureStageState(0, GFX_TSS_ALPHAARG1, GFX_TA_DIFFUSE);
        device->setFVF(kScreenFvf);
    }

    /// The back buffer's pixels, rows top first, as 0xAARRGGBB.
    std::vector<uint32_t> pixels() {
        // Reads the back buffer through a read-only lock and copies it row by row, because the
        // pitch may be larger than a row's 128 bytes. Checks here are EXPECT, since ASSERT needs a
        // void function. The reference from backBuffer is given back before returning.
        std::vector<uint32_t> out(kSize * kSize);
        gfxSurface* back = nullptr;
        EXPECT_EQ(device->backBuffer(0, 0, &back), GFX_OK);
        gfxLockedRect lr;
        EXPECT_EQ(back->lockRect(lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
        for (uint32_t y = 0; y < kSize; ++y) std::memcpy(&out[y * kSize], static_cast<uint8_t*>(lr.bits) + y * uint32_t(lr.pitch), kSize * 4);
        back->unlockRect();
        back->release();
        return out;
    }
    // Drops the alpha byte, so a comparison looks at colour alone.
    uint32_t rgb(uint32_t c) { return c & 0xFFFFFF; }
    /// A screen-space rectangle as two triangles, clockwise on screen (or anticlockwise).
    void rect(float l, float t, float r, float b, uint32_t colour, bool clockwise = true, float z = 0.5f) {
        // With y pointing down, top left to top right to bottom left turns clockwise. Swapping the
        // last two corners of each triangle reverses it and keeps the same area. The ASSERT leaves
        // just this helper, so a failed draw is reported while the test goes on.
        ScreenVertex cw[6] = {{l, t, z, 1, colour}, {r, t, z, 1, colour}, {l, b, z, 1, colour},
                              {r, t, z, 1, colour}, {r, b, z, 1, colour}, {l, b, z, 1, colour}};
        if (!clockwise) {
            std::swap(cw[1], cw[2]);
            std::swap(cw[4], cw[5]);
        }
        ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLELIST, 2, cw, sizeof(ScreenVertex)), GFX_OK);
    }
};

TEST_F(gfxGlDeviceTest, ClearAndScreenSpaceRectanglesKeepTopLeftOriginAndPixelCentres) {
    ASSERT_EQ(device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF102030, 1.0f, 0), GFX_OK);
    rect(0, 0, 8, 4, 0xFFFF0000);  // pixels 0..7 by 0..3 exactly: centres on whole coordinates
    const gfxRect corner{24, 24, 32, 32};
    // Right and bottom edges are exclusive: the clear touches columns and rows 24 to 31. The
    // checks below therefore take pixels on both sides of the borders, such as (31, 31) inside and
    // (23, 23) outside.
    ASSERT_EQ(device->clear(1, &corner, GFX_CLEAR_TARGET, 0xFF00FF00, 1.0f, 0), GFX_OK);
    const std::vector<uint32_t> px = pixels();
    EXPECT_EQ(rgb(px[0]), 0xFF0000u);
    EXPECT_EQ(rgb(px[3 * kSize + 7]), 0xFF0000u);
    EXPECT_EQ(rgb(px[4 * kSize + 0]), 0x102030u);  // row 4 is outside
    EXPECT_EQ(rgb(px[0 * kSize + 8]), 0x102030u);  // column 8 is outside
    EXPECT_EQ(rgb(px[31 * kSize + 31]), 0x00FF00u);
    EXPECT_EQ(rgb(px[23 * kSize + 23]), 0x102030u);
}

TEST_F(gfxGlDeviceTest, CullingFollowsScreenWindingAndColourWritesFollowTheMask) {
    struct Case {
        uint32_t cull;
        bool clockwise;
        bool drawn;
    };
    // The cull mode names the winding that is removed as seen on screen, so GFX_CULL_CCW keeps
    // clockwise rectangles. OpenGL counts y upwards and Direct3D downwards, so a back-end that
    // missed the flip would swap the first four answers.
    const Case cases[] = {{GFX_CULL_CCW, true, true}, {GFX_CULL_CCW, false, false}, {GFX_CULL_CW, true, false},
                          {GFX_CULL_CW, false, true}, {GFX_CULL_NONE, false, true}};
    for (const Case& c : cases) {
        device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->setRenderState(GFX_RS_CULLMODE, c.cull);
        rect(0, 0, 16, 16, 0xFFFFFFFF, c.clockwise);
        EXPECT_EQ(rgb(pixels()[5 * kSize + 5]), c.drawn ? 0xFFFFFFu : 0u) << "cull " << c.cull << " clockwise " << c.clockwise;
    }
    device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
    device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    // White over black with green masked out leaves red and blue: 0xFF00FF.
    device->setRenderState(GFX_RS_COLORWRITEENABLE, GFX_COLORWRITE_RED | GFX_COLORWRITE_BLUE);
    rect(0, 0, 16, 16, 0xFFFFFFFF);
    EXPECT_EQ(rgb(pixels()[5 * kSize + 5]), 0xFF00FFu);
}

TEST_F(gfxGlDeviceTest, TransformedVerticesUseRowVectorsAndClipDepthFromZeroToOne) {
    struct Vertex {
        float x, y, z;
        uint32_t diffuse;
    };
    device->setFVF(GFX_FVF_XYZ | GFX_FVF_DIFFUSE);
    device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
    // World moves x by +0.5 (the translation in the last row); projection keeps clip = world.
    gfxMatrix world = gfxMatrix::identity();
    world.m[3][0] = 0.5f;
    device->setTransform(GFX_TS_WORLD, world);
    struct Case {
        float z;
        bool drawn;
    };
    // OpenGL's default clip range is -1 to 1, so z -0.05 would be drawn there; Direct3D's range
    // begins at 0 and has to drop it. The values sit just inside and just outside both ends.
    const Case cases[] = {{-0.05f, false}, {0.05f, true}, {0.95f, true}, {1.05f, false}};
    for (const Case& c : cases) {
        device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        // Depth testing is off, so clipping alone decides whether the quad appears.
        device->setRenderState(GFX_RS_ZENABLE, GFX_ZB_FALSE);
        // x -0.5..0 moved to 0..0.5: the third quarter of the columns; y 0..1 is the top half.
        const Vertex quad[4] = {{-0.5f, 1, c.z, 0xFFFFFFFF}, {0, 1, c.z, 0xFFFFFFFF}, {-0.5f, 0, c.z, 0xFFFFFFFF}, {0, 0, c.z, 0xFFFFFFFF}};
        ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), GFX_OK);
        const std::vector<uint32_t> px = pixels();
        // Column 20 lies in the moved quad. Column 12 is where the quad would be without the
        // translation, so it catches a world matrix that is ignored.
        EXPECT_EQ(rgb(px[4 * kSize + 20]), c.drawn ? 0xFFFFFFu : 0u) << "z " << c.z;
        EXPECT_EQ(rgb(px[4 * kSize + 12]), 0u) << "z " << c.z;  // left of the moved quad
        EXPECT_EQ(rgb(px[20 * kSize + 20]), 0u) << "z " << c.z;  // bottom half
    }
    device->setTransform(GFX_TS_WORLD, gfxMatrix::identity());
    // Wireframe: the edges only.
    device->clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // rect sends ScreenVertex, so its layout has to be back before the call. The two triangles
    // share the diagonal from (28, 4) to (4, 28), and the probe at (20, 10) lies clear of that and
    // of the outer edges, so it must stay dark.
    device->setFVF(kScreenFvf);
    device->setRenderState(GFX_RS_FILLMODE, GFX_FILL_WIREFRAME);
    rect(4, 4, 28, 28, 0xFFFFFFFF);
    EXPECT_EQ(rgb(pixels()[10 * kSize + 20]), 0u);
    device->setRenderState(GFX_RS_FILLMODE, GFX_FILL_SOLID);
}

TEST_F(gfxGlDeviceTest, AlphaTestAndBlendingAndDepth) {
    device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
    device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    // Alpha test: GREATER 0x80 keeps 0x81 and drops 0x80.
    device->setRenderState(GFX_RS_ALPHATESTENABLE, 1);
    device->setRenderState(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
    device->setRenderState(GFX_RS_ALPHAREF, 0x80);
    rect(0, 0, 8, 8, 0x80FF0000);
    rect(8, 0, 16, 8, 0x81FF0000);
    device->setRenderState(GFX_RS_ALPHATESTENABLE, 0);
    // Blending: one quarter white over black.
    device->setRenderState(GFX_RS_ALPHABLENDENABLE, 1);
    device->setRenderState(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
    device->setRenderState(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
    // Source alpha 0x40 is 64 of 255, so white over black comes out at about 64 in each channel;
    // two steps of tolerance allow for rounding.
    rect(16, 0, 24, 8, 0x40FFFFFF);
    device->setRenderState(GFX_RS_ALPHABLENDENABLE, 0);
    // Depth: the nearer one stays whatever the order; with writes off the far one is not kept.
    rect(0, 16, 8, 24, 0xFF00FF00, true, 0.2f);
    rect(0, 16, 8, 24, 0xFF0000FF, true, 0.6f);
    // With depth writes off the blue rectangle at 0.6 reaches the colour buffer but not the depth
    // buffer, which still holds the cleared 1.0. The green one at 0.7 is therefore in front of
    // what is stored and covers it.
    device->setRenderState(GFX_RS_ZWRITEENABLE, 0);
    rect(8, 16, 16, 24, 0xFF0000FF, true, 0.6f);
    rect(8, 16, 16, 24, 0xFF00FF00, true, 0.7f);
    device->setRenderState(GFX_RS_ZENABLE, GFX_ZB_FALSE);
    rect(16, 16, 24, 24, 0xFF00FF00, true, 0.9f);
    const std::vector<uint32_t> px = pixels();
    EXPECT_EQ(rgb(px[4 * kSize + 4]), 0u);
    EXPECT_EQ(rgb(px[4 * kSize + 12]), 0xFF0000u);
    const uint32_t blended = rgb(px[4 * kSize + 20]);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int((blended >> shift) & 0xFF), 64, 2);
    EXPECT_EQ(rgb(px[20 * kSize + 4]), 0x00FF00u);
    EXPECT_EQ(rgb(px[20 * kSize + 12]), 0x00FF00u);  // the depth buffer never held 0.6 there
    EXPECT_EQ(rgb(px[20 * kSize + 20]), 0x00FF00u);
}

TEST_F(gfxGlDeviceTest, ProgramsOfTheDeviceUseItsPreludeAndConstants) {
    // The prelude declares the outputs the pixel half reads.
    const char* vs =
        "void main() { gl_Position = gfxClip(vec4(aPosition.xy * vc[0].x, 0.5, 1.0)); vDiffuse = vc[1]; }\n";
    const char* ps = "in vec4 vDiffuse;\nvoid main() { gfxColour = vDiffuse * pc[0]; }\n";
    gfxVertexShader* v = nullptr;
    gfxPixelShader* p = nullptr;
    ASSERT_EQ(device->createVertexShader({gfxVertexShaderVersion(2, 0), vs}, &v), GFX_OK);
    ASSERT_EQ(device->createPixelShader({gfxPixelShaderVersion(2, 0), ps}, &p), GFX_OK);
    // The failed creations below receive the address of p while it already holds the good program.
    // The test goes on to draw with p, so a refusal has to leave the pointer as it was. Standard
    // output is captured to check the message.
    testing::internal::CaptureStdout();
    EXPECT_EQ(device->createPixelShader({gfxPixelShaderVersion(2, 0), "this is not GLSL"}, &p), GFX_ERR_INVALIDCALL);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("gfxGlPrograms: the pixel program does not compile"), std::string::npos);
    EXPECT_EQ(device->createPixelShader({gfxPixelShaderVersion(4, 0), ps}, &p), GFX_ERR_INVALIDCALL);  // above the caps
    device->setVertexShader(v);
    device->setPixelShader(p);
    const float scale[4] = {1, 0, 0, 0}, colour[4] = {1, 0.5f, 0, 1}, tint[4] = {1, 1, 1, 1};
    device->setVertexShaderConstantF(0, scale, 1);
    device->setVertexShaderConstantF(1, colour, 1);
    device->setPixelShaderConstantF(0, tint, 1);
    // Two registers from 255 would reach 256, one past the last, so the whole call is refused.
    EXPECT_EQ(device->setVertexShaderConstantF(255, scale, 2), GFX_ERR_INVALIDCALL);
    device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
    device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    // Clip x, y -1..0 covers the top-left quarter (clip y up).
    ScreenVertex quad[4] = {{-1, 1, 0, 1, 0}, {0, 1, 0, 1, 0}, {-1, 0, 0, 1, 0}, {0, 0, 0, 1, 0}};
    // The vertex colour is 0 and goes unread: the program takes its colour from constant 1, and
    // the tint of 1 in the pixel constant keeps it. Green 0.5 becomes about 128.
    device->setFVF(GFX_FVF_XYZW | GFX_FVF_DIFFUSE);
    ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex)), GFX_OK);
    const std::vector<uint32_t> px = pixels();
    EXPECT_EQ(px[4 * kSize + 4] & 0xFF, 0u);
    EXPECT_EQ((px[4 * kSize + 4] >> 16) & 0xFF, 0xFFu);
    EXPECT_NEAR(int((px[4 * kSize + 4] >> 8) & 0xFF), 128, 1);
    EXPECT_EQ(rgb(px[20 * kSize + 20]), 0u);
    // Both programs are taken off the device before the test gives up its references, so later
    // draws would use the fixed-function path again.
    device->setVertexShader(nullptr);
    device->setPixelShader(nullptr);
    v->release();
    p->release();
}

TEST_F(gfxGlDeviceTest, AVertexProgramsFogDistanceGoesThroughTheLinearRamp) {
    // The program writes a distance of 0.75 with fog from 0.5 to 1: the colour keeps half of itself.
    const char* vs =
        "void main() { gl_Position = gfxClip(vec4(aPosition.xy, 0.5, 1.0)); vDiffuse = vec4(1.0); vFog = gfxFogFactor(0.75); }\n";
    const char* ps = "in vec4 vDiffuse;\nvoid main() { gfxColour = vDiffuse * pc[0]; }\n";
    gfxVertexShader* v = nullptr;
    gfxPixelShader* p = nullptr;
    ASSERT_EQ(device->createVertexShader({gfxVertexShaderVersion(1, 1), vs}, &v), GFX_OK);
    ASSERT_EQ(device->createPixelShader({gfxPixelShaderVersion(1, 1), ps}, &p), GFX_OK);
    // Render states are 32-bit integers, and the fog distances travel in them as the bit pattern
    // of a float, copied with memcpy so that no value conversion takes place.
    const float half = 0.5f, one = 1.0f;
    uint32_t halfBits, oneBits;
    std::memcpy(&halfBits, &half, 4);
    std::memcpy(&oneBits, &one, 4);
    device->setRenderState(GFX_RS_FOGENABLE, 1);
    device->setRenderState(GFX_RS_FOGVERTEXMODE, GFX_FOG_LINEAR);
    device->setRenderState(GFX_RS_FOGSTART, halfBits);
    device->setRenderState(GFX_RS_FOGEND, oneBits);
    device->setRenderState(GFX_RS_FOGCOLOR, 0xFF0000FF);
    device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
    uint32_t passes = 0;
    device->setVertexShader(v);
    // The two draws share the vertex program and differ in the pixel half: the left quarter uses
    // fixed-function pixels, the right one the program p. The linear ramp gives (1 - 0.75) / (1 -
    // 0.5) = 0.5 for both, so white halfway to blue reads 128 in red while blue stays at 255.
    device->setFVF(GFX_FVF_XYZW | GFX_FVF_DIFFUSE);
    EXPECT_EQ(device->validateDevice(&passes), GFX_OK) << "fog with a vertex program of the device's own";
    device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    ScreenVertex left[4] = {{-1, 1, 0, 1, 0}, {0, 1, 0, 1, 0}, {-1, 0, 0, 1, 0}, {0, 0, 0, 1, 0}};
    ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, left, sizeof(ScreenVertex)), GFX_OK);  // fixed-function pixels
    const float white[4] = {1, 1, 1, 1};
    device->setPixelShaderConstantF(0, white, 1);
    device->setPixelShader(p);
    ScreenVertex right[4] = {{0, 1, 0, 1, 0}, {1, 1, 0, 1, 0}, {0, 0, 0, 1, 0}, {1, 0, 0, 1, 0}};
    ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, right, sizeof(ScreenVertex)), GFX_OK);  // the pixel program's
    const std::vector<uint32_t> px = pixels();
    for (const uint32_t seen : {px[4 * kSize + 4], px[4 * kSize + 20]}) {
        EXPECT_NEAR(int((seen >> 16) & 0xFF), 128, 2) << std::hex << seen;
        EXPECT_NEAR(int(seen & 0xFF), 255, 2) << std::hex << seen;
    }
    device->setVertexShader(nullptr);
    device->setPixelShader(nullptr);
    v->release();
    p->release();
}

TEST_F(gfxGlDeviceTest, FixedFunctionValuesChangedBetweenDrawsReachEveryProgram) {
    device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->setRenderState(GFX_RS_ZENABLE, GFX_ZB_FALSE);
    // Taking the colour from the texture factor makes the vertex colour of 0 irrelevant, and the
    // factor reaches the program as a value changed between draws, not as part of the vertices.
    device->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_TFACTOR);
    device->setRenderState(GFX_RS_TEXTUREFACTOR, 0xFFFF0000);
    rect(0, 0, 8, 8, 0);
    device->setRenderState(GFX_RS_TEXTUREFACTOR, 0xFF00FF00);
    rect(8, 0, 16, 8, 0);
    // Another program draws between; the first one must still see the newest factor.
    device->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
    rect(16, 0, 24, 8, 0xFFFFFFFF);
    // Set while the diffuse program was the last to draw. The factor program last drew with green,
    // so when it comes back the device has to bring it up to blue.
    device->setRenderState(GFX_RS_TEXTUREFACTOR, 0xFF0000FF);
    device->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_TFACTOR);
    rect(24, 0, 32, 8, 0);
    // A smaller viewport: screen positions stay where they are.
    device->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
    rect(0, 8, 8, 16, 0xFFFF00FF);
    // Screen-space positions are absolute pixels whatever the viewport is. The rectangle at 20 to
    // 24 must light (21, 21); if positions were scaled into the viewport it would land at 16 + 20
    // / 2 = 26 and light (27, 27), which is checked to be black.
    const gfxViewport quarter{16, 16, 16, 16, 0.0f, 1.0f};
    ASSERT_EQ(device->setViewport(quarter), GFX_OK);
    rect(20, 20, 24, 24, 0xFFFFFF00);
    // Setting a target resets the viewport to all of it.
    gfxSurface* back = nullptr;
    ASSERT_EQ(device->backBuffer(0, 0, &back), GFX_OK);
    // The rectangle drawn next lies in rows 8 to 11, outside the small viewport that starts at row
    // 16, so it shows just when the reset took place.
    ASSERT_EQ(device->setRenderTarget(0, back), GFX_OK);
    back->release();
    rect(28, 8, 32, 12, 0xFF00FFFF);
    // A transform changed between two draws of one program moves the second.
    struct Vertex {
        float x, y, z;
        uint32_t diffuse;
    };
    const gfxViewport full{0, 0, kSize, kSize, 0.0f, 1.0f};
    ASSERT_EQ(device->setViewport(full), GFX_OK);
    device->setFVF(GFX_FVF_XYZ | GFX_FVF_DIFFUSE);
    device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
    // Clip x -1..-0.5, y -0.5..-1: columns 0..7 of the bottom rows.
    const Vertex quad[4] = {{-1, -0.5f, 0.5f, 0xFFFF00FF}, {-0.5f, -0.5f, 0.5f, 0xFFFF00FF}, {-1, -1, 0.5f, 0xFFFF00FF}, {-0.5f, -1, 0.5f, 0xFFFF00FF}};
    // Both draws send the same vertices with the same states, leaving the world matrix as the one
    // difference. The first fills columns 0 to 7 and the second 16 to 23, with column 12 between
    // them staying black.
    ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), GFX_OK);
    gfxMatrix world = gfxMatrix::identity();
    world.m[3][0] = 1.0f;  // half the width to the right: columns 16..23
    device->setTransform(GFX_TS_WORLD, world);
    ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), GFX_OK);
    device->setTransform(GFX_TS_WORLD, gfxMatrix::identity());
    const std::vector<uint32_t> px = pixels();
    EXPECT_EQ(rgb(px[4 * kSize + 4]), 0xFF0000u);
    EXPECT_EQ(rgb(px[4 * kSize + 12]), 0x00FF00u);
    EXPECT_EQ(rgb(px[4 * kSize + 20]), 0xFFFFFFu);
    EXPECT_EQ(rgb(px[4 * kSize + 28]), 0x0000FFu);
    EXPECT_EQ(rgb(px[21 * kSize + 21]), 0xFFFF00u);
    EXPECT_EQ(rgb(px[27 * kSize + 27]), 0u);
    EXPECT_EQ(rgb(px[10 * kSize + 30]), 0x00FFFFu);
    EXPECT_EQ(rgb(px[12 * kSize + 4]), 0xFF00FFu);
    EXPECT_EQ(rgb(px[28 * kSize + 4]), 0xFF00FFu);
    EXPECT_EQ(rgb(px[28 * kSize + 20]), 0xFF00FFu);
    EXPECT_EQ(rgb(px[28 * kSize + 12]), 0u);
}

TEST_F(gfxGlDeviceTest, VerticesWithoutAColourAreWhiteBeforeAndAfterColouredOnes) {
    struct Bare {
        float x, y, z, rhw;
    };
    // Draws a rectangle whose layout has no colour, then puts the coloured layout back for rect.
    // If the second bare draw took up the red of the rectangle drawn just before it, the square at
    // column 16 would be red instead of white.
    const auto bare = [&](float l, float t, float r, float b) {
        const Bare quad[4] = {{l, t, 0.5f, 1}, {r, t, 0.5f, 1}, {l, b, 0.5f, 1}, {r, b, 0.5f, 1}};
        device->setFVF(GFX_FVF_XYZRHW);
        ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(Bare)), GFX_OK);
        device->setFVF(kScreenFvf);
    };
    device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
    device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    bare(0, 0, 8, 8);
    rect(8, 0, 16, 8, 0xFFFF0000);
    bare(16, 0, 24, 8);
    const std::vector<uint32_t> px = pixels();
    EXPECT_EQ(rgb(px[4 * kSize + 4]), 0xFFFFFFu);
    EXPECT_EQ(rgb(px[4 * kSize + 12]), 0xFF0000u);
    EXPECT_EQ(rgb(px[4 * kSize + 20]), 0xFFFFFFu);
}

TEST_F(gfxGlDeviceTest, FogComesAfterAPixelProgramOfTheDevicesOwn) {
    gfxPixelShader* p = nullptr;
    ASSERT_EQ(device->createPixelShader({gfxPixelShaderVersion(1, 1), "in vec4 vDiffuse;\nvoid main() { gfxColour = vDiffuse; }\n"}, &p), GFX_OK);
    struct Vertex {
        float x, y, z;
        uint32_t diffuse;
    };
    const float zero = 0.0f, one = 1.0f;
    uint32_t zeroBits, oneBits;
    std::memcpy(&zeroBits, &zero, 4);
    std::memcpy(&oneBits, &one, 4);
    device->setFVF(GFX_FVF_XYZ | GFX_FVF_DIFFUSE);
    device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
    // The clear below empties the colour alone, so the depth test is off and no older depth value
    // can hide the quad.
    device->setRenderState(GFX_RS_ZENABLE, GFX_ZB_FALSE);
    device->setRenderState(GFX_RS_FOGENABLE, 1);
    device->setRenderState(GFX_RS_FOGVERTEXMODE, GFX_FOG_LINEAR);
    device->setRenderState(GFX_RS_FOGSTART, zeroBits);
    device->setRenderState(GFX_RS_FOGEND, oneBits);
    device->setRenderState(GFX_RS_FOGCOLOR, 0xFF0000FF);
    device->setPixelShader(p);
    uint32_t passes = 0;
    EXPECT_EQ(device->validateDevice(&passes), GFX_OK);
    device->clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // Depth 0.5 between fog start 0 and end 1: half the program's white, half the fog's blue.
    const Vertex quad[4] = {{-1, 1, 0.5f, 0xFFFFFFFF}, {0, 1, 0.5f, 0xFFFFFFFF}, {-1, 0, 0.5f, 0xFFFFFFFF}, {0, 0, 0.5f, 0xFFFFFFFF}};
    ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), GFX_OK);
    // The ramp keeps (1 - 0.5) / (1 - 0) = 0.5 of the program's white: red is 128, while blue is
    // full in both white and fog. Fog applied before the program would be lost, as the program
    // writes the plain vertex colour.
    const uint32_t seen = rgb(pixels()[4 * kSize + 4]);
    EXPECT_NEAR(int((seen >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(int(seen & 0xFF), 255, 2);
    device->setPixelShader(nullptr);
    p->release();
}

TEST_F(gfxGlDeviceTest, ValidatingOtherStatesLeavesTheDrawingProgramInPlace) {
    device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    rect(0, 0, 8, 8, 0xFFFF0000);
    // A state never drawn with: validating it links a program of its own.
    device->setRenderState(GFX_RS_TEXTUREFACTOR, 0xFF00FF00);
    device->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_TFACTOR);
    uint32_t passes = 0;
    ASSERT_EQ(device->validateDevice(&passes), GFX_OK);
    // The states are back to those of the first rectangle, so nothing seems to need a new program.
    // Had validation left its own bound, the second rectangle would take the green factor instead
    // of its red vertex colour.
    device->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
    rect(16, 16, 24, 24, 0xFFFF0000);
    const std::vector<uint32_t> px = pixels();
    EXPECT_EQ(rgb(px[4 * kSize + 4]), 0xFF0000u);
    EXPECT_EQ(rgb(px[20 * kSize + 20]), 0xFF0000u);
}

TEST_F(gfxGlDeviceTest, OcclusionQueryCountsDrawnPixels) {
    gfxQuery* q = nullptr;
    // Without a place for the result the call just tells whether the query type is supported.
    ASSERT_EQ(device->createQuery(GFX_QUERYTYPE_OCCLUSION, nullptr), GFX_OK);
    ASSERT_EQ(device->createQuery(GFX_QUERYTYPE_OCCLUSION, &q), GFX_OK);
    device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
    // Cleared before the query begins, so the clear is not counted and the whole rectangle passes
    // the depth test: 10 columns by 5 rows are 50.
    device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0, 1.0f, 0);
    q->issue(GFX_ISSUE_BEGIN);
    rect(0, 0, 10, 5, 0xFFFFFFFF);
    q->issue(GFX_ISSUE_END);
    uint32_t samples = 0;
    gfxResult r;
    // Results arrive later than the draw. GFX_FALSE means not ready yet, and the flush flag pushes
    // the waiting commands to the driver so that the loop can end; other codes leave it at once.
    while ((r = q->getData(&samples, sizeof samples, GFX_GETDATA_FLUSH)) == GFX_FALSE) {
    }
    EXPECT_EQ(r, GFX_OK);
    EXPECT_EQ(samples, 50u);
    q->release();
}

TEST_F(gfxGlDeviceTest, BadInputIsRefusedBeforeItReachesTheDriver) {
    gfxVertexBuffer* vb = nullptr;
    gfxIndexBuffer* ib = nullptr;
    // Four vertices of 20 bytes make 80 bytes: a lock of 40 from 60 ends at 100, and an offset of
    // 81 starts behind the end. A size of 0 means the rest of the buffer, as the index lock below
    // uses it.
    ASSERT_EQ(device->createVertexBuffer(4 * sizeof(ScreenVertex), 0, 0, GFX_POOL_MANAGED, &vb), GFX_OK);
    ASSERT_EQ(device->createIndexBuffer(12, 0, GFX_FMT_INDEX16, GFX_POOL_MANAGED, &ib), GFX_OK);
    void* bytes = nullptr;
    EXPECT_EQ(vb->lock(60, 40, &bytes, 0), GFX_ERR_INVALIDCALL);  // past the end
    EXPECT_EQ(vb->lock(81, 0, &bytes, 0), GFX_ERR_INVALIDCALL);
    ASSERT_EQ(ib->lock(0, 0, &bytes, 0), GFX_OK);
    const uint16_t indices[6] = {0, 1, 2, 1, 3, 9};  // 9: no such vertex
    std::memcpy(bytes, indices, sizeof indices);
    ib->unlock();
    device->setStreamSource(0, vb, 0, sizeof(ScreenVertex));
    device->setIndices(ib);
    testing::internal::CaptureStdout();
    // The indices actually read are checked against the four vertices. Two triangles reach the 9
    // and fail, while one triangle from the same buffer reads 0, 1, 2 and is drawn further down. A
    // base vertex of -1 turns index 0 into vertex -1.
    EXPECT_EQ(device->drawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 4, 0, 2), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(device->drawIndexedPrimitive(GFX_PT_TRIANGLELIST, -1, 0, 4, 0, 1), GFX_ERR_INVALIDCALL);  // index 0 moved below 0
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("gfxGlDevice: drawIndexedPrimitive reads vertex 9 of 4\n"), std::string::npos) << out;
    EXPECT_NE(out.find("gfxGlDevice: drawIndexedPrimitive reads vertex -1 of 4\n"), std::string::npos) << out;
    EXPECT_EQ(device->drawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 4, 0, 1), GFX_OK);
    EXPECT_EQ(device->drawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 4, 3, 2), GFX_ERR_INVALIDCALL);  // past the index buffer
    EXPECT_EQ(device->drawPrimitive(GFX_PT_TRIANGLELIST, 2, 1), GFX_ERR_INVALIDCALL);                  // vertices 2..4 of 4
    EXPECT_EQ(device->drawPrimitive(99, 0, 1), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(device->setStreamSource(0, vb, 1000, 20), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLELIST, 1, nullptr, 20), GFX_ERR_INVALIDCALL);
    gfxTexture* t = nullptr;
    EXPECT_EQ(device->createTexture(0, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(device->createTexture(4, 4, 1, 0, GFX_FMT_Q8W8V8U8, GFX_POOL_MANAGED, &t), GFX_ERR_INVALIDCALL);
    // Zero levels asks for the full chain: 4, 2 and 1 make three, numbered 0 to 2, so locking
    // level 3 is refused below. The rectangle with right edge 5 fails on a width of 4.
    ASSERT_EQ(device->createTexture(4, 4, 0, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t), GFX_OK);
    EXPECT_EQ(t->levelCount(), 3u);
    gfxLockedRect lr;
    const gfxRect outside{0, 0, 5, 4};
    EXPECT_EQ(t->lockRect(0, lr, &outside, 0), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(t->lockRect(3, lr, nullptr, 0), GFX_ERR_INVALIDCALL);
    gfxSurface* depth = nullptr;
    ASSERT_EQ(device->depthStencilSurface(&depth), GFX_OK);
    EXPECT_EQ(device->setRenderTarget(0, depth), GFX_ERR_INVALIDCALL);  // not a colour target
    depth->release();
    t->release();
    // The device is told to let go of both buffers before the test releases them.
    device->setIndices(nullptr);
    device->setStreamSource(0, nullptr, 0, 0);
    vb->release();
    ib->release();
}

TEST_F(gfxGlDeviceTest, TextureLevelsAsTargetsAndCubeFaces) {
    // Rendering into a level: locking the level afterwards reads what was drawn.
    gfxTexture* t = nullptr;
    ASSERT_EQ(device->createTexture(16, 16, 2, GFX_USAGE_RENDERTARGET, GFX_FMT_A8R8G8B8, GFX_POOL_DEFAULT, &t), GFX_OK);
    gfxSurface* level1 = nullptr;
    ASSERT_EQ(t->surfaceLevel(1, &level1), GFX_OK);
    EXPECT_EQ(level1->desc().width, 8u);
    gfxSurface* back = nullptr;
    // The present target is fetched first so that it can be put back before the level and its
    // texture are released.
    device->renderTarget(0, &back);
    ASSERT_EQ(device->setRenderTarget(0, level1), GFX_OK);
    gfxViewport vp;
    device->viewport(vp);
    EXPECT_EQ(vp.width, 8u);
    device->setDepthStencilSurface(nullptr);
    ASSERT_EQ(device->clear(0, nullptr, GFX_CLEAR_TARGET, 0x80402010, 1.0f, 0), GFX_OK);
    gfxLockedRect lr;
    ASSERT_EQ(t->lockRect(1, lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
    uint32_t c = 0;
    // Reads the last texel of the 8 by 8 level, stepping rows by the pitch. The format has alpha,
    // so all 32 bits are compared, 0x80 included.
    std::memcpy(&c, static_cast<uint8_t*>(lr.bits) + 7 * lr.pitch + 7 * 4, 4);
    EXPECT_EQ(c, 0x80402010u);
    t->unlockRect(1);
    device->setRenderTarget(0, back);
    back->release();
    EXPECT_EQ(level1->release(), 1u);  // the level counts with its texture
    t->release();

    // Cube faces keep their own texels.
    gfxCubeTexture* cube = nullptr;
    ASSERT_EQ(device->createCubeTexture(4, 1, 0, GFX_FMT_X8R8G8B8, GFX_POOL_MANAGED, &cube), GFX_OK);
    // Each face gets a blue value of its own, face times 40, so face 3 must read 120. If faces
    // shared storage, the last write, 200 from face 5, would come back.
    for (uint32_t face = 0; face < 6; ++face) {
        ASSERT_EQ(cube->lockRect(face, 0, lr, nullptr, 0), GFX_OK);
        const uint32_t v = 0xFF000000u | (face * 40u);
        for (int i = 0; i < 16; ++i) std::memcpy(static_cast<uint8_t*>(lr.bits) + i * 4, &v, 4);
        cube->unlockRect(face, 0);
    }
    ASSERT_EQ(cube->lockRect(3, 0, lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
    std::memcpy(&c, lr.bits, 4);
    EXPECT_EQ(c & 0xFF, 120u);
    cube->unlockRect(3, 0);
    EXPECT_EQ(cube->lockRect(6, 0, lr, nullptr, 0), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(device->setTexture(0, cube), GFX_OK);
    device->setTexture(0, nullptr);
    cube->release();
}

TEST_F(gfxGlDeviceTest, BlendedVerticesKeepTheirMembersWhereTheSharedLayoutPutsThem) {
    // Two weights and their two index bytes before the colour: 12 + 8 + 2 = 22.
#pragma pack(push, 1)
    struct Blended {
        // Packing matters: by default the compiler would align the colour to offset 24 and the
        // size would be 28, while the layout named by the flags expects it at 22 and a stride of
        // 26.
        float x, y, z;
        float weights[2];
        uint8_t indices[2];
        uint32_t diffuse;
    };
#pragma pack(pop)
    static_assert(sizeof(Blended) == 26);
    device->setFVF(GFX_FVF_XYZB2 | GFX_FVF_DIFFUSE);
    device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
    device->setRenderState(GFX_RS_ZENABLE, GFX_ZB_FALSE);
    device->clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    const Blended quad[4] = {{-1, 1, 0.5f, {0.25f, 0.75f}, {1, 2}, 0xFFFF0000},
                             {0, 1, 0.5f, {0.25f, 0.75f}, {1, 2}, 0xFFFF0000},
                             {-1, 0, 0.5f, {0.25f, 0.75f}, {1, 2}, 0xFFFF0000},
                             {0, 0, 0.5f, {0.25f, 0.75f}, {1, 2}, 0xFFFF0000}};
    ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(Blended)), GFX_OK);
    const std::vector<uint32_t> px = pixels();
    // A colour read from a neighbouring offset would mix in index bytes or the next vertex, so a
    // pure red shows the offsets agree. Weights and indices do not move the quad, which stays in
    // the top-left quarter.
    EXPECT_EQ(rgb(px[4 * kSize + 4]), 0xFF0000u);
    EXPECT_EQ(rgb(px[20 * kSize + 20]), 0u);
}

TEST_F(gfxGlDeviceTest, AVertexLongerThanTheStrideIsRefused) {
    ScreenVertex quad[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFF}, {8, 0, 0.5f, 1, 0xFFFFFFFF}, {0, 8, 0.5f, 1, 0xFFFFFFFF}, {8, 8, 0.5f, 1, 0xFFFFFFFF}};
    gfxVertexBuffer* vb = nullptr;
    ASSERT_EQ(device->createVertexBuffer(sizeof quad, 0, 0, GFX_POOL_MANAGED, &vb), GFX_OK);
    void* bytes = nullptr;
    ASSERT_EQ(vb->lock(0, 0, &bytes, 0), GFX_OK);
    std::memcpy(bytes, quad, sizeof quad);
    vb->unlock();
    // 20-byte vertices read 16 bytes apart: the last one would run past the buffer.
    device->setStreamSource(0, vb, 0, 16);
    // Stride is judged against the size of the vertex layout, both for a bound buffer and for
    // vertices passed by pointer. The same buffer draws once its stride is 20, so the stride was
    // the reason.
    testing::internal::CaptureStdout();
    EXPECT_EQ(device->drawPrimitive(GFX_PT_TRIANGLESTRIP, 0, 2), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, 16), GFX_ERR_INVALIDCALL);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("gfxGlDevice: a vertex of 20 bytes does not fit the stride of 16\n"), std::string::npos) << out;
    device->setStreamSource(0, vb, 0, sizeof(ScreenVertex));
    EXPECT_EQ(device->drawPrimitive(GFX_PT_TRIANGLESTRIP, 0, 2), GFX_OK);
    device->setStreamSource(0, nullptr, 0, 0);
    vb->release();
}

TEST_F(gfxGlDeviceTest, PointsTakeTheirSizeFromTheStateOrTheVertex) {
    // The size sits between rhw and colour, matching the flag set used with it. For such vertices
    // it takes the place of the render state.
    struct Sized {
        float x, y, z, rhw, size;
        uint32_t diffuse;
    };
    device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    const float five = 5.0f;
    uint32_t bits;
    std::memcpy(&bits, &five, 4);
    // Also a float passed as its bits. A size of 5 around (10, 10) lights 8 to 12 in each
    // direction, and the vertex size of 3 around column 24 lights 23 to 25; the probes test the
    // last lit and the first dark pixel.
    device->setRenderState(GFX_RS_POINTSIZE, bits);
    const ScreenVertex point{10, 10, 0.5f, 1, 0xFFFFFFFF};
    ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_POINTLIST, 1, &point, sizeof point), GFX_OK);
    device->setFVF(GFX_FVF_XYZRHW | GFX_FVF_PSIZE | GFX_FVF_DIFFUSE);
    const Sized sized{24, 10, 0.5f, 1, 3.0f, 0xFFFFFFFF};
    ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_POINTLIST, 1, &sized, sizeof sized), GFX_OK);
    const std::vector<uint32_t> px = pixels();
    struct Probe {
        int x, y;
        bool lit;
    };
    const Probe probes[] = {{8, 10, true},  {12, 10, true}, {10, 8, true},  {10, 12, true}, {7, 10, false},
                            {13, 10, false}, {23, 10, true}, {25, 10, true}, {22, 10, false}, {26, 10, false}};
    for (const Probe& p : probes) EXPECT_EQ(rgb(px[p.y * kSize + p.x]), p.lit ? 0xFFFFFFu : 0u) << p.x << ", " << p.y;
}

TEST_F(gfxGlDeviceTest, AnisotropyCountsOnlyWithAnAnisotropicFilter) {
    gfxCaps caps;
    device->deviceCaps(caps);
    if (caps.maxAnisotropy < 8) GTEST_SKIP() << "this context filters at most " << caps.maxAnisotropy << "x";
    // A 64 by 64 chain whose levels each have a colour of their own.
    gfxTexture* t = nullptr;
    ASSERT_EQ(device->createTexture(64, 64, 0, 0, GFX_FMT_X8R8G8B8, GFX_POOL_MANAGED, &t), GFX_OK);
    const uint32_t colours[7] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF, 0xFFFFFFFF};
    // The full chain of 64 has seven levels, 64 down to 1, matching the seven colours. As each
    // level is one flat colour, the pixel seen tells which level was sampled.
    for (uint32_t level = 0; level < t->levelCount(); ++level) {
        gfxLockedRect lr;
        ASSERT_EQ(t->lockRect(level, lr, nullptr, 0), GFX_OK);
        const uint32_t side = 64u >> level;
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x) std::memcpy(static_cast<uint8_t*>(lr.bits) + y * uint32_t(lr.pitch) + x * 4, &colours[level], 4);
        t->unlockRect(level);
    }
    struct Textured {
        float x, y, z, rhw;
        uint32_t diffuse;
        float u, v;
    };
    // 16 texels a pixel across, 2 down: isotropic filtering reads level 4, 8x anisotropy level 1.
    const Textured quad[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {4, 0, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                              {0, 32, 0.5f, 1, 0xFFFFFFFF, 0, 1}, {4, 32, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
    device->setFVF(GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_TEX1);
    device->setTexture(0, t);
    device->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
    // Point filtering between levels picks one level instead of mixing two, so the result can be
    // compared exactly with a level's colour.
    device->setSamplerState(0, GFX_SAMP_MIPFILTER, GFX_TEXF_POINT);
    device->setSamplerState(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
    // Set for both rows: with a linear minification filter it must have no effect. The anisotropic
    // row merely asks for another level than 4, because how the samples are taken is left to the
    // driver.
    device->setSamplerState(0, GFX_SAMP_MAXANISOTROPY, 8);
    struct Case {
        uint32_t minFilter;
        bool isotropic;
    };
    for (const Case c : {Case{GFX_TEXF_LINEAR, true}, Case{GFX_TEXF_ANISOTROPIC, false}}) {
        device->setSamplerState(0, GFX_SAMP_MINFILTER, c.minFilter);
        device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(Textured)), GFX_OK);
        const uint32_t seen = rgb(pixels()[16 * kSize + 2]);
        if (c.isotropic) EXPECT_EQ(seen, colours[4] & 0xFFFFFF) << "min filter " << c.minFilter;
        else EXPECT_NE(seen, colours[4] & 0xFFFFFF) << "min filter " << c.minFilter;
    }
    device->setTexture(0, nullptr);
    t->release();
}

TEST_F(gfxGlDeviceTest, BuffersMadeAfterDeletedOnesAreBoundAgain) {
    // Each round makes fresh buffers, draws from them and deletes them; GL hands the freed names
    // out again, so the second round's buffers carry the first round's names.
    ASSERT_TRUE(kReuseNames);
    const uint32_t colours[2] = {0xFFFF0000, 0xFF00FF00};
    // A device that remembers which buffer name is bound could take the second round's buffer for
    // the one already bound and skip the call. Each round has its own colour, so data left from
    // the first round would not pass for the second's.
    for (uint32_t colour : colours) {
        const ScreenVertex quad[4] = {{0, 0, 0.5f, 1, colour}, {8, 0, 0.5f, 1, colour}, {0, 8, 0.5f, 1, colour}, {8, 8, 0.5f, 1, colour}};
        const uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
        gfxVertexBuffer* vb = nullptr;
        gfxIndexBuffer* ib = nullptr;
        ASSERT_EQ(device->createVertexBuffer(sizeof quad, 0, 0, GFX_POOL_MANAGED, &vb), GFX_OK);
        ASSERT_EQ(device->createIndexBuffer(sizeof indices, 0, GFX_FMT_INDEX16, GFX_POOL_MANAGED, &ib), GFX_OK);
        void* bytes = nullptr;
        ASSERT_EQ(vb->lock(0, 0, &bytes, 0), GFX_OK);
        std::memcpy(bytes, quad, sizeof quad);
        vb->unlock();
        ASSERT_EQ(ib->lock(0, 0, &bytes, 0), GFX_OK);
        std::memcpy(bytes, indices, sizeof indices);
        ib->unlock();
        device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->setStreamSource(0, vb, 0, sizeof(ScreenVertex));
        device->setIndices(ib);
        ASSERT_EQ(device->drawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 4, 0, 2), GFX_OK);
        EXPECT_EQ(rgb(pixels()[4 * kSize + 4]), colour & 0xFFFFFF);
        // Unbound first, so the releases give up the last references and the names become free for
        // the next round.
        device->setStreamSource(0, nullptr, 0, 0);
        device->setIndices(nullptr);
        vb->release();
        ib->release();
    }
}

TEST_F(gfxGlDeviceTest, ValidationRefusesStatesThisBackEndDoesNotDraw) {
    // One state to set: kind picks the setter, and stage is read for kinds 1 and 2 alone.
    struct Setting {
        int kind;  // 0 render state, 1 stage state, 2 sampler state
        uint32_t stage, state, value;
    };
    struct Case {
        const char* what;
        std::vector<Setting> settings;
        gfxResult answer;
    };
    const float bias = -0.001f;
    uint32_t biasBits;
    std::memcpy(&biasBits, &bias, 4);
    // The empty row shows that the common states pass by themselves, so a refusal in another row
    // comes from its own settings. Several rows turn on what they need to be reached, such as fog
    // before its mode, and 99 in stage 1 is accepted because a disabled stage 0 ends the chain.
    const Case cases[] = {
        {"the fixture's states", {}, GFX_OK},
        {"alpha blending and testing", {{0, 0, GFX_RS_ALPHABLENDENABLE, 1}, {0, 0, GFX_RS_ALPHATESTENABLE, 1}}, GFX_OK},
        {"modulate texture by diffuse", {{1, 0, GFX_TSS_COLOROP, GFX_TOP_MODULATE}, {1, 0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE}}, GFX_OK},
        {"complemented factor", {{1, 0, GFX_TSS_COLORARG1, GFX_TA_TFACTOR | GFX_TA_COMPLEMENT}}, GFX_OK},
        {"stencil", {{0, 0, GFX_RS_STENCILENABLE, 1}}, GFX_ERR_UNSUPPORTED},
        {"exponential fog", {{0, 0, GFX_RS_FOGENABLE, 1}, {0, 0, GFX_RS_FOGVERTEXMODE, GFX_FOG_EXP}}, GFX_ERR_UNSUPPORTED},
        {"linear vertex fog", {{0, 0, GFX_RS_FOGENABLE, 1}, {0, 0, GFX_RS_FOGVERTEXMODE, GFX_FOG_LINEAR}}, GFX_OK},
        {"table fog", {{0, 0, GFX_RS_FOGENABLE, 1}, {0, 0, GFX_RS_FOGTABLEMODE, GFX_FOG_LINEAR}}, GFX_ERR_UNSUPPORTED},
        {"depth bias", {{0, 0, GFX_RS_DEPTHBIAS, biasBits}}, GFX_OK},
        {"slope-scaled depth bias", {{0, 0, GFX_RS_SLOPESCALEDEPTHBIAS, biasBits}}, GFX_ERR_UNSUPPORTED},
        {"a second stage", {{1, 1, GFX_TSS_COLOROP, GFX_TOP_MODULATE}}, GFX_OK},
        {"blending by texture alpha", {{1, 1, GFX_TSS_COLOROP, GFX_TOP_BLENDTEXTUREALPHA}}, GFX_OK},
        {"a second stage's unknown operation", {{1, 1, GFX_TSS_COLOROP, GFX_TOP_ADDSIGNED}}, GFX_ERR_UNSUPPORTED},
        {"a two-component texture transform", {{1, 0, GFX_TSS_TEXTURETRANSFORMFLAGS, GFX_TTFF_COUNT2}}, GFX_OK},
        {"a projected texture transform", {{1, 0, GFX_TSS_TEXTURETRANSFORMFLAGS, 0x100 | GFX_TTFF_COUNT3}}, GFX_OK},
        {"a transform of more than four components", {{1, 0, GFX_TSS_TEXTURETRANSFORMFLAGS, 5}}, GFX_ERR_UNSUPPORTED},
        {"camera-space positions", {{1, 0, GFX_TSS_TEXCOORDINDEX, GFX_TSS_TCI_CAMERASPACEPOSITION}}, GFX_OK},
        {"blending by the factor's alpha", {{1, 0, GFX_TSS_COLOROP, GFX_TOP_BLENDFACTORALPHA}}, GFX_OK},
        {"a luminance bump stage", {{1, 0, GFX_TSS_COLOROP, GFX_TOP_BUMPENVMAPLUMINANCE}, {1, 1, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1}}, GFX_OK},
        {"camera-space normals", {{1, 0, GFX_TSS_TEXCOORDINDEX, GFX_TSS_TCI_CAMERASPACENORMAL}}, GFX_OK},
        {"sphere-map coordinates", {{1, 0, GFX_TSS_TEXCOORDINDEX, 0x40000}}, GFX_ERR_UNSUPPORTED},
        {"specular is kept but changes nothing", {{0, 0, GFX_RS_SPECULARENABLE, 1}}, GFX_OK},
        {"lighting of transformed vertices", {{0, 0, GFX_RS_LIGHTING, 1}}, GFX_ERR_UNSUPPORTED},
        {"an operation past ADD (ADDSIGNED)", {{1, 0, GFX_TSS_COLOROP, 8}}, GFX_ERR_UNSUPPORTED},
        {"the specular argument", {{1, 0, GFX_TSS_COLORARG1, GFX_TA_SPECULAR}}, GFX_ERR_UNSUPPORTED},
        {"the temporary argument", {{1, 0, GFX_TSS_ALPHAARG1, 5}}, GFX_ERR_UNSUPPORTED},
        {"an unread argument may be anything", {{1, 0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1}, {1, 0, GFX_TSS_COLORARG2, 6}}, GFX_OK},
        {"a result into the temporary", {{1, 0, GFX_TSS_RESULTARG, 5}}, GFX_ERR_UNSUPPORTED},
        {"stage 0 off turns off the rest", {{1, 0, GFX_TSS_COLOROP, GFX_TOP_DISABLE}, {1, 1, GFX_TSS_COLOROP, 99}}, GFX_OK},
        {"flat shading", {{0, 0, GFX_RS_SHADEMODE, GFX_SHADE_FLAT}}, GFX_ERR_UNSUPPORTED},
        {"texture wrapping", {{0, 0, GFX_RS_WRAP0, 1}}, GFX_ERR_UNSUPPORTED},
    };
    for (const Case& c : cases) {
        // A new device for each row starts from default states, so no setting carries over to the
        // next. Lighting is switched off and a plain layout chosen before the row's settings,
        // which may override them, as the lighting row does.
        gfxDevice* fresh = nullptr;
        gfxPresentParams p;
        p.backBufferWidth = p.backBufferHeight = 8;
        p.backBufferFormat = GFX_FMT_X8R8G8B8;
        ASSERT_EQ(system->createDevice(0, GFX_DEVTYPE_HAL, 0, GFX_CREATE_HARDWARE_VERTEXPROCESSING, p, &fresh), GFX_OK);
        fresh->setRenderState(GFX_RS_LIGHTING, 0);
        fresh->setFVF(GFX_FVF_XYZ | GFX_FVF_DIFFUSE);
        for (const Setting& s : c.settings) {
            if (s.kind == 0) fresh->setRenderState(s.state, s.value);
            else if (s.kind == 1) fresh->setTextureStageState(s.stage, s.state, s.value);
            else fresh->setSamplerState(s.stage, s.state, s.value);
        }
        uint32_t passes = 0;
        EXPECT_EQ(fresh->validateDevice(&passes), c.answer) << c.what;
        fresh->release();
    }
}

TEST_F(gfxGlDeviceTest, StagesCoordinatesFogAndDepthBiasDrawAsTheStatesSay) {
    struct Vertex {
        // 44 bytes in the order of the flags: position, normal, colour, two coordinate sets. The
        // second set holds u 0.75, in the right half of a two-texel texture.
        float x, y, z, nx, ny, nz;
        uint32_t diffuse;
        float u0, v0, u1, v1;
    };
    const uint32_t fvf = GFX_FVF_XYZ | GFX_FVF_NORMAL | GFX_FVF_DIFFUSE | GFX_FVF_TEX2;
    // A: opaque red; B: a quarter-opaque green; C: two texels, red then green.
    const auto texture = [&](uint32_t w, std::vector<uint32_t> texels) {
        // The texture is made on whichever device the fixture member points to at that moment. One
        // row of texels is copied at once, so no pitch is needed.
        gfxTexture* t = nullptr;
        EXPECT_EQ(device->createTexture(w, 1, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t), GFX_OK);
        gfxLockedRect lr;
        EXPECT_EQ(t->lockRect(0, lr, nullptr, 0), GFX_OK);
        std::memcpy(lr.bits, texels.data(), texels.size() * 4);
        t->unlockRect(0);
        return t;
    };
    // The setters below capture these by reference and run later, so the table can be written
    // before any texture exists; each row fills them first.
    gfxTexture *red = nullptr, *green = nullptr, *pair = nullptr;  // each row's own, made on its device
    gfxTexture* extra = nullptr;                                    // a row's texture of its own format
    const auto bits = [](float f) {
        uint32_t b;
        std::memcpy(&b, &f, 4);
        return b;
    };
    uint32_t biasBits, zero = 0;
    const float bias = -0.1f, one = 1.0f;
    uint32_t oneBits;
    std::memcpy(&biasBits, &bias, 4);
    std::memcpy(&oneBits, &one, 4);
    // set prepares the states on top of the common ones, u0 and nx go into all four vertices, and
    // expected is the colour at pixel (4, 4).
    struct Case {
        const char* what;
        std::function<void()> set;
        float u0, nx;
        uint32_t expected;
    };
    gfxMatrix shift = gfxMatrix::identity();
    shift.m[2][0] = 0.5f;  // a two-component transform translates by its third row
    const Case cases[] = {
        {"stage 1 blends its texture over stage 0 by its alpha",
         [&] {
             device->setTexture(0, red);
             device->setTexture(1, green);
             // Green has alpha 0x40, about a quarter: a quarter of it over three quarters of red
             // gives 64 green and 191 red, 0xBF4000.
             device->setTextureStageState(1, GFX_TSS_COLOROP, GFX_TOP_BLENDTEXTUREALPHA);
             device->setTextureStageState(1, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
             device->setTextureStageState(1, GFX_TSS_COLORARG2, GFX_TA_CURRENT);
         },
         0.25f, 0.0f, 0xBF4000},
        {"stage 1 blends its texture over stage 0 by the factor's alpha",
         [&] {
             device->setTexture(0, red);
             device->setTexture(1, green);
             device->setRenderState(GFX_RS_TEXTUREFACTOR, 0x40FFFFFF);
             // Same mix, with the weight taken from the factor's alpha of 0x40.
             device->setTextureStageState(1, GFX_TSS_COLOROP, GFX_TOP_BLENDFACTORALPHA);
             device->setTextureStageState(1, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
             device->setTextureStageState(1, GFX_TSS_COLORARG2, GFX_TA_CURRENT);
         },
         0.25f, 0.0f, 0xBF4000},
        {"a luminance bump stage moves the next stage's lookup and scales its texel",
         [&] {
             // One signed texel: du = 64/127, dv = 0; turned by 0.5 it moves u 0.75 across the wrap to red.
             ASSERT_EQ(device->createTexture(1, 1, 1, 0, GFX_FMT_V8U8, GFX_POOL_MANAGED, &extra), GFX_OK);
             gfxLockedRect lr;
             ASSERT_EQ(extra->lockRect(0, lr, nullptr, 0), GFX_OK);
             const int8_t texel[2] = {64, 0};
             std::memcpy(lr.bits, texel, 2);
             extra->unlockRect(0);
             device->setTexture(0, extra);
             device->setTexture(1, pair);
             device->setTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_BUMPENVMAPLUMINANCE);
             device->setTextureStageState(0, GFX_TSS_BUMPENVMAT00, bits(0.5f));
             device->setTextureStageState(0, GFX_TSS_BUMPENVMAT01, bits(0.0f));
             device->setTextureStageState(0, GFX_TSS_BUMPENVMAT10, bits(0.0f));
             device->setTextureStageState(0, GFX_TSS_BUMPENVMAT11, bits(0.0f));
             // The luminance of 1 is scaled by 0.5 with nothing added, halving the red texel to
             // 0x80.
             device->setTextureStageState(0, GFX_TSS_BUMPENVLSCALE, bits(0.5f));
             device->setTextureStageState(0, GFX_TSS_BUMPENVLOFFSET, bits(0.0f));
             device->setTextureStageState(1, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
             device->setTextureStageState(1, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
         },
         0.25f, 0.0f, 0x800000},
        {"camera-space positions divided by their depth when projected", [&] {
             // (-0.72, 0.72, 0.5) at the probe: u -1.44 wraps to 0.56, green; undivided it would be red.
             device->setTexture(0, pair);
             device->setTextureStageState(0, GFX_TSS_TEXCOORDINDEX, GFX_TSS_TCI_CAMERASPACEPOSITION);
             device->setTextureStageState(0, GFX_TSS_TEXTURETRANSFORMFLAGS, uint32_t(GFX_TTFF_COUNT3) | GFX_TTFF_PROJECTED);
         }, 0.25f, 0.0f, 0x00FF00},
        {"a two-component transform moves the coordinates", [&] {
             device->setTexture(0, pair);
             device->setTextureStageState(0, GFX_TSS_TEXTURETRANSFORMFLAGS, GFX_TTFF_COUNT2);
             // The coordinate 0.25 plus 0.5 is 0.75, the green texel; unmoved it would be red.
             device->setTransform(GFX_TS_TEXTURE0, shift);
         }, 0.25f, 0.0f, 0x00FF00},
        {"stage 0 reads the set its index names", [&] {
             device->setTexture(0, pair);
             device->setTextureStageState(0, GFX_TSS_TEXCOORDINDEX, 1);  // set 1 holds u 0.75
         }, 0.25f, 0.0f, 0x00FF00},
        {"camera-space normals as coordinates", [&] {
             device->setTexture(0, pair);
             // The normal's x of 0.25 picks the red texel, while the vertex's own u of 0.75 would
             // pick green.
             device->setTextureStageState(0, GFX_TSS_TEXCOORDINDEX, GFX_TSS_TCI_CAMERASPACENORMAL);
         }, 0.75f, 0.25f, 0xFF0000},
        {"linear fog halfway from 0 to 1", [&] {
             device->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
             device->setRenderState(GFX_RS_FOGENABLE, 1);
             device->setRenderState(GFX_RS_FOGVERTEXMODE, GFX_FOG_LINEAR);
             device->setRenderState(GFX_RS_FOGSTART, zero);
             device->setRenderState(GFX_RS_FOGEND, oneBits);
             device->setRenderState(GFX_RS_FOGCOLOR, 0xFF000000);
         }, 0.25f, 0.0f, 0x808080},
        {"a depth bias wins an equal depth", [&] {
             device->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
             device->setRenderState(GFX_RS_ZENABLE, GFX_ZB_TRUE);
             // With LESS an equal depth fails, so the white quad at 0.5 could not cover the blue
             // one already there. The bias of -0.1, set after the blue draw, brings the white one
             // to about 0.4 and lets it win.
             device->setRenderState(GFX_RS_ZFUNC, GFX_CMP_LESS);
             const Vertex under[4] = {{-1, 1, 0.5f, 0, 0, 0, 0xFF0000FF, 0, 0, 0, 0}, {0, 1, 0.5f, 0, 0, 0, 0xFF0000FF, 0, 0, 0, 0},
                                      {-1, 0, 0.5f, 0, 0, 0, 0xFF0000FF, 0, 0, 0, 0}, {0, 0, 0.5f, 0, 0, 0, 0xFF0000FF, 0, 0, 0, 0}};
             device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, under, sizeof(Vertex));
             device->setRenderState(GFX_RS_DEPTHBIAS, biasBits);
         }, 0.25f, 0.0f, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        // The helpers and setters all work through the fixture's device, so that member is swapped
        // for the row's device and put back at the end of the pass.
        gfxDevice* keep = device;
        // Each row on a device of its own, so no state of another row stays behind.
        gfxPresentParams p;
        p.backBufferWidth = p.backBufferHeight = kSize;
        p.backBufferFormat = GFX_FMT_X8R8G8B8;
        p.enableAutoDepthStencil = true;
        p.autoDepthStencilFormat = GFX_FMT_D24S8;
        ASSERT_EQ(system->createDevice(0, GFX_DEVTYPE_HAL, 0, GFX_CREATE_HARDWARE_VERTEXPROCESSING, p, &device), GFX_OK);
        gfxTexture* mine[3] = {texture(1, {0xFFFF0000}), texture(1, {0x4000FF00}), texture(2, {0xFFFF0000, 0xFF00FF00})};
        red = mine[0], green = mine[1], pair = mine[2];
        device->setRenderState(GFX_RS_LIGHTING, 0);
        device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
        device->setRenderState(GFX_RS_ZENABLE, GFX_ZB_FALSE);
        device->setTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
        device->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        device->setTextureStageState(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
        device->setTextureStageState(0, GFX_TSS_ALPHAARG1, GFX_TA_DIFFUSE);
        device->setFVF(fvf);
        // The clear comes before the row's setter, because the depth-bias row already draws a quad
        // in it that has to survive until the test draw.
        device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        c.set();
        uint32_t passes = 0;
        EXPECT_EQ(device->validateDevice(&passes), GFX_OK) << c.what;
        // The top-left quarter, at depth 0.5 in front of identity transforms.
        const float u0 = c.u0, nx = c.nx;
        const Vertex quad[4] = {{-1, 1, 0.5f, nx, 0, 0, 0xFFFFFFFF, u0, 0, 0.75f, 0}, {0, 1, 0.5f, nx, 0, 0, 0xFFFFFFFF, u0, 0, 0.75f, 0},
                                {-1, 0, 0.5f, nx, 0, 0, 0xFFFFFFFF, u0, 0, 0.75f, 0}, {0, 0, 0.5f, nx, 0, 0, 0xFFFFFFFF, u0, 0, 0.75f, 0}};
        ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), GFX_OK);
        const uint32_t seen = rgb(pixels()[4 * kSize + 4]);
        // Each channel is compared on its own with two steps of tolerance, as blending and fog
        // round.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((seen >> shift) & 0xFF), int((c.expected >> shift) & 0xFF), 2) << c.what << std::hex << " saw " << seen;
        for (gfxTexture* t : mine) {
            device->setTexture(0, nullptr);
            device->setTexture(1, nullptr);
            t->release();
        }
        // Just the bump row makes this one. Set back to null, it is not released again by the next
        // row.
        if (extra) extra->release();
        extra = nullptr;
        device->release();
        device = keep;
    }
}

TEST_F(gfxGlDeviceTest, TheSystemAnswersFormatChecksFromItsAdapter) {
    EXPECT_GE(system->adapterCount(), 1u);
    gfxCaps caps;
    ASSERT_EQ(system->deviceCaps(0, GFX_DEVTYPE_HAL, caps), GFX_OK);
    EXPECT_EQ(caps.vertexShaderVersion, gfxVertexShaderVersion(3, 0));
    EXPECT_EQ(system->checkDeviceFormat(0, GFX_DEVTYPE_HAL, GFX_FMT_X8R8G8B8, GFX_USAGE_DEPTHSTENCIL, GFX_RTYPE_SURFACE, GFX_FMT_D24S8), GFX_OK);
    // V8U8 textures are offered but Q8W8V8U8 ones are not, which agrees with the refusal of the
    // same format in createTexture.
    EXPECT_EQ(system->checkDeviceFormat(0, GFX_DEVTYPE_HAL, GFX_FMT_X8R8G8B8, 0, GFX_RTYPE_TEXTURE, GFX_FMT_V8U8), GFX_OK);
    EXPECT_EQ(system->checkDeviceFormat(0, GFX_DEVTYPE_HAL, GFX_FMT_X8R8G8B8, 0, GFX_RTYPE_TEXTURE, GFX_FMT_Q8W8V8U8), GFX_ERR_NOTAVAILABLE);
    EXPECT_EQ(system->deviceCaps(5, GFX_DEVTYPE_HAL, caps), GFX_ERR_INVALIDCALL);
    gfxDevice* other = nullptr;
    gfxPresentParams p;
    // Adapter 9 is taken not to exist; a refused call must leave the pointer null.
    EXPECT_EQ(system->createDevice(9, GFX_DEVTYPE_HAL, 0, GFX_CREATE_HARDWARE_VERTEXPROCESSING, p, &other), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(other, nullptr);
}

}  // namespace
