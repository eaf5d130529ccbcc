// Textures from data/ drawn off screen with OpenGL through the texture manager: the car paint,
// the tarmac, the checkerboard of a name without a file and the translucent window over white,
// at TextureDepth 32 and 16, and the same after the device is rebuilt. The pictures are kept.
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enTexture.h"
#include "engine/model/enTextureManager.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/pngWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the texture manager and render system against a real GL device by comparing pixels read
// back from the back buffer, and by the size and format of surfaces. SetUp installs a platform, a
// path manager and a GL system factory as globals, then starts a device; TearDown undoes this in
// an order that lets device objects go first. In the picture test, draw calls quad for each
// texture and returns the pixels, and probe checks fixed points in them. The positions in draw and
// probe belong together, so a quad that moves needs its probe points moved too.
gfxSystem* makeGl() { return new gfxGlSystem(); }

constexpr int kWidth = 640, kHeight = 480;

struct Vertex {
    // Positions are already in screen space. The field order must match the FVF set in draw,
    // XYZRHW and then one texture coordinate pair, and sizeof(Vertex) is the stride.
    float x, y, z, rhw;
    float u, v;
};

class enTexturePicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A skip leaves SetUp here and the test body does not run, but googletest still calls
        // TearDown, so textures can be null there.
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        wsPlatform::install(&platform);
        enBroker::instance().clear();
        paths = std::make_unique<enPathManager>(SF_SOURCE_DIR);
        enPathManager::setInstance(paths.get());
        // The factory has to be in place before startDevice runs, or the device would not come
        // from GL.
        gfxSetSystemFactory(makeGl);
        enRenderSystem& rs = enRenderSystem::instance();
        testing::internal::CaptureStdout();
        rs.displayModes->setFullscreen(false);
        rs.displayModes->setResolution(kWidth, kHeight, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        // The result is kept and the capture ended before the assertion: a fatal failure returns
        // at once and would leave stdout captured. The captured text then explains the failure.
        const bool started = rs.startDevice(WS_NO_WINDOW);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started) << out;
        textures = std::make_unique<enTextureManager>(&log);
    }
    void TearDown() override {
        // Device objects are released while the device still exists; the manager goes next and the
        // render system after it. The globals are cleared last, before the members they point to
        // are destroyed.
        if (textures) textures->releaseDeviceObjects();
        textures.reset();
        enRenderSystem::destroy();
        gfxSetSystemFactory(nullptr);
        enPathManager::setInstance(nullptr);
        enBroker::instance().clear();
        wsPlatform::install(nullptr);
    }

    // Draws one square of `side` pixels with its top-left corner at pixel x, y. The texture is
    // fetched on each call, so after a release this is what makes it anew.
    void quad(const char* name, float x, float y, float side) {
        gfxDevice* d = enRenderSystem::instance().device();
        enTexture* t = textures->getTexture(enResourceRef::fromPath(name));
        d->setTexture(0, t ? t->drawTexture() : nullptr);
        // Half a pixel up and left: every pixel centre samples the middle of its own texel.
        x -= 0.5f, y -= 0.5f;
        // Strip order is top-left, top-right, bottom-left, bottom-right. With side 64 at x 0 the
        // corners lie at -0.5 and 63.5, so pixel 0 samples u = 0.5 / 64, the middle of the first
        // of 64 texels.
        const Vertex v[4] = {{x, y, 0.5f, 1, 0, 0}, {x + side, y, 0.5f, 1, 1, 0}, {x, y + side, 0.5f, 1, 0, 1}, {x + side, y + side, 0.5f, 1, 1, 1}};
        EXPECT_EQ(d->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, v, sizeof(Vertex)), GFX_OK) << name;
        d->setTexture(0, nullptr);
    }

    /// Draws the four textures at their own sizes over white; the back buffer as 0x00RRGGBB, kept as a PNG.
    std::vector<uint32_t> draw(const char* picture) {
        gfxDevice* d = enRenderSystem::instance().device();
        d->beginScene();
        d->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
        d->setRenderState(GFX_RS_LIGHTING, 0);
        d->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
        // The quads sit side by side at one depth, so no depth test is needed.
        d->setRenderState(GFX_RS_ZENABLE, GFX_ZB_FALSE);
        // Result = source * alpha + target * (1 - alpha), the same sum that windowOverWhite
        // computes for the expected colour.
        d->setRenderState(GFX_RS_ALPHABLENDENABLE, 1);
        d->setRenderState(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
        d->setRenderState(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        // Stage 0 passes the texture's colour and alpha through unchanged, which is why Vertex
        // carries no colour; disabling stage 1 ends the chain.
        d->setTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
        d->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        d->setTextureStageState(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
        d->setTextureStageState(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
        d->setTextureStageState(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        // Point sampling keeps neighbouring texels from mixing, so a probed pixel is one texel's
        // colour.
        for (uint32_t s : {uint32_t(GFX_SAMP_MINFILTER), uint32_t(GFX_SAMP_MAGFILTER), uint32_t(GFX_SAMP_MIPFILTER)})
            d->setSamplerState(0, s, GFX_TEXF_POINT);
        d->setFVF(GFX_FVF_XYZRHW | GFX_FVF_TEX1);
        // The squares cover x 0 to 63, 64 to 191, 192 to 255 and 256 to 287, all from y 0.
        quad("vehicles\\samplecar\\paint", 0, 0, 64);
        quad("course\\sampletrack\\tarmac", 64, 0, 128);
        quad("course\\sampletrack\\nosuchtexture", 192, 0, 64);
        quad("vehicles\\samplecar\\window", 256, 0, 32);
        d->endScene();
        gfxSurface* back = nullptr;
        std::vector<uint32_t> px(size_t(kWidth) * kHeight);
        // Checks here are EXPECT because googletest's ASSERT macros need a function that returns
        // void.
        EXPECT_EQ(d->backBuffer(0, 0, &back), GFX_OK);
        gfxLockedRect lr;
        EXPECT_EQ(back->lockRect(lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
        // Copied row by row because the pitch is in bytes and may be larger than the 640 * 4 bytes
        // of visible pixels.
        for (int y = 0; y < kHeight; ++y) std::memcpy(&px[size_t(y) * kWidth], static_cast<uint8_t*>(lr.bits) + y * lr.pitch, kWidth * 4);
        const std::string dir = ::testing::UnitTest::GetInstance()->original_working_dir();
        // The PNG is written from the locked memory, so this must come before unlockRect.
        EXPECT_TRUE(writePng(dir + "/test-output/" + picture, lr.bits, kWidth, kHeight, uint32_t(lr.pitch)));
        back->unlockRect();
        back->release();
        // The top byte is dropped so that probe can compare plain 24-bit colours.
        for (uint32_t& p : px) p &= 0xFFFFFF;
        return px;
    }

    static int channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }
    // Compares the three low bytes one by one; a difference equal to the tolerance still passes.
    static bool near(uint32_t a, uint32_t b, int tolerance) {
        for (int shift : {0, 8, 16})
            if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance) return false;
        return true;
    }
    /// The window's top row (0x80607890) blended over white, its channels first cut to `bits`.
    static uint32_t windowOverWhite(int bits) {
        // Keeps the top `bits` bits and repeats them below, as a 4-bit channel widens to 8 bits:
        // 0x80 gives 8, then 0x88, and 0xF0 gives 0xFF, so full scale stays full. With 8 bits the
        // loop does not run and the value is unchanged.
        auto cut = [bits](int v) {
            const int top = v >> (8 - bits);
            int out = top << (8 - bits);
            for (int have = bits; have < 8; have += bits) out |= out >> have;
            return out & 0xFF;
        };
        const float a = float(cut(0x80)) / 255.0f;
        uint32_t out = 0;
        const int rgb[3] = {0x60, 0x78, 0x90};
        // With 4 bits alpha is 0x88 / 255 = 0.533 and red 0x60 becomes 0x66, so 102 * 0.533 + 255
        // * 0.467 gives 173; the whole colour is 0xADB6C9. With 8 bits it is 0xAFBBC7. Green
        // differs by 5 and the others by 2, so the tolerance of 3 in probe tells the depths apart
        // by green alone.
        for (int i = 0; i < 3; ++i) out |= uint32_t(std::lround(float(cut(rgb[i])) * a + 255.0f * (1.0f - a))) << (16 - 8 * i);
        return out;
    }

    void probe(const std::vector<uint32_t>& px, int depth) {
        auto at = [&](int x, int y) { return px[size_t(y) * kWidth + size_t(x)]; };
        // Paint: deep red, a white racing stripe at x 24 to 28.
        const uint32_t red = at(8, 20);
        EXPECT_GT(channel(red, 16), 0x90) << std::hex << red;
        EXPECT_LT(channel(red, 8), 0x40) << std::hex << red;
        EXPECT_TRUE(near(at(26, 20), 0xF2F2F0, 8)) << std::hex << at(26, 20);
        // Tarmac: a grey.
        const uint32_t grey = at(100, 60);
        EXPECT_LT(std::abs(channel(grey, 16) - channel(grey, 8)), 12) << std::hex << grey;
        EXPECT_GT(channel(grey, 8), 0x28) << std::hex << grey;
        EXPECT_LT(channel(grey, 8), 0xA8) << std::hex << grey;
        // The missing texture: squares of 8, the top-left black.
        EXPECT_TRUE(near(at(194, 2), 0x000000, 4)) << std::hex << at(194, 2);
        // The square starts at x 192, so x 202 is 10 pixels in, in the second column: green in the
        // first row, black again in the second row at y 10.
        EXPECT_TRUE(near(at(202, 2), 0x00FF00, 4)) << std::hex << at(202, 2);
        EXPECT_TRUE(near(at(202, 10), 0x000000, 4)) << std::hex << at(202, 10);
        // The window over white, its alpha and colours as the texture depth keeps them.
        EXPECT_TRUE(near(at(260, 0), windowOverWhite(depth == 16 ? 4 : 8), 3)) << depth << " " << std::hex << at(260, 0);
        // This point lies outside all four quads, so it must be exactly the clear colour.
        EXPECT_EQ(at(400, 200), 0xFFFFFFu);
    }

    wsScriptedPlatform platform;
    std::unique_ptr<enPathManager> paths;
    // The manager keeps the address passed in SetUp, so log is declared before textures and is
    // destroyed after it.
    enFile log;
    std::unique_ptr<enTextureManager> textures;
};

TEST_F(enTexturePicture, DataTexturesDrawAtBothDepthsAndAfterTheDeviceIsRebuilt) {
    enRenderSystem& rs = enRenderSystem::instance();
    rs.displayModes->options().textureDepth = 32;
    probe(draw("textures-32.png"), 32);

    // Rebuilt device: the textures are made again from the images they kept.
    textures->releaseDeviceObjects();
    ASSERT_TRUE(rs.setVideoMode());
    probe(draw("textures-32-rebuilt.png"), 32);
    // One load after two draws and a rebuild shows that the file was not read a second time.
    EXPECT_EQ(textures->loadCount(enResourceRef::fromPath("vehicles\\samplecar\\paint")), 1);

    // At TextureDepth 16 the window is made in A4R4G4B4.
    textures->releaseDeviceObjects();
    // The depth changes after the release, so the next draw makes the textures under the new
    // setting instead of reusing 32-bit ones.
    rs.displayModes->options().textureDepth = 16;
    probe(draw("textures-16.png"), 16);
    gfxSurfaceDesc d;
    textures->getTexture(enResourceRef::fromPath("vehicles\\samplecar\\window"))->deviceTexture()->levelDesc(0, d);
    EXPECT_EQ(d.format, uint32_t(GFX_FMT_A4R4G4B4));
}

}  // namespace

namespace {

// Takes each kind of render target through the same steps: add, refuse a duplicate, find as a
// surface, release, find again.
TEST_F(enTexturePicture, RenderTargetsAreMadeFoundAsSurfacesAndMadeAgainAfterARelease) {
    enRenderSystem::instance().displayModes->options().textureDepth = 32;
    struct Row {
        const char* name;
        int32_t kind;
        // A format of 0 means the row does not pin one, and the format check is skipped.
        uint32_t flags, format;
    };
    const Row rows[] = {
        {"_proxyFramebuffer_", enTextureDesc::kTexture, enTextureDesc::kRenderTarget | enTextureDesc::kHasAlpha, GFX_FMT_A8R8G8B8},
        {"plain_tex", enTextureDesc::kTexture, enTextureDesc::kRenderTarget, GFX_FMT_X8R8G8B8},
        {"_proxyFramebufferDS_", enTextureDesc::kRenderSurface, enTextureDesc::kRenderTarget | enTextureDesc::kDepthStencil, GFX_FMT_D24S8},
        {"deep_texDS", enTextureDesc::kRenderSurface, enTextureDesc::kDepthBuffer, 0},
    };
    for (const Row& r : rows) {
        const enResourceRef ref = enResourceRef::fromPath(r.name);
        enTextureDesc d;
        d.kind = r.kind;
        d.width = 160;
        d.height = 120;
        d.flags = r.flags;
        ASSERT_TRUE(textures->addTexture(ref, d)) << r.name;
        EXPECT_FALSE(textures->addTexture(ref, d)) << r.name << " is taken";
        gfxSurface* s = textures->renderSurface(ref);
        ASSERT_NE(s, nullptr) << r.name;
        EXPECT_EQ(s->desc().width, 160u) << r.name;
        EXPECT_EQ(s->desc().height, 120u) << r.name;
        if (r.format) {
            EXPECT_EQ(s->desc().format, r.format) << r.name;
        }
        // Both kinds answer renderSurface, but only a kTexture entry can also be fetched as a
        // texture.
        EXPECT_EQ(textures->heldTexture(ref) != nullptr, r.kind == enTextureDesc::kTexture) << r.name;
        textures->releaseDeviceObjects();
        // The description given to addTexture outlives the release, so the surface can be made
        // again without a second add.
        EXPECT_NE(textures->renderSurface(ref), nullptr) << r.name << " is made again on its next use";
    }
    // The two lookups that must answer null run before getTexture, so nothing that call may leave
    // behind can affect them.
    const enResourceRef missing = enResourceRef::fromPath("postfx\\nosuchmask");
    EXPECT_EQ(textures->renderSurface(missing), nullptr) << "asking never loads";
    EXPECT_EQ(textures->heldTexture(missing), nullptr) << "no fallback in place of a missing file";
    EXPECT_NE(textures->getTexture(missing), nullptr) << "while getTexture answers the checkerboard";
    textures->removeTexture(enResourceRef::fromPath("plain_tex"));
    EXPECT_FALSE(textures->contains(enResourceRef::fromPath("plain_tex")));
}

}  // namespace
