// The demo scene from data/ drawn off screen with OpenGL through the display window's frame: the
// Crate as a textured box under its model name, the Sign as a screen image from a test image
// bank, and the background; then split into two views with the strip between them left clear.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/wsDisplayWindow.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enView.h"
#include "engine/render/enPostEffects.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderType.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/imageBankBuilder.h"
#include "tests/support/renderScene.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"
#include "tests/support/screenPoint.h"

namespace {

gfxSystem* makeGl() { return new gfxGlSystem(); }

// Face colours of the crate (+x, -x, +y, -y, +z, -z) and its texture: two greys, so a face shows
// its colour at full or three-quarter strength.
const uint32_t kFaces[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
// The sign's 4 by 2 texels, each magnified to a 32-pixel block.
const uint32_t kSign[8] = {0xFFFF8000, 0xFF0080FF, 0xFF80FF00, 0xFFFFFFFF, 0xFF404040, 0xFF8000FF, 0xFF00FF80, 0xFFFF0080};

class DemoPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        resources = std::make_unique<sfTest::TestResources>();
        resources->textures.add("demo\\crate_tex", 2, 1, {0xFFFFFFFF, 0xFFC0C0C0});
        resources->addModel("demo\\crate", new sfTest::BoxModel(0.5f, 0.5f, 0.5f, "shader/default", "demo\\crate_tex", kFaces));
        resources->textures.add("frontend\\backgrounds\\loading_tex", 4, 2, std::vector<uint32_t>(kSign, kSign + 8));
        resources->addBank("frontend\\backgrounds\\loading", signBank("frontend\\backgrounds\\loading_tex"));
        rig.device = makeGl;
        rig.models = false;
        rig.ready = [] { return sfSceneRig::entity("Crate") != nullptr; };
        testing::internal::CaptureStdout();
        const bool loaded = rig.load();
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << output;
        // The crate's place comes from physics; stand in for it with the scene's own placement.
        enMatrix44 place = enMatrix44::identity();
        place.m[3][0] = 4.0f, place.m[3][1] = 0.5f, place.m[3][2] = -12.0f;
        enBroker::instance().setMatrix(enName("Physics/Crate/Transform"), &place.m[0][0]);
        tick();
        tick();
    }
    void TearDown() override {
        if (resources) resources->releaseDeviceObjects();
        rig.unload();
        resources.reset();
        enViewSet::instance().activeViews = 1;
    }
    void tick() { rig.tick(); }
    /// One image of 128 by 64 for glyph 0, drawn upward from the pen at the screen's bottom left.
    static enImageBank* signBank(const char* texture) {
        return sfTest::glyphBank({{0, sfTest::texturedPart(texture, 0, -64, 128, 0)}});
    }
    /// The back buffer after one frame, as 0x00RRGGBB, and kept as a PNG.
    std::vector<uint32_t> drawFrame(const char* picture) { return sfTest::drawnPicture(picture); }
    static bool near(uint32_t a, uint32_t b, int tolerance) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
        return true;
    }
    static uint32_t scaled(uint32_t c, float k) {
        uint32_t out = 0;
        for (int shift : {0, 8, 16}) out |= uint32_t(std::lround(float((c >> shift) & 0xFF) * k)) << shift;
        return out;
    }

    std::unique_ptr<sfTest::TestResources> resources;
    sfSceneRig rig{"demo"};
    std::string output;
};

TEST_F(DemoPicture, TheCrateTheSignAndTheBackground) {
    const std::vector<uint32_t> px = drawFrame("demoScene.png");
    enEgg* crate = enEggManager::instance().findByName(enName("Crate"));
    ASSERT_TRUE(crate);
    const enVector3 c = crate->part3d()->transform.row(3);
    const enVector3 eye = enViewSet::instance().view(0).transform.row(3);
    // Each face whose outside the camera sees: its centre shows the face colour times the
    // texture at the middle of its u range (the two texels blended half and half).
    struct Face {
        enVector3 normal;
        int index;
    };
    const Face faces[6] = {{{1, 0, 0}, 0}, {{-1, 0, 0}, 1}, {{0, 1, 0}, 2}, {{0, -1, 0}, 3}, {{0, 0, 1}, 4}, {{0, 0, -1}, 5}};
    int probed = 0;
    for (const Face& f : faces) {
        const enVector3 centre = c + f.normal * 0.5f;
        if (enVector3::dot(f.normal, eye - centre) <= 0.0f) continue;
        // A quarter in from the centre toward the face's first corner stays inside the face in any view.
        int x = 0, y = 0;
        ASSERT_TRUE(sfTest::screenOf(centre, x, y)) << f.index;
        const uint32_t expected = scaled(kFaces[f.index] & 0xFFFFFF, (1.0f + 0.75f) / 2.0f);
        EXPECT_TRUE(near(px[size_t(y) * 640 + size_t(x)], expected, 24))
            << "face " << f.index << " at " << x << ", " << y << std::hex << ": " << px[size_t(y) * 640 + size_t(x)] << " for " << expected;
        ++probed;
    }
    EXPECT_GE(probed, 2) << "the camera sees at least two faces of the crate";
    // The sign's texel blocks: 32 by 32 pixels from the bottom-left corner, top row first.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            const int x = col * 32 + 16, y = 480 - 64 + row * 32 + 16;
            EXPECT_TRUE(near(px[size_t(y) * 640 + size_t(x)], kSign[row * 4 + col] & 0xFFFFFF, 8))
                << "sign texel " << col << ", " << row << std::hex << ": " << px[size_t(y) * 640 + size_t(x)];
        }
    // The background is the clear colour, black.
    for (const auto& [x, y] : {std::pair{5, 5}, {630, 10}, {600, 470}, {320, 20}}) EXPECT_EQ(px[size_t(y) * 640 + size_t(x)], 0u) << x << ", " << y;
}

TEST_F(DemoPicture, WithThePostEffectsTheCrateGlowsWhereTheMaskSelectsAndASupersampledFrameKeepsItsPlaces) {
    // Lit pixels in a band of rows through the crate, between two columns.
    const auto lit = [](const std::vector<uint32_t>& px, int x0, int x1) {
        int n = 0;
        for (int y = 200; y < 420; ++y)
            for (int x = x0; x < x1; ++x) n += px[size_t(y) * 640 + size_t(x)] != 0;
        return n;
    };
    const std::vector<uint32_t> plain = drawFrame("demoScenePlain.png");
    ASSERT_EQ(lit(plain, 160, 262) + lit(plain, 420, 520), 0) << "black beside the crate";
    enRenderSystem& rs = enRenderSystem::instance();
    // The crate in a glowing look (its glow strength in the frame's alpha), and a mask that selects
    // the left half of the screen only.
    auto* box = static_cast<sfTest::BoxModel*>(resources->models.byName.at(enResourceRef::fromPath("demo\\crate").id()));
    box->mesh.materialName = enName("shader/light_glow");
    resources->textures.add("postfx\\hdrmask", 2, 1, {0xFFFFFFFF, 0x00000000});
    rs.displayModes->options().postFX = true;
    rs.displayModes->options().textureDepth = 32;
    resources->releaseDeviceObjects();  // as the resource manager does at a device stop
    ASSERT_TRUE(rs.setVideoMode());
    ASSERT_TRUE(rs.postEffects && rs.postEffects->shaderPath());
    const std::vector<uint32_t> glowing = drawFrame("demoScenePostFx.png");
    EXPECT_GT(lit(glowing, 160, 262), 200) << "glare and bloom left of the crate, where the mask selects";
    EXPECT_EQ(lit(glowing, 420, 520), 0) << "none right of it, where the mask does not";
    for (const auto& [x, y] : {std::pair{5, 5}, {630, 10}, {320, 20}}) EXPECT_EQ(glowing[size_t(y) * 640 + size_t(x)], 0u) << x << ", " << y;

    // Supersampled by four, without the glow: drawn at 1280 by 960 and reduced to the same picture.
    box->mesh.materialName = enName("shader/default");
    rs.displayModes->options().postFX = false;
    ASSERT_TRUE(rs.displayModes->setMultisample({4, 0}));
    resources->releaseDeviceObjects();
    ASSERT_TRUE(rs.setVideoMode());
    ASSERT_TRUE(rs.postEffects && rs.postEffects->enabled());
    EXPECT_EQ(rs.postEffects->frameWidth(), 1280u);
    const std::vector<uint32_t> reduced = drawFrame("demoSceneSupersampled.png");
    const int before = lit(plain, 128, 640), after = lit(reduced, 128, 640);
    EXPECT_NEAR(after, before, before / 20) << "the crate covers as much of the screen";
    int differ = 0;
    for (size_t i = 0; i < plain.size(); ++i) differ += !near(plain[i], reduced[i], 24);
    EXPECT_LT(differ, 400) << "only the crate's edges differ, softened";
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            const int sx = col * 32 + 16, sy = 480 - 64 + row * 32 + 16;
            EXPECT_TRUE(near(reduced[size_t(sy) * 640 + size_t(sx)], kSign[row * 4 + col] & 0xFFFFFF, 8)) << "sign texel " << col << ", " << row;
        }
}

TEST_F(DemoPicture, TheSignCountsItsVisiblePixelsWhenAsked) {
    en2d* sign = enEggManager::instance().findByName(enName("Sign"))->part2d();
    ASSERT_TRUE(sign);
    sign->flags2d |= EN2D_OCCLUSION_QUERY;
    sign->visiblePixels = -1;
    wsDisplayWindow window;
    // The first frame issues the query; a later one reads the answer once it is ready, which on a
    // loaded machine can take many frames of the software rasteriser.
    for (int frame = 0; frame < 500 && sign->visiblePixels <= 0; ++frame) window.render(1.0f);
    EXPECT_EQ(sign->visiblePixels, 128 * 64);
    window.render(1.0f);
    window.render(1.0f);
    EXPECT_EQ(sign->visiblePixels, 128 * 64);
}

TEST_F(DemoPicture, TwoViewsLeaveTheStripBetweenThemClear) {
    enViewSet::instance().activeViews = 2;
    // View 1 shows what view 0 does, from its own half of the screen.
    enViewSet::instance().view(1) = enViewSet::instance().view(0);
    const std::vector<uint32_t> px = drawFrame("demoSceneTwoViews.png");
    int lit0 = 0, lit1 = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const uint32_t p = px[size_t(y) * 640 + size_t(x)];
            if (y == 238 || y == 239 || y >= 478) {
                EXPECT_EQ(p, 0u) << "strip pixel " << x << ", " << y;
            }
            // Right of the sign, only the crate is drawn.
            if (p && x >= 128 && y < 238) ++lit0;
            if (p && x >= 128 && y >= 240 && y < 478) ++lit1;
        }
    }
    EXPECT_GT(lit0, 100) << "the top view draws the crate";
    EXPECT_GT(lit1, 100) << "the bottom view draws it too, after the sign's screen states";
}

}  // namespace
