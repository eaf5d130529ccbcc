// The post-effects chain drawn with OpenGL off screen: glow and glare where the mask selects and
// none where it does not, a supersampled frame reduced with linear filtering, and the glow and
// streak shaders' programs on the device.
#include "engine/render/enPostEffects.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderRegistry.h"
#include "tests/engine/render/effectFixture.h"

#include <string>

namespace {

class enPostEffectsPicturesTest : public EffectFixture {
protected:
    bool openGl() const override { return true; }
    enPostEffects& restart(bool postFX, enMultisample aa) {
        enDisplayModeList& modes = *rs().displayModes;
        modes.options().postFX = postFX;
        modes.options().textureDepth = 32;
        EXPECT_TRUE(modes.setMultisample(aa));
        testing::internal::CaptureStdout();
        const bool ok = rs().setVideoMode();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(ok) << out;
        return *rs().postEffects;
    }
    /// One frame whose view draws white squares (x, y, width, height as fractions of the frame).
    void frameOfSquares(enPostEffects& chain, const std::vector<std::array<float, 4>>& squares) {
        enView& v = mainView();
        renderer().setCamera(&v);
        renderer().beginFrame(1.0f);
        for (const auto& sq : squares) {
            enPostPass p;
            for (int i = 0; i < 4; ++i) p.rect[i] = sq[size_t(i)];
            chain.runPass(p);
        }
        renderer().endFrame();
    }
    static int brightest(uint32_t p) { return std::max({int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)}); }
};

TEST_F(enPostEffectsPicturesTest, TheMaskedSquareGlowsAndTheOtherDoesNot) {
    // The mask: its left half selects (white, opaque), its right half does not.
    resources->textures.add("postfx\\hdrmask", 2, 1, {0xFFFFFFFF, 0x00000000});
    enPostEffects& chain = restart(true, {0, 0});
    ASSERT_TRUE(chain.enabled());
    ASSERT_TRUE(chain.shaderPath());
    frameOfSquares(chain, {{0.15f, 0.4f, 0.1f, 0.2f}, {0.75f, 0.4f, 0.1f, 0.2f}});
    const std::vector<uint32_t> px = pixels("postfx_glow.png");
    const auto at = [&](int x, int y) { return px[size_t(y) * 640 + size_t(x)]; };
    EXPECT_EQ(at(128, 240), 0xFFFFFFu) << "the left square";
    EXPECT_EQ(at(512, 240), 0xFFFFFFu) << "the right square";
    // Around the left square the bloom and the diagonal glare light the black background.
    EXPECT_GT(brightest(at(90, 240)), 8) << "bloom beside the masked square";
    EXPECT_GT(brightest(at(88, 180)), 8) << "glare off its top-left corner";
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{470, 240}, {600, 240}, {470, 180}, {600, 300}})
        EXPECT_EQ(at(x, y), 0u) << "no glow around the unmasked square at " << x << ", " << y;
    EXPECT_EQ(at(320, 20), 0u) << "far from both";
}

TEST_F(enPostEffectsPicturesTest, SupersamplingByFourIsReducedWithLinearFiltering) {
    enPostEffects& chain = restart(false, {4, 0});
    ASSERT_TRUE(chain.enabled());
    ASSERT_EQ(chain.targetWidth(), 1280);
    // Target pixels 100 to 299 across: back-buffer pixel 50 averages target pixels 99 and 100.
    frameOfSquares(chain, {{100.0f / 1280.0f, 0.25f, 200.0f / 1280.0f, 0.5f}});
    const std::vector<uint32_t> px = pixels("postfx_supersampled.png");
    const auto at = [&](int x, int y) { return px[size_t(y) * 640 + size_t(x)]; };
    EXPECT_EQ(at(49, 240), 0u);
    EXPECT_TRUE(near(at(50, 240), 0x808080, 3)) << std::hex << at(50, 240);
    EXPECT_EQ(at(51, 240), 0xFFFFFFu);
    EXPECT_EQ(at(149, 240), 0xFFFFFFu);
    EXPECT_TRUE(near(at(150, 240), 0x808080, 3)) << std::hex << at(150, 240);
}

TEST_F(enPostEffectsPicturesTest, TheGlowShadersProgramsCompileOnTheDevice) {
    for (const char* name : {"shader/hdr_reduce", "shader/hdr_reducethreshold", "shader/hdr_reduceblend", "shader/hdr_blur", "shader/hdr_blend",
                             "shader/hdr_streak", "shader/hdr_ghost1"}) {
        const enShaderInstance* row = rs().shaderRegistry->resolve(enName(name), 4, enShaderRegistry::kAllSlots);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_STREQ(row->shaderType()->name(), name);
        enShaderPass* p = pass(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_NE(p->pixelShader(), nullptr) << name << " has its program on the device";
    }
}

}  // namespace
