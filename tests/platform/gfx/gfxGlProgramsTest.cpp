// The OpenGL back-end's generated fixed-function programs: one per state key, linked once and
// found again by the key; what the programs of a table of combiner states draw.
#include "platform/gfx/gfxTypes.h"
#include "platform/gfx/gl/gfxGlContext.h"
#include "platform/gfx/gl/gfxGlPrograms.h"
#include "tests/support/glDeviceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Checks the generated OpenGL programs from two sides. The first test asks gfxGlPrograms directly
// for programs under nearly equal keys and compares the pointers that come back. The parameterised
// test goes through the whole device: a row of kDrawn sets up texture stage 0 and the alpha test,
// one quad is drawn over an 8 x 8 target, and a pixel near the middle is compared with a colour
// worked out beforehand. The expected colours are literals where the sum is easy and come from the
// pack helpers where channels are multiplied.
TEST(gfxGlProgramsTest, OneProgramPerStateKey) {
    std::string why;
    std::shared_ptr<gfxGlContext> context = gfxGlContext::createOffscreen(why);
    if (!context) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    gfxGlPrograms programs(context->gl());
    gfxGlVertexKey screen, world;
    // The two vertex keys differ in kind: screen takes positions already in pixels, while world
    // stays untransformed and reads its first coordinates from set 1.
    screen.pretransformed = true;
    world.coords[0].set = 1;
    gfxGlPixelKey modulate;
    modulate.stageCount = 1;
    modulate.stages[0] = {GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, 1};
    gfxGlPixelKey tested = modulate;
    // The alpha function is the one difference from modulate, so a key comparison that ignored it
    // would hand back the first program again.
    tested.alphaFunc = GFX_CMP_GREATER;
    gfxGlProgram* a = programs.program(0, 0, screen, 0, 0, modulate);
    ASSERT_TRUE(a->ok);
    // The same three keys must give the same pointer, not merely an equal program; this is the
    // lookup that must not link again.
    EXPECT_EQ(programs.program(0, 0, screen, 0, 0, modulate), a);
    gfxGlProgram* b = programs.program(0, 0, screen, 0, 0, tested);
    gfxGlProgram* c = programs.program(0, 0, world, 0, 0, modulate);
    EXPECT_TRUE(b->ok && c->ok);
    EXPECT_NE(b, a);
    EXPECT_NE(c, a);
    // Four requests were made, but the second repeated the first, so three programs exist.
    EXPECT_EQ(programs.programCount(), 3u);
    EXPECT_GE(a->viewport, 0);  // screen positions need the viewport
    // OpenGL answers -1 for a uniform a program does not have, so a negative location means the
    // pretransformed program carries no matrix, and the world program below must have one.
    EXPECT_LT(a->wvp, 0);
    EXPECT_GE(c->wvp, 0);
    EXPECT_GE(b->alphaRef, 0);
}

// ---- what the generated programs draw, read back from an A8R8G8B8 target ----

constexpr uint32_t kSide = 8;
constexpr uint32_t kTexel = 0x80C04020;    // a 0x80, r 0xC0, g 0x40, b 0x20
constexpr uint32_t kDiffuse = 0xFF204080;  // a 0xFF, r 0x20, g 0x40, b 0x80
// Matches no colour the rows can draw, so finding it in the target means that the alpha test
// rejected the quad.
constexpr uint32_t kCleared = 0x12345678;
// Cube faces +x, -x, +y, -y, +z, -z.
constexpr uint32_t kFaces[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};

// One row of the table: what is bound to stage 0, how the stage combines it, and the pixel that
// must result. The two operation triples follow the order in which the test sets them, so swapping
// fields here would silently change what each row means.
struct DrawnCase {
    const char* what;
    int texture;  // 0 none, 1 the one-texel 2D texture, 2 the cube
    uint32_t colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2;
    uint32_t texCoordIndex;
    uint32_t alphaFunc;  // 0: no alpha test; the reference is 0x80
    uint32_t expected;   // 0xAARRGGBB, each channel within 2
};

/// A channel of `c` as 0..1.
float channel(uint32_t c, int shift) { return float((c >> shift) & 0xFF) / 255.0f; }
/// Four channels from 0..1 values, as the target stores them.
uint32_t pack(float a, float r, float g, float b) {
    // Clamping comes before rounding, so a sum above 1 becomes 0xFF and cannot spill into the next
    // channel; 0.5 gives 127.5 and rounds to 0x80. The result is unsigned so that shifting alpha
    // by 24 stays defined.
    const auto q = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return q(a) << 24 | q(r) << 16 | q(g) << 8 | q(b);
}
// Texture times (1 - diffuse) for each colour channel: red is 0xC0 * (0xFF - 0x20) / 0xFF = 192 *
// 223 / 255, about 168, and the whole word comes to 0xFFA83010. Alpha is 1 because the row
// disables the alpha operation and the diffuse alpha 0xFF passes through.
uint32_t modulateComplement() {
    return pack(1.0f, channel(kTexel, 16) * (1 - channel(kDiffuse, 16)), channel(kTexel, 8) * (1 - channel(kDiffuse, 8)),
                channel(kTexel, 0) * (1 - channel(kDiffuse, 0)));
}
// Twice the product of texture and diffuse: red is 2 * 192 * 32 / 255, about 48, and the word
// comes to 0xFF302020. Alpha is the diffuse alpha, which the row selects.
uint32_t modulate2x() {
    return pack(1.0f, 2 * channel(kTexel, 16) * channel(kDiffuse, 16), 2 * channel(kTexel, 8) * channel(kDiffuse, 8),
                2 * channel(kTexel, 0) * channel(kDiffuse, 0));
}

// The template argument matches the side of the test's own target; the fixture supplies the
// device, and the parameter supplies the row.
class gfxGlProgramsDrawTest : public GlDeviceFixture<kSide>, public ::testing::WithParamInterface<DrawnCase> {};

TEST_P(gfxGlProgramsDrawTest, TheCombinerDrawsWhatTheStatesSay) {
    const DrawnCase& c = GetParam();
    gfxSurface* target = nullptr;
    ASSERT_EQ(device->createRenderTarget(kSide, kSide, GFX_FMT_A8R8G8B8, 0, 0, true, &target), GFX_OK);
    ASSERT_EQ(device->setRenderTarget(0, target), GFX_OK);
    // Without a depth surface no stored depth can reject the quad, and the clear below has just
    // the colour target to fill.
    device->setDepthStencilSurface(nullptr);
    gfxTexture* flat = nullptr;
    gfxCubeTexture* cube = nullptr;
    gfxLockedRect lr;
    // A single texel gives the same colour at every coordinate, so the expected value does not
    // depend on where the probed pixel lies in the quad.
    ASSERT_EQ(device->createTexture(1, 1, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &flat), GFX_OK);
    ASSERT_EQ(flat->lockRect(0, lr, nullptr, 0), GFX_OK);
    std::memcpy(lr.bits, &kTexel, 4);
    flat->unlockRect(0);
    ASSERT_EQ(device->createCubeTexture(1, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &cube), GFX_OK);
    // Each face gets one colour of its own, so the colour read back tells which face the direction
    // reached.
    for (uint32_t face = 0; face < 6; ++face) {
        ASSERT_EQ(cube->lockRect(face, 0, lr, nullptr, 0), GFX_OK);
        std::memcpy(lr.bits, &kFaces[face], 4);
        cube->unlockRect(face, 0);
    }
    // The cast gives the conditional a common type: gfxTexture and gfxCubeTexture pointers do not
    // convert to each other, but both convert to the base pointer. A row with texture 0 binds
    // nothing.
    device->setTexture(0, c.texture == 1 ? static_cast<gfxBaseTexture*>(flat) : c.texture == 2 ? cube : nullptr);

    device->setRenderState(GFX_RS_LIGHTING, 0);
    device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
    // Its alpha 0x60 occurs in no other input, so the row that selects the factor for alpha can
    // get 0x60 from nowhere else.
    device->setRenderState(GFX_RS_TEXTUREFACTOR, 0x60FFFFFF);
    device->setRenderState(GFX_RS_ALPHATESTENABLE, c.alphaFunc != 0);
    // The table's 0 is a mark for no test, not a comparison, so a real function takes its place in
    // the state.
    device->setRenderState(GFX_RS_ALPHAFUNC, c.alphaFunc ? c.alphaFunc : GFX_CMP_ALWAYS);
    // Equal to the texel's alpha, which puts the two alpha-test rows exactly on the boundary: LESS
    // must reject and GREATEREQUAL must accept.
    device->setRenderState(GFX_RS_ALPHAREF, 0x80);
    device->setTextureStageState(0, GFX_TSS_COLOROP, c.colourOp);
    device->setTextureStageState(0, GFX_TSS_COLORARG1, c.colourArg1);
    device->setTextureStageState(0, GFX_TSS_COLORARG2, c.colourArg2);
    device->setTextureStageState(0, GFX_TSS_ALPHAOP, c.alphaOp);
    device->setTextureStageState(0, GFX_TSS_ALPHAARG1, c.alphaArg1);
    device->setTextureStageState(0, GFX_TSS_ALPHAARG2, c.alphaArg2);
    device->setTextureStageState(0, GFX_TSS_TEXCOORDINDEX, c.texCoordIndex);
    uint32_t passes = 0;
    EXPECT_EQ(device->validateDevice(&passes), GFX_OK);

    // Four sets of three floats: set 0 points along +x, set 3 along -y.
    struct Vertex {
        // The member order is fixed by the vertex format: position, diffuse, then the coordinate
        // sets. All members are four bytes wide, so there is no padding and the stride is 16 + 4 +
        // 48 = 68 bytes.
        float x, y, z, rhw;
        uint32_t diffuse;
        float sets[4][3];
    };
    uint32_t fvf = GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | (4u << GFX_FVF_TEXCOUNT_SHIFT);
    // Each set has a two-bit size field from bit 16 upwards, where 1 means three floats and the
    // default 0 means two. Sets 0 to 3 therefore add 0x00550000; without it the stride and the
    // offsets of the later sets would not match Vertex.
    for (uint32_t set = 0; set < 4; ++set) fvf |= 1u << (16 + 2 * set);
    device->setFVF(fvf);
    Vertex quad[4] = {};
    const float corners[4][2] = {{0, 0}, {kSide, 0}, {0, kSide}, {kSide, kSide}};
    for (int i = 0; i < 4; ++i) {
        // The largest component chooses the cube face. Sets 1 and 2 point along +z, so a program
        // reading a wrong middle set would show kFaces[4] instead of kFaces[0] or kFaces[3].
        quad[i] = {corners[i][0], corners[i][1], 0.5f, 1.0f, kDiffuse, {{1, 0.25f, 0.25f}, {0, 0, 1}, {0, 0, 1}, {0.25f, -1, 0.25f}}};
    }
    device->clear(0, nullptr, GFX_CLEAR_TARGET, kCleared, 1.0f, 0);
    ASSERT_EQ(device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), GFX_OK);

    ASSERT_EQ(target->lockRect(lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
    uint32_t seen = 0;
    // Pixel (4, 4): four rows down by the pitch, which may be wider than the 32 bytes of pixels,
    // then four pixels of four bytes.
    std::memcpy(&seen, static_cast<uint8_t*>(lr.bits) + 4 * lr.pitch + 4 * 4, 4);
    target->unlockRect();
    // Channels are compared one by one, since a difference of 1 in a high channel would look
    // enormous in the whole word.
    for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(int((seen >> shift) & 0xFF), int((c.expected >> shift) & 0xFF), 2)
            << c.what << ": channel at bit " << shift << " of " << std::hex << seen;

    // The device is taken off the texture and the target before the test gives up its references.
    // The back buffer was handed out with a reference of its own, which is returned as well.
    device->setTexture(0, nullptr);
    gfxSurface* back = nullptr;
    device->backBuffer(0, 0, &back);
    device->setRenderTarget(0, back);
    back->release();
    target->release();
    flat->release();
    cube->release();
}

// Expected words follow from kTexel and kDiffuse. For the add row, red is 0xC0 + 0x20 = 0xE0,
// green 0x40 + 0x40 = 0x80, blue 0x20 + 0x80 = 0xA0, and alpha 0x80 + 0xFF stops at 0xFF. Both
// cube rows use the same texture and differ in the coordinate index alone.
const DrawnCase kDrawn[] = {
    {"the texture argument without a texture reads opaque black", 0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE, GFX_TA_DIFFUSE,
     GFX_TOP_SELECTARG1, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, 0, 0, 0xFF000000},
    {"colour from argument 2, alpha from the factor", 1, GFX_TOP_SELECTARG2, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, GFX_TOP_SELECTARG1,
     GFX_TA_TFACTOR, GFX_TA_DIFFUSE, 0, 0, 0x60204080},
    {"modulate by the complement, alpha disabled keeps the diffuse", 1, GFX_TOP_MODULATE, GFX_TA_TEXTURE,
     GFX_TA_DIFFUSE | GFX_TA_COMPLEMENT, GFX_TOP_DISABLE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, 0, 0, modulateComplement()},
    {"alpha replicated into the colour", 1, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE | GFX_TA_ALPHAREPLICATE, GFX_TA_DIFFUSE,
     GFX_TOP_SELECTARG1, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, 0, 0, 0x80808080},
    {"add, clamped", 1, GFX_TOP_ADD, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, GFX_TOP_ADD, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, 0, 0, 0xFFE080A0},
    {"modulate twice", 1, GFX_TOP_MODULATE2X, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, GFX_TOP_SELECTARG1, GFX_TA_DIFFUSE, GFX_TA_TEXTURE, 0, 0,
     modulate2x()},
    {"the cube is sampled by direction", 2, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE,
     GFX_TA_DIFFUSE, 0, 0, kFaces[0]},
    {"the coordinate index picks set 3", 2, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE,
     GFX_TA_DIFFUSE, 3, 0, kFaces[3]},
    {"alpha 0x80 fails LESS than 0x80", 1, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE,
     GFX_TA_DIFFUSE, 0, GFX_CMP_LESS, kCleared},
    {"alpha 0x80 passes GREATEREQUAL 0x80", 1, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE,
     GFX_TA_DIFFUSE, 0, GFX_CMP_GREATEREQUAL, kTexel},
};
// Test names may hold only letters, digits and underscores, so the wordy descriptions cannot
// serve; the index gives row0 to row9, and inserting a row renames those after it.
INSTANTIATE_TEST_SUITE_P(Cases, gfxGlProgramsDrawTest, ::testing::ValuesIn(kDrawn),
                         [](const ::testing::TestParamInfo<DrawnCase>& info) { return "row" + std::to_string(info.index); });

}  // namespace
