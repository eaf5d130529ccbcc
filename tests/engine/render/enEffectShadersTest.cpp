// The effect shaders on the recording back-end: which programs each pass takes from the caps, the
// states, textures and constants of their edge cases, the pick-up timing and the ripple texture.
#include "engine/core/enEgg.h"
#include "engine/core/enMathUtil.h"
#include "engine/core/enRandom.h"
#include "engine/model/enModelInstance.h"
#include "engine/render/enShaderDynEnvMap.h"
#include "engine/render/enShaderNoise.h"
#include "engine/render/enShaderPickup.h"
#include "engine/render/enShaderShadow.h"
#include "engine/render/enShaderSkin.h"
#include "engine/render/enShaderSprite.h"
#include "engine/render/enShaderWater.h"
#include "engine/render/enShaderSupport.h"
#include "tests/engine/render/effectFixture.h"

#include <cmath>
#include <cstring>

namespace {

// Runs the registered shader passes against a device that records what it is told, then compares
// the recorded states, bound textures and constant registers with values worked out by hand. Most
// tests build a context from a flags word and a variant, optionally add an owner or a paint
// record, and call applyStates, beginDraw and endDraw themselves; one draws a whole frame.
// Textures have to be registered under their names before the draw that looks them up. Timers are
// set by hand, so time-driven constants have exact expected values. The ripple table and the
// pick-up formulas are tested without a device.
float asFloat(uint32_t bits) {
    float f;
    // Stage states are stored as 32-bit words, with floats written as their bit patterns. Copying
    // the four bytes gets the float back without the undefined behaviour of reading a uint32_t
    // through a float pointer.
    std::memcpy(&f, &bits, 4);
    return f;
}

// Empty subclasses that only give each set of caps its own suite name; set-up and helpers come
// from the fixtures.
class enEffectShadersTest : public EffectFixture {};
class enEffectShadersNoProgramsTest : public NoProgramsFixture {};

// The programs expected on a shader's first pass. The two kinds are separate flags because a pass
// can have either without the other: "shader/megacar" has only a pixel program, "shader/sprite"
// only a vertex program.
struct ProgramCase {
    const char* shader;
    bool vertex, pixel;
};

// The count is passed along because an array handed over as a pointer loses its size. A name
// missing from the registry ends this helper at the ASSERT, so the rest of the table goes
// unchecked, but the calling test carries on after the call. The device text only labels failures.
void expectPrograms(const enShaderRegistry& r, const ProgramCase* cases, size_t n, const char* device) {
    for (size_t i = 0; i < n; ++i) {
        const ProgramCase& c = cases[i];
        const enShaderType* t = r.shader(enName(c.shader));
        ASSERT_NE(t, nullptr) << c.shader;
        EXPECT_EQ(t->pass(0)->hasVertexProgram(), c.vertex) << device << ": " << c.shader;
        EXPECT_EQ(t->pass(0)->hasPixelProgram(), c.pixel) << device << ": " << c.shader;
    }
}

TEST_F(enEffectShadersTest, PassesTakeTheirProgramsFromADeviceThatRunsThem) {
    const ProgramCase cases[] = {
        {"shader/sprite", true, false},        {"shader/spritey", true, false},      {"shader/crowdspritey", true, true},
        {"shader/particle", false, false},     {"shader/shadow", false, false},      {"shader/base_skin", true, false},
        {"shader/noise", true, true},          {"shader/noise_simple", false, false}, {"shader/dynenvmap", true, true},
        {"shader/color", true, true},          {"shader/envmap", false, false},      {"shader/chrome", false, false},
        {"shader/chromreal", true, false},     {"shader/water", true, false},        {"shader/runningwater", true, false},
        {"shader/surf", true, true},           {"shader/sky", true, true},           {"shader/ufo", true, true},
        {"shader/bonus", true, true},          {"shader/bump_dot3", true, true},     {"shader/megacar", false, true},
    };
    // The count comes from the array itself, so a row can be added to the table without touching
    // this call.
    expectPrograms(*rs().shaderRegistry, cases, sizeof cases / sizeof cases[0], "shader model 2");
    // The registry hands out the general shader type, while the ripple texture belongs to the
    // water class. The cast gives null both for an unknown name and for a shader of another class,
    // and the ASSERT stops the test before the pointer is used.
    auto* water = dynamic_cast<const enShaderWater*>(rs().shaderRegistry->shader(enName("shader/water")));
    ASSERT_NE(water, nullptr);
    EXPECT_NE(water->rippleTexture(), nullptr) << "made with its program";
}

TEST_F(enEffectShadersNoProgramsTest, WithoutVertexProgramsTheSpritesAndThePaintDrawFixedFunction) {
    const ProgramCase cases[] = {
        {"shader/sprite", false, false},  {"shader/spritey", false, false}, {"shader/crowdspritey", false, false},
        {"shader/dynenvmap", false, false}, {"shader/color", false, false}, {"shader/water", false, false},
    };
    expectPrograms(*rs().shaderRegistry, cases, sizeof cases / sizeof cases[0], "no vertex programs");
    auto* water = dynamic_cast<const enShaderWater*>(rs().shaderRegistry->shader(enName("shader/water")));
    // The other half of the rule checked on the shader model 2 device: the ripple texture exists
    // only together with the water's program.
    EXPECT_EQ(water->rippleTexture(), nullptr);

    // A sprite drawn this way keeps its stored corners: no program is bound for it.
    sfTest::EffectModel* m = addModel("test\\sprite");
    m->addMesh("shader/sprite", sfTest::groundQuad(-1, 4, 1, 6, 0));
    m->fitBox();
    enEgg* e = sfTest::modelEgg("Sprite", "test\\sprite", 0, 0, 0);
    // Switched on before the frame, because the vertex bytes are read back after it.
    log().keepVertices = true;
    frame({e});
    // An ASSERT rather than an EXPECT, since the next lines read element 0.
    ASSERT_EQ(log().vertices.size(), 1u);
    float first[3];
    // The recorded vertices are raw bytes, and a vertex starts with its position, so the first
    // three floats are x, y and z. The quad's first corner was given as x = -1 and z = 4, and both
    // must arrive unchanged.
    std::memcpy(first, log().vertices[0].data(), sizeof first);
    EXPECT_EQ(first[0], -1.0f);
    EXPECT_EQ(first[2], 4.0f);
    // "VS 0" is the line for no vertex program. Every vertex program line in the log has to be
    // that one; a frame that logs none passes as well.
    for (const std::string& l : log().matching("VS ")) EXPECT_EQ(l, "VS 0");
}

TEST_F(enEffectShadersNoProgramsTest, SoftwareTransformationGivesTheSpritesAndColourPaintTheirPrograms) {
    // The option goes in before the video mode is set, and the programs are looked at after that.
    // The same device without these two lines gives the sprites no program.
    enBroker::instance().setBool(enName("DirectX/Options/AllowSoftwareTL"), true);
    ASSERT_TRUE(rs().setVideoMode());
    // With software transformation the colour paint gets its vertex program but no pixel program,
    // whereas "shader/dynenvmap" gets neither and stays on its fixed-function path.
    const ProgramCase cases[] = {
        {"shader/sprite", true, false}, {"shader/spritey", true, false}, {"shader/color", true, false}, {"shader/dynenvmap", false, false},
    };
    expectPrograms(*rs().shaderRegistry, cases, sizeof cases / sizeof cases[0], "software transformation");
}

TEST_F(enEffectShadersTest, ParticleModesSetTheirBlendFactorsAndModeZeroKeepsThePreviousOnes) {
    // What one particle mode leaves on the device. Mode 1 is the only one here that writes depth
    // and does not blend; the others blend without writing depth, and the unknown mode 7 behaves
    // like 0.
    struct Case {
        int32_t mode;
        uint32_t zwrite, blend, src, dest;
    };
    const Case cases[] = {
        {1, 1, 0, GFX_BLEND_DESTCOLOR, GFX_BLEND_SRCCOLOR},  // solid: the factors are left as they were
        {2, 0, 1, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA},
        {3, 0, 1, GFX_BLEND_ONE, GFX_BLEND_ONE},
        {4, 0, 1, GFX_BLEND_ONE, GFX_BLEND_INVSRCCOLOR},
        {5, 0, 1, GFX_BLEND_ZERO, GFX_BLEND_INVSRCCOLOR},
        {0, 0, 1, GFX_BLEND_DESTCOLOR, GFX_BLEND_SRCCOLOR},  // blending on, factors kept
        {7, 0, 1, GFX_BLEND_DESTCOLOR, GFX_BLEND_SRCCOLOR},
    };
    for (const Case& c : cases) {
        // Both factors start each turn at a pair that no mode sets itself, so a kept factor can be
        // told from a written one. Without this reset the mode 0 row would find the ZERO and
        // INVSRCCOLOR left by mode 5.
        state().renderStates().set(GFX_RS_SRCBLEND, GFX_BLEND_DESTCOLOR);
        state().renderStates().set(GFX_RS_DESTBLEND, GFX_BLEND_SRCCOLOR);
        // The particle mode travels in the context's variant.
        enPassContext ctx = context(0, c.mode);
        pass("shader/particle")->applyStates(ctx);
        EXPECT_EQ(renderState(GFX_RS_ZWRITEENABLE), c.zwrite) << c.mode;
        EXPECT_EQ(renderState(GFX_RS_ALPHABLENDENABLE), c.blend) << c.mode;
        EXPECT_EQ(renderState(GFX_RS_SRCBLEND), c.src) << c.mode;
        EXPECT_EQ(renderState(GFX_RS_DESTBLEND), c.dest) << c.mode;
        EXPECT_EQ(samplerState(0, GFX_SAMP_ADDRESSU), uint32_t(GFX_TADDRESS_CLAMP)) << c.mode;
    }
}

TEST_F(enEffectShadersTest, ShadowsDarkenByTheFactorWhileDecalsBlendTheirOwnAlpha) {
    // The variant picks the kind of shadow. The factor flag says whether the pass writes the
    // shadow's own texture factor or leaves the device's value alone.
    struct Case {
        int32_t variant;
        uint32_t src, alphaArg2, mip;
        bool factor;
    };
    const Case cases[] = {
        {1, GFX_BLEND_ZERO, GFX_TA_TFACTOR, GFX_TEXF_POINT, true},  // "shader/shadow": frame x (1 - 0.31 x texture alpha)
        {3, GFX_BLEND_ZERO, GFX_TA_TFACTOR, GFX_TEXF_POINT, true},  // "shader/shadowinv"
        {0, GFX_BLEND_SRCALPHA, GFX_TA_DIFFUSE, GFX_TEXF_NONE, false},  // "shader/decal"
    };
    for (const Case& c : cases) {
        // Set to all ones before each row, so that the decal row can show it leaves the factor
        // alone. Otherwise it would read the value written by the shadow row before it.
        state().renderStates().set(GFX_RS_TEXTUREFACTOR, 0xFFFFFFFF);
        enPassContext ctx = context(0x100, c.variant);
        pass("shader/shadow")->applyStates(ctx);
        EXPECT_EQ(renderState(GFX_RS_SRCBLEND), c.src) << c.variant;
        EXPECT_EQ(renderState(GFX_RS_DESTBLEND), uint32_t(GFX_BLEND_INVSRCALPHA)) << c.variant;
        EXPECT_EQ(stageState(0, GFX_TSS_ALPHAARG2), c.alphaArg2) << c.variant;
        EXPECT_EQ(samplerState(0, GFX_SAMP_MIPFILTER), c.mip) << c.variant;
        EXPECT_EQ(renderState(GFX_RS_TEXTUREFACTOR), c.factor ? enShaderShadow::kShadowFactor : 0xFFFFFFFFu) << c.variant;
    }
    // The top byte of the colour is its alpha, which scales the shadow. Under a fully opaque
    // shadow texel the frame therefore keeps about 0.69 of its brightness. One step of a byte is
    // about 0.004, so the tolerance allows for rounding to the nearest step.
    EXPECT_NEAR(double(enShaderShadow::kShadowFactor >> 24) / 255.0, 0.31, 0.005);
    // Every shadow draw is pulled toward the camera and put back at its end.
    gfxMatrix p = gfxMatrix::identity();
    // With row vectors the z translation sits in row 3, column 2. Starting from 0.25, the pull of
    // 0.001 gives 0.249. endDraw has to undo it, or the next draw would start from an already
    // shifted projection.
    p.m[3][2] = 0.25f;
    state().transforms().set(GFX_TS_PROJECTION, p);
    enPassContext ctx = context(0x100, 1);
    pass("shader/shadow")->beginDraw(ctx);
    EXPECT_FLOAT_EQ(state().transforms().get(GFX_TS_PROJECTION).m[3][2], 0.249f);
    pass("shader/shadow")->endDraw(ctx);
    EXPECT_FLOAT_EQ(state().transforms().get(GFX_TS_PROJECTION).m[3][2], 0.25f);
}

// Lowers the constant limit so that a skeleton of six bones runs out of registers. After four
// bones only c38 and c39 are left, which is half a bone, and no upload may start there.
class enSkinConstantsTest : public EffectFixture {
protected:
    // 40 registers: bones 0 to 3 fit (c22 to c37); bone 4 would need c38 to c41.
    void adapt(gfxFakeAdapter& a) override { a.caps.maxVertexShaderConst = 40; }
};

TEST_F(enSkinConstantsTest, BonesAreBlendedByTheInterpolationAndStopAtTheLastRegister) {
    enModelInstance owner;
    owner.interpolation = 0.25f;
    owner.boneMatrices = std::make_unique<enBoneMatrixPairs>();
    // Each bone is a pair of matrices without rotation, moving in x from 0 to 4, 8, 12 and so on.
    // At an interpolation of 0.25 bone i lands on x = i + 1, so each bone has its own value and a
    // mix-up would show.
    for (int i = 0; i < 6; ++i) {
        enMatrix44 a = enMatrix44::identity(), b = enMatrix44::identity();
        a.m[3][0] = 0.0f;
        b.m[3][0] = 4.0f * float(i + 1);
        owner.boneMatrices->bones.emplace_back(a, b);
    }
    enPassContext ctx = context(0, 0);
    ctx.owner = &owner;
    // Cleared so that the searches below see only the uploads of this one draw.
    log().clear();
    pass("shader/base_skin")->beginDraw(ctx);
    // A log line names the first register and the number of registers. A bone takes four, so the
    // bones start at 22, 26, 30 and 34. find gives a negative result when no line matches.
    for (uint32_t reg : {22u, 26u, 30u, 34u}) EXPECT_GE(log().find("VSC " + std::to_string(reg) + " 4"), 0) << reg;
    EXPECT_LT(log().find("VSC 38 4"), 0) << "no bone past the registers";
    // Bone 1 blended a quarter of the way to x = 8; uploaded transposed, so x is register 26's w.
    EXPECT_FLOAT_EQ(device().vertexConstant(26)[3], 2.0f);
    const float* c0 = device().vertexConstant(0);
    EXPECT_FLOAT_EQ(c0[3], 1020.1f);
    EXPECT_FLOAT_EQ(c0[2], 0.5f);
    // The same number as the register where bone 0 starts.
    EXPECT_FLOAT_EQ(device().vertexConstant(21)[0], 22.0f);
    // The crowd pass writes the raw word 4 as its mip bias.
    enPassContext crowd = context(0, 0);
    pass("shader/crowd_skin")->applyStates(crowd);
    EXPECT_EQ(samplerState(0, GFX_SAMP_MIPMAPLODBIAS), 4u);
    EXPECT_EQ(samplerState(0, GFX_SAMP_MAGFILTER), uint32_t(GFX_TEXF_POINT));
}

TEST_F(enEffectShadersTest, TheNoiseDriftsByItsOwnTimer) {
    // The registry gives out const shaders, but the test has to set the timer, hence the
    // const_cast. The dynamic_cast beneath it gives null if the name belongs to another class.
    auto* noise = const_cast<enShaderNoise*>(dynamic_cast<const enShaderNoise*>(rs().shaderRegistry->shader(enName("shader/noise"))));
    ASSERT_NE(noise, nullptr);
    const gfxBaseTexture* bump = texel("misc\\bump\\bump3", 0xFF808080);
    noise->timer().setElapsed(300.0);  // 0.004 x 300 = 1.2
    enPassContext ctx = context(0, 0);
    noise->pass(0)->beginDraw(ctx);
    // Only the fraction of 1.2 reaches the register, so the drift stays between 0 and 1 however
    // long the timer runs.
    EXPECT_NEAR(device().vertexConstant(20)[3], 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(device().vertexConstant(20)[0], 0.007f);
    EXPECT_EQ(bound(2), bump);
    // The fraction is taken downwards: -0.25 lies 0.75 above -1, so negative input also gives a
    // result from 0 up to 1 instead of a negative one.
    EXPECT_FLOAT_EQ(enFraction(-0.25f), 0.75f);
}

/// The paint passes drawn by hand, with the textures of their names registered.
class enPaintTest : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function. Without this check
        // the textures would be registered on a fixture that is only half built.
        if (HasFatalFailure()) return;
        defaultReflection = texel("envmaps/defaultreflection");
        black = texel("envmaps/black", 0xFF000000);
        white = texel("envmaps/white");
        monza = texel("envmaps/carpaint/monza_red", 0xFFC00000);
    }
    // Runs one draw in the order the passes expect: states, per-draw work, then the clean-up.
    // endDraw is part of it so that a projection pulled for one draw does not carry over into the
    // next.
    void draw(const char* shader, enPassContext& c) {
        enShaderPass* p = pass(shader);
        p->applyStates(c);
        p->beginDraw(c);
        p->endDraw(c);
    }
    gfxBaseTexture *defaultReflection = nullptr, *black = nullptr, *white = nullptr, *monza = nullptr;
};

TEST_F(enPaintTest, ReflectionShadowAndAmbientFollowTheFrontEndTheTargetsAndTheMarks) {
    gfxBaseTexture* reflection = target("reflection0");
    gfxBaseTexture* shadow = target("shadow0");
    enModelInstance owner;
    // One combination of variant, front-end switch and shadow marks, with the textures expected on
    // stages 1 and 2 and the ambient term in pixel constant 0. The last row sets both marks and
    // still expects black: the front end takes precedence over them.
    struct Case {
        const char* what;
        int32_t variant;
        bool frontEnd;
        uint8_t marks[2];
        gfxBaseTexture** reflection;
        gfxBaseTexture** shadow;
        float ambient;
    };
    const Case cases[] = {
        {"carshiny (variant 4) halves the ambient term", 4, false, {0, 0}, &reflection, &black, 0.5f},
        {"mirror (variant 0) keeps it at 1", 0, false, {0, 0}, &reflection, &black, 1.0f},
        {"its own shadow is the one in shadow0", 4, false, {1, 0}, &reflection, &shadow, 0.5f},
        {"only on a flagged triangle: white", 4, false, {0, 1}, &reflection, &white, 0.5f},
        {"the front end reflects the default and takes no shadow", 4, true, {1, 1}, &defaultReflection, &black, 0.5f},
    };
    for (const Case& c : cases) {
        // Written for every row, so no row depends on the switch left by the one before.
        enBroker::instance().setBool(enName("Frontend/Running"), c.frontEnd);
        owner.bytes[0] = c.marks[0];  // the instance's two bytes are its shadow marks
        owner.bytes[1] = c.marks[1];
        enPassContext ctx = context(0, c.variant);
        ctx.owner = &owner;
        draw("shader/dynenvmap_nocolor", ctx);
        EXPECT_EQ(bound(1), *c.reflection) << c.what;
        EXPECT_EQ(bound(2), *c.shadow) << c.what;
        EXPECT_FLOAT_EQ(device().pixelConstant(0)[0], c.ambient) << c.what;
        EXPECT_FLOAT_EQ(device().pixelConstant(0)[3], 0.0f) << c.what;
    }
}

TEST_F(enPaintTest, APaintDrawWithoutARecordUsesTheRedPaintAndTheRecordsSetsOtherwise) {
    // Variant 5 is 0x4 plus 0x1, and the 0x1 bit asks for paint. With no record to name one, the
    // draw falls back to the red paint registered in SetUp.
    enPassContext none = context(0, 5);
    draw("shader/dynenvmap", none);
    EXPECT_EQ(bound(0), monza) << "variant bit 0x1 and no record";
    gfxBaseTexture* gold = texel("envmaps/carpaint/gold");
    gfxBaseTexture* blue = texel("envmaps/carpaint/blue");
    // Names both paint sets by path. The context gets only the record's address, so the record has
    // to outlive the two draws.
    enPaintParams record;
    record.paintSet1 = enResourceRef::fromPath("envmaps/carpaint/gold");
    record.paintSet2 = enResourceRef::fromPath("envmaps/carpaint/blue");
    enPassContext first = context(0, 5, &record);
    draw("shader/dynenvmap", first);
    EXPECT_EQ(bound(0), gold);
    // 7 is 5 with bit 0x2 added, and the record is the same, so the change from gold to blue comes
    // from that bit alone.
    enPassContext second = context(0, 7, &record);  // bit 0x2: the second set
    draw("shader/dynenvmap", second);
    EXPECT_EQ(bound(0), blue);
}

TEST_F(enPaintTest, TheDecalIsPulledTowardTheCameraInsideTheProgramsProjection) {
    gfxMatrix p = gfxMatrix::identity();
    p.m[3][2] = 0.5f;
    state().transforms().set(GFX_TS_PROJECTION, p);
    // With world and view at identity the product W x V x P is the projection itself, so the
    // register shows the pull directly: 0.5 - 0.001 = 0.499.
    state().transforms().set(GFX_TS_WORLD, gfxMatrix::identity());
    state().transforms().set(GFX_TS_VIEW, gfxMatrix::identity());
    // Once with the 0x100 flag, which asks for the pull, and once without it.
    for (const int32_t flags : {0x101, 0x1}) {
        enPassContext ctx = context(flags, 4);
        draw("shader/dynenvmap_nocolor_alpha", ctx);
        // c5 to c8 hold W x V x P transposed: its z translation is register 7's w.
        EXPECT_FLOAT_EQ(device().vertexConstant(7)[3], flags & 0x100 ? 0.499f : 0.5f) << flags;
        EXPECT_FLOAT_EQ(state().transforms().get(GFX_TS_PROJECTION).m[3][2], 0.5f) << "the device projection is left alone";
    }
    // The sun frame: with the sun travelling along (1, -1, 0) / sqrt 2 and no turn of the object.
    const float sun[3] = {0.70710678f, -0.70710678f, 0.0f};
    enBroker::instance().setVec3(enName("Lights/Solar/Direction"), sun);
    enPassContext ctx = context(0, 4);
    draw("shader/dynenvmap_nocolor", ctx);
    // The length that the two axes of the sun frame are scaled to.
    const float k = 4.0f / 11.0f;
    // Registers 32 and 33 hold directions at right angles to the sun. For c33, with s = 0.7071,
    // the product with the sun is s x (-s k) + (-s) x (-s k) = 0.
    EXPECT_NEAR(device().vertexConstant(32)[2], -k, 1e-6);
    EXPECT_NEAR(device().vertexConstant(33)[0], -0.70710678f * k, 1e-6);
    EXPECT_NEAR(device().vertexConstant(33)[1], -0.70710678f * k, 1e-6);
    // The sun's direction reversed, so it points from the object toward the light.
    EXPECT_NEAR(device().vertexConstant(13)[0], -0.70710678f, 1e-6);
    EXPECT_NEAR(device().vertexConstant(13)[1], 0.70710678f, 1e-6);
    EXPECT_FLOAT_EQ(device().vertexConstant(20)[2], 0.7f) << "the Fresnel scale";
}

class enPaintNoProgramsTest : public NoProgramsFixture {};

TEST_F(enPaintNoProgramsTest, WithoutAProgramEveryReflectionDrawIsPulledAndPutBack) {
    gfxMatrix p = gfxMatrix::identity();
    p.m[3][2] = 0.5f;
    state().transforms().set(GFX_TS_PROJECTION, p);
    enShaderPass* reflection = pass("shader/dynenvmap_nocolor");
    // The flags lack 0x100 on purpose. On the program path that would mean no pull, but here the
    // draw is pulled all the same.
    enPassContext ctx = context(0x1, 4);
    reflection->applyStates(ctx);
    // The alpha byte 0x20 is the weight that BLENDFACTORALPHA uses on stage 1: 32 / 255, so about
    // one eighth of its first argument and seven eighths of its second.
    EXPECT_EQ(renderState(GFX_RS_TEXTUREFACTOR), 0x20808080u);
    EXPECT_EQ(stageState(1, GFX_TSS_COLOROP), uint32_t(GFX_TOP_BLENDFACTORALPHA));
    EXPECT_EQ(stageState(0, GFX_TSS_TEXCOORDINDEX), uint32_t(GFX_TSS_TCI_CAMERASPACENORMAL));
    reflection->beginDraw(ctx);
    // Without a program the device's own projection transforms the vertices, so the pull has to go
    // there. That is why endDraw must put 0.5 back, while the program path only changes its
    // constants.
    EXPECT_FLOAT_EQ(state().transforms().get(GFX_TS_PROJECTION).m[3][2], 0.499f);
    reflection->endDraw(ctx);
    EXPECT_FLOAT_EQ(state().transforms().get(GFX_TS_PROJECTION).m[3][2], 0.5f);
}

TEST_F(enEffectShadersTest, ChromeMapsFollowTheVariantAndRubberTakesItsOwn) {
    struct Case {
        int32_t variant;
        const char* map;
    };
    // Each map has a bit of its own in the variant, and with none of them set the plain chrome map
    // is taken.
    const Case cases[] = {{2, "envmaps/anodisedmetal"}, {4, "envmaps/anodisedmetalblack"}, {8, "envmaps/anodisedmetalspecial"}, {0, "envmaps/chrome"}};
    for (const Case& c : cases) {
        gfxBaseTexture* t = texel(c.map);
        enPassContext ctx = context(0, c.variant);
        pass("shader/chrome")->beginDraw(ctx);
        EXPECT_EQ(bound(0), t) << c.variant;
    }
    gfxBaseTexture* rubber = texel("envmaps/rubber");
    // Stage 1 is emptied first, so the check after the plain draw shows that variant 0 binds
    // nothing there. Only variant 4 brings in the rubber map.
    state().textures().set(1, nullptr);
    enPassContext plain = context(0, 0);
    pass("shader/envmap")->beginDraw(plain);
    EXPECT_EQ(bound(1), nullptr);
    enPassContext rubbery = context(0, 4);
    pass("shader/envmap")->beginDraw(rubbery);
    EXPECT_EQ(bound(1), rubber);
    // Real chrome reflects the live image once it exists.
    gfxBaseTexture* fallback = texel("envmaps/defaultreflection");
    enPassContext chrome = context(0, 1);
    pass("shader/chromreal")->beginDraw(chrome);
    EXPECT_EQ(bound(0), fallback);
    // The target is created between two draws that share one context. The second draw has to find
    // it, so the texture must be looked up at each draw and not remembered from the first.
    gfxBaseTexture* live = target("reflection0");
    pass("shader/chromreal")->beginDraw(chrome);
    EXPECT_EQ(bound(0), live);
}

TEST_F(enEffectShadersTest, WaterBendsTheReflectionByTheRippleOverItsOwnTexture) {
    auto* water = const_cast<enShaderWater*>(dynamic_cast<const enShaderWater*>(rs().shaderRegistry->shader(enName("shader/water"))));
    gfxBaseTexture* surface = texel("test/water");
    gfxBaseTexture* reflection = target("reflectionwater");
    // The surface has to be on stage 0 before the pass runs: the pass puts the ripple there and
    // moves what it found to stage 2.
    state().textures().set(0, surface);
    water->timer().setElapsed(0.5);
    enPassContext ctx = context(0, 0);
    water->pass(0)->applyStates(ctx);
    water->pass(0)->beginDraw(ctx);
    EXPECT_EQ(bound(0), water->rippleTexture());
    EXPECT_EQ(bound(1), reflection);
    EXPECT_EQ(bound(2), surface) << "the water texture moves to stage 2";
    EXPECT_EQ(stageState(0, GFX_TSS_COLOROP), uint32_t(GFX_TOP_BUMPENVMAPLUMINANCE));
    // The timer stands on the scripted clock: the draw sees the time the test set.
    EXPECT_NEAR(asFloat(stageState(0, GFX_TSS_BUMPENVMAT00)), 0.02f * std::cos(1.5f), 1e-5);
    EXPECT_NEAR(asFloat(stageState(0, GFX_TSS_BUMPENVMAT01)), -0.02f * std::sin(1.5f), 1e-5);
    EXPECT_FLOAT_EQ(asFloat(stageState(0, GFX_TSS_BUMPENVLSCALE)), 0.8f);
    EXPECT_EQ(stageState(1, GFX_TSS_TEXCOORDINDEX), uint32_t(GFX_TSS_TCI_CAMERASPACEPOSITION));
    // Three coordinates are produced and the first two are divided by the third, which turns the
    // camera-space position into a projected lookup in the reflection.
    EXPECT_EQ(stageState(1, GFX_TSS_TEXTURETRANSFORMFLAGS), uint32_t(GFX_TTFF_COUNT3) | GFX_TTFF_PROJECTED);
    EXPECT_EQ(stageState(2, GFX_TSS_COLOROP), uint32_t(GFX_TOP_BLENDFACTORALPHA));
    EXPECT_EQ(renderState(GFX_RS_TEXTUREFACTOR), enShaderWater::kReflectionFactor);
}

TEST_F(enEffectShadersNoProgramsTest, WaterWithoutAProgramIsThePlainTextureWithAlphaFromTheFactor) {
    enPassContext ctx = context(0, 0);
    pass("shader/water")->applyStates(ctx);
    EXPECT_EQ(renderState(GFX_RS_ALPHABLENDENABLE), 0u);
    // The factor's alpha is 0, and the alpha stage below selects the factor, so the water writes
    // an alpha of 0 while blending is off.
    EXPECT_EQ(renderState(GFX_RS_TEXTUREFACTOR), 0x00FFFFFFu);
    EXPECT_EQ(stageState(0, GFX_TSS_ALPHAOP), uint32_t(GFX_TOP_SELECTARG1));
    EXPECT_EQ(stageState(0, GFX_TSS_ALPHAARG1), uint32_t(GFX_TA_TFACTOR));
    // A disabled stage ends the texture cascade, so no reflection is added over the plain texture.
    EXPECT_EQ(stageState(1, GFX_TSS_COLOROP), uint32_t(GFX_TOP_DISABLE));
    // "shader/watersimple" is the same class and behaves the same.
    enPassContext simple = context(0, 0);
    pass("shader/watersimple")->applyStates(simple);
    EXPECT_EQ(renderState(GFX_RS_TEXTUREFACTOR), 0x00FFFFFFu);
}

TEST(enRippleTexture, TheFirstTexelsAreTheRunningSumsOfTheFormula) {
    const std::vector<int8_t> t = enRippleTexels();
    // 256 x 256 texels of two signed bytes each, du before dv.
    ASSERT_EQ(t.size(), 256u * 256u * 2u);
    struct Case {
        int row, column, du, dv;
    };
    // The sums run on from texel to texel, and the first texel already holds a term instead of
    // zero. A wrong term early on would therefore shift the values after it.
    const Case goldens[] = {{0, 0, 8, 30}, {0, 1, -1, 56}, {0, 2, -22, 71}, {0, 5, -74, 42}, {1, 0, -52, -27}};
    for (const Case& g : goldens) {
        // Rows are stored one after another with two bytes per texel: column 5 of row 0 starts at
        // byte 10, and row 1 starts at byte 512.
        const size_t i = (size_t(g.row) * 256 + size_t(g.column)) * 2;
        EXPECT_EQ(t[i], g.du) << g.row << "," << g.column;
        EXPECT_EQ(t[i + 1], g.dv) << g.row << "," << g.column;
    }
}

TEST_F(enEffectShadersTest, RunningWaterSurfAndSkyConstantsFollowTheirClocks) {
    auto* running = const_cast<enShaderRunningWater*>(dynamic_cast<const enShaderRunningWater*>(rs().shaderRegistry->shader(enName("shader/runningwater"))));
    running->timer().setElapsed(5.0);  // 2.5 wraps to 0.5
    enPassContext ctx = context(0, 0);
    running->pass(0)->beginDraw(ctx);
    EXPECT_NEAR(device().vertexConstant(9)[1], 0.5f, 1e-5);
    auto* surf = const_cast<enShaderSurf*>(dynamic_cast<const enShaderSurf*>(rs().shaderRegistry->shader(enName("shader/surf"))));
    const double pi = 3.14159265358979;
    // The two surf weights trade places over the wave. At its top pixel constant 2 has 1 and
    // constant 1 has 0.05; at 3 pi it is the other way round. Neither drops to 0 at these ends.
    surf->timer().setElapsed(pi);  // sin(t / 2) = 1
    surf->pass(0)->beginDraw(ctx);
    EXPECT_NEAR(device().pixelConstant(2)[3], 1.0f, 1e-5);
    EXPECT_NEAR(device().pixelConstant(1)[3], 0.05f, 1e-5);
    EXPECT_NEAR(device().vertexConstant(10)[0], 0.0f, 1e-5);
    EXPECT_NEAR(device().vertexConstant(10)[1], 0.5f, 1e-5);
    EXPECT_NEAR(device().vertexConstant(10)[2], pi / 30.0, 1e-5);
    surf->timer().setElapsed(3.0 * pi);  // sin(t / 2) = -1
    surf->pass(0)->beginDraw(ctx);
    EXPECT_NEAR(device().pixelConstant(2)[3], 0.05f, 1e-5);
    EXPECT_NEAR(device().pixelConstant(1)[3], 1.0f, 1e-5);
    pass("shader/sky")->beginDraw(ctx);
    EXPECT_FLOAT_EQ(device().pixelConstant(0)[0], 1.0f) << "no glare and bloom yet";
}

TEST(enPickupTiming, PhasesPeriodsAndGlowTexturesAsTheFormulasSay) {
    enModelInstance a, b;
    a.furtherWord = 0x01020304;  // 1 ^ 2 ^ 3 ^ 4 = 4
    b.furtherWord = 0x0F0F0000;  // its bytes cancel: in phase with the timer
    EXPECT_EQ(enPickupPhase(&a), 4u);
    EXPECT_EQ(enPickupPhase(&b), 0u);
    EXPECT_EQ(enPickupPhase(nullptr), 0u);
    // A moment, a phase and a period, with whether the glow is lit then.
    struct Case {
        double t;
        uint32_t phase;
        double period;
        bool on;
    };
    // The rows fit a glow that lasts one second from 0.4 s into each period: 1.39 is lit and 1.41
    // is dark. A phase of 51 turns 1.3 into 3.3, just before the next glow at 3.4, and turns 2.0
    // into 4.0, which is inside it.
    const Case cases[] = {
        {0.5, 0, 4.0, true},    {1.39, 0, 4.0, true},   {1.41, 0, 4.0, false}, {4.5, 0, 4.0, true},
        {3.5, 0, 3.0, true},    {4.5, 0, 3.0, false},   {0.0, 0, 3.0, true},   // before the first period: the remainder is negative
        {1.3, 51, 3.0, false},  // a phase of 51 moves the glow on by 2 s
        {2.0, 51, 3.0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(enPickupGlowOn(c.t, c.phase, c.period), c.on) << c.t << " phase " << c.phase;
    // Two owners of different phase: one glows while the other does not.
    EXPECT_TRUE(enPickupGlowOn(1.3, enPickupPhase(&b), 3.0));
    // At the same rate the phase of 4 adds about 0.16 s, so 1.3 counts as 1.46 and is past the end
    // of the glow at 1.4. The owner with phase 0 is still inside it.
    EXPECT_FALSE(enPickupGlowOn(1.3, enPickupPhase(&a), 3.0));
    struct Index {
        double t;
        int32_t k;
    };
    // The index moves on every 3 s through four textures and is back at 0 by 12.6. Times far
    // outside the range must give 0 too: converting 1e300 straight to an int32_t would be
    // undefined, so the value has to be bounded first.
    const Index indices[] = {{0.0, 0}, {3.6, 1}, {6.6, 2}, {9.6, 3}, {12.6, 0}, {-100.0, 0}, {1e300, 0}};
    for (const Index& i : indices) EXPECT_EQ(enBonusGlowIndex(i.t, 0), i.k) << i.t;
}

TEST_F(enEffectShadersTest, TheUfoJitterComesFromTheRenderersOwnGeneratorAndTheGlowFromTheTable) {
    enRandom& simulation = enRandom::instance();
    simulation.seed();
    // Kept to compare after the draw. A draw that took numbers from the simulation's generator
    // would make its results depend on what is on screen.
    const int32_t before = simulation.state;
    auto* ufo = const_cast<enShaderUfo*>(dynamic_cast<const enShaderUfo*>(rs().shaderRegistry->shader(enName("shader/ufo"))));
    // A second generator left as constructed. The comparison needs it to start from the same seed
    // that reseed gives the shader's own generator, so that both yield the same first number.
    enDrawRandom expected;
    ufo->random().reseed(12345);
    ufo->timer().setElapsed(0.25);
    enPassContext ctx = context(0, 0);
    ufo->pass(0)->beginDraw(ctx);
    EXPECT_FLOAT_EQ(device().vertexConstant(1)[0], float(expected.next()) / 256.0f);
    EXPECT_NEAR(device().vertexConstant(1)[1], 0.75f, 1e-4);
    EXPECT_EQ(simulation.state, before) << "drawing never moves the simulation's generator";
    gfxBaseTexture* glow = texel("bonus/lighting500");
    enModelInstance owner;
    ctx.owner = &owner;
    ufo->pass(1)->beginDraw(ctx);
    EXPECT_EQ(bound(0), glow);
    EXPECT_FLOAT_EQ(device().pixelConstant(2)[0], 1.0f) << "before the first period the remainder is negative: it glows";
}

}  // namespace
