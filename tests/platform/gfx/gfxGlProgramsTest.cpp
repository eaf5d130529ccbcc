// The OpenGL back-end's generated fixed-function programs: one per state key, linked once and
// found again by the key; what a key writes into the GLSL.
#include "platform/gfx/gfxTypes.h"
#include "platform/gfx/gl/gfxGlContext.h"
#include "platform/gfx/gl/gfxGlPrograms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(gfxGlProgramsTest, OneProgramPerStateKey) {
    std::string why;
    std::shared_ptr<gfxGlContext> context = gfxGlContext::createOffscreen(why);
    if (!context) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    gfxGlPrograms programs(context->gl());
    gfxGlVertexKey screen{true, 0}, world{false, 1};
    gfxGlPixelKey modulate{1, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, 0};
    gfxGlPixelKey tested = modulate;
    tested.alphaFunc = GFX_CMP_GREATER;
    gfxGlProgram* a = programs.program(0, 0, screen, 0, 0, modulate);
    ASSERT_TRUE(a->ok);
    EXPECT_EQ(programs.program(0, 0, screen, 0, 0, modulate), a);
    gfxGlProgram* b = programs.program(0, 0, screen, 0, 0, tested);
    gfxGlProgram* c = programs.program(0, 0, world, 0, 0, modulate);
    EXPECT_TRUE(b->ok && c->ok);
    EXPECT_NE(b, a);
    EXPECT_NE(c, a);
    EXPECT_EQ(programs.programCount(), 3u);
    EXPECT_GE(a->viewport, 0);  // screen positions need the viewport
    EXPECT_LT(a->wvp, 0);
    EXPECT_GE(c->wvp, 0);
    EXPECT_GE(b->alphaRef, 0);
}

TEST(gfxGlProgramsTest, WhatAKeyWrites) {
    struct Case {
        gfxGlPixelKey key;
        const char* contains;
    };
    const Case cases[] = {
        {{0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE, 0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE, 0, 0}, "c.rgb = (vec4(0.0, 0.0, 0.0, 1.0)).rgb;"},
        {{1, GFX_TOP_SELECTARG2, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, GFX_TOP_SELECTARG1, GFX_TA_TFACTOR, 0, 0}, "c.a = (gfxTextureFactor).a;"},
        {{1, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE | GFX_TA_COMPLEMENT, GFX_TOP_DISABLE, 0, 0, 0}, "(vec4(1.0) - vDiffuse)"},
        {{2, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE, 0}, "texture(s0, vTex0.xyz)"},
        {{1, GFX_TOP_DISABLE, 0, 0, 0, 0, 0, GFX_CMP_LESS}, "if (!(a < r)) discard;"},
    };
    for (const Case& c : cases) {
        const std::string glsl = gfxGlPrograms::pixelSource(c.key);
        EXPECT_NE(glsl.find(c.contains), std::string::npos) << c.contains << " in\n" << glsl;
    }
    EXPECT_NE(gfxGlPrograms::vertexSource({false, 3}).find("vTex0 = aTex3;"), std::string::npos);
    EXPECT_NE(gfxGlPrograms::vertexSource({false, 0}).find("gfxClip(gfxWorldViewProj"), std::string::npos);
    EXPECT_NE(gfxGlPrograms::vertexSource({true, 0}).find("aPosition.xy + 0.5"), std::string::npos);  // Direct3D pixel centres
}

}  // namespace
