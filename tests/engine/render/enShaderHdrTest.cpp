// The glow and streak shaders on the recording back-end: their fixed states (the ghost adds, the
// others replace; the samplers each one sets) and their rows on a device with pixel programs of
// model 1.1 only.
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderRegistry.h"
#include "tests/engine/render/effectFixture.h"

namespace {

class enShaderHdrTest : public EffectFixture {};

TEST_F(enShaderHdrTest, TheGhostAddsAndTheOthersReplaceWithTheirSamplersClampedAndLinear) {
    struct Row {
        const char* shader;
        uint32_t blend, src, dest;
        uint32_t samplers;
    };
    // The last column is a count, not a mask: 2 means that samplers 0 and 1 must be clamped and
    // samplers 2 to 7 left alone. The blend factors are compared even in the rows whose blending
    // is off, so a pass has to set them either way.
    const Row rows[] = {
        {"shader/hdr_reduce", 0, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, 1},
        {"shader/hdr_reducethreshold", 0, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, 1},
        {"shader/hdr_reduceblend", 0, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, 2},
        {"shader/hdr_blend", 0, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, 2},
        {"shader/hdr_blur", 0, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, 8},
        {"shader/hdr_streak", 0, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, 8},
        {"shader/hdr_ghost1", 1, GFX_BLEND_ONE, GFX_BLEND_ONE, 2},
    };
    for (const Row& r : rows) {
        // All eight samplers start at wrap, so a clamp read back later must come from this pass
        // and not from the previous row. It also shows when a pass touches more samplers than its
        // row allows.
        for (uint32_t s = 0; s < 8; ++s) state().samplers().set(s, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
        // Depth testing starts switched on, so the false expected below can only come from
        // applyStates.
        state().renderStates().set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        enPassContext ctx = context(0, 0);
        enShaderPass* p = pass(r.shader);
        // This has to be an ASSERT, because the lines after it dereference the pass.
        ASSERT_NE(p, nullptr) << r.shader;
        EXPECT_TRUE(p->hasPixelProgram()) << r.shader;
        EXPECT_FALSE(p->hasVertexProgram()) << r.shader;
        p->applyStates(ctx);
        EXPECT_EQ(renderState(GFX_RS_ALPHABLENDENABLE), r.blend) << r.shader;
        EXPECT_EQ(renderState(GFX_RS_SRCBLEND), r.src) << r.shader;
        EXPECT_EQ(renderState(GFX_RS_DESTBLEND), r.dest) << r.shader;
        EXPECT_EQ(renderState(GFX_RS_ZENABLE), uint32_t(GFX_ZB_FALSE)) << r.shader;
        EXPECT_EQ(renderState(GFX_RS_ZWRITEENABLE), 0u) << r.shader;
        EXPECT_EQ(renderState(GFX_RS_COLORWRITEENABLE), 15u) << r.shader;
        for (uint32_t s = 0; s < 8; ++s) {
            const uint32_t expected = s < r.samplers ? GFX_TADDRESS_CLAMP : GFX_TADDRESS_WRAP;
            EXPECT_EQ(samplerState(s, GFX_SAMP_ADDRESSU), expected) << r.shader << " sampler " << s;
        }
        EXPECT_EQ(samplerState(0, GFX_SAMP_MIPFILTER), uint32_t(GFX_TEXF_NONE)) << r.shader;
    }
    // Cut out: the alpha test with blending on.
    enPassContext cut = context(EN_SHADER_CUTOUT, 0);
    pass("shader/hdr_blend")->applyStates(cut);
    EXPECT_EQ(renderState(GFX_RS_ALPHATESTENABLE), 1u);
    EXPECT_EQ(renderState(GFX_RS_ALPHAREF), 128u);
    EXPECT_EQ(renderState(GFX_RS_ALPHABLENDENABLE), 1u);
}

class enShaderHdrModelOneTest : public EffectFixture {
protected:
    // Only the reported pixel program version is lowered; the other caps of the fake adapter stay
    // as the fixture made them.
    void adapt(gfxFakeAdapter& a) override { a.caps.pixelShaderVersion = gfxPixelShaderVersion(1, 1); }
};

TEST_F(enShaderHdrModelOneTest, OnlyTheReduceRowValidatesTheOthersFallBackToUnknown) {
    const enShaderRegistry& r = *rs().shaderRegistry;
    // The unknown row is resolved first and serves as the yardstick for the loop. It must itself
    // resolve at model 1.1, or there would be nothing to fall back to.
    const enShaderInstance* unknown = r.resolve(enName("shader/unknown"), 4, enShaderRegistry::kAllSlots);
    ASSERT_NE(unknown, nullptr);
    const enShaderInstance* reduce = r.resolve(enName("shader/hdr_reduce"), 4, enShaderRegistry::kAllSlots);
    ASSERT_NE(reduce, nullptr);
    EXPECT_STREQ(reduce->shaderType()->name(), "shader/hdr_reduce");
    for (const char* name : {"shader/hdr_reducethreshold", "shader/hdr_reduceblend", "shader/hdr_blur", "shader/hdr_blend", "shader/hdr_streak",
                             "shader/hdr_ghost1"}) {
        const enShaderInstance* row = r.resolve(enName(name), 4, enShaderRegistry::kAllSlots);
        ASSERT_NE(row, nullptr) << name;
        // Comparing with the resolved fallback's type, not with a fixed name, keeps the check
        // right whichever shader the unknown row uses on this device.
        EXPECT_STREQ(row->shaderType()->name(), unknown->shaderType()->name()) << name;
    }
}

}  // namespace
