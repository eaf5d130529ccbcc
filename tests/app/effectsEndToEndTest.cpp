// The effects end to end: the engine in-process on data/'s demo scene, drawn off screen with
// OpenGL through the display window. The test adds what the race start would (the car, the
// landscape, the two reflection layers and a shadow request on "Car0") as in-memory stand-ins,
// ticks, and looks at the steam of the scene's jet, the off-screen images and the car's shadow.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enView.h"
#include "engine/render/enOffscreenPasses.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/render/enParticleSystem.h"
#include "engine/render/enRenderLayerList.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/render/enShadowRequest.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/effectScene.h"
#include "tests/support/renderScene.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"
#include "tests/support/screenPoint.h"

namespace {

gfxSystem* makeGl() { return new gfxGlSystem(); }

class EffectsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        resources = std::make_unique<sfTest::TestResources>();
        resources->textures.add("particles\\steam", 1, 1, {0xFFFFFFFF});
        resources->textures.add("test\\track", 1, 1, {0xFFB0B0B0});
        resources->textures.add("test\\white", 1, 1, {0xFFFFFFFF});
        resources->textures.add("test\\red", 1, 1, {0xFFC00000});
        // The stand-ins of the race's models: a car with a shadow silhouette at choice 3 of "LOD",
        // and a landscape whose choice-2 shadow geometry is a blocker beside the car.
        car = new sfTest::EffectModel();
        car->addMesh("shader/carshiny", sfTest::boxTriangles(1.0f, 0.5f, 2.0f), "test\\red").switchName = enName("LOD");
        car->meshes[0]->switchChoice = 1;
        car->addMesh("shader/makeshadow", sfTest::boxTriangles(1.0f, 0.5f, 2.0f), "test\\white").switchName = enName("LOD");
        car->meshes[1]->switchChoice = 3;
        car->addSwitch("LOD", 3);
        car->fitBox();
        resources->addModel("test\\car", car);
        track = new sfTest::EffectModel();
        track->addMesh("shader/sign", sfTest::groundQuad(-40, -40, 40, 40, 0), "test\\track");
        sfTest::EffectMesh& blocker = track->addMesh("shader/makeshadow", sfTest::groundQuad(-3.5f, 3, -2.5f, 5, 2.5f), "test\\white");
        blocker.switchName = enName("rootswitch");
        blocker.switchChoice = 2;
        blocker.objectFlags = 0x20;
        track->addSwitch("rootswitch", 2);
        track->grid = sfTest::flatGrid(-40, -40, 2.0f, 40, 0.0f, [](int, int) { return false; });
        track->fitBox();
        resources->addModel("test\\track", track);

        rig.device = makeGl;
        rig.models = false;
        rig.ready = [] { return sfSceneRig::entity("SteamJet") != nullptr; };
        // The main loop's particle step after the engine's.
        rig.afterTick = [] {
            if (enParticleRenderer* p = enRenderSystem::instance().particles) p->tick();
        };
        testing::internal::CaptureStdout();
        const bool loaded = rig.load();
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << output;
    }
    void TearDown() override {
        if (IsSkipped()) return;
        enRenderLayerList::instance().clear();
        if (resources) resources->releaseDeviceObjects();
        rig.unload();
        resources.reset();
    }
    void tick() { rig.tick(); }
    /// What the race start would add: the car, the landscape, the two reflection layers and the
    /// car's shadow request.
    void addRace() {
        // The race lighting: the sun along (2, -1, 1) / sqrt 6.
        const float r = 1.0f / std::sqrt(6.0f);
        const float sun[3] = {2 * r, -r, r};
        enBroker::instance().setVec3(enName("Lights/Solar/Direction"), sun);
        // As the device start left it before the settings profiles replaced the broker's values.
        enBroker::instance().setInt(enName("ModelSpec"), 2);
        enEgg* carEgg = sfTest::modelEgg("Car0", "test\\car", -3, 0.5f, 4);
        carEgg->setDrawPriority(5);
        carEgg->part3d()->setShadow(enShadowRequest::create(enShadowRequest::kProjected, 0, carEgg, 5.0f));
        enEgg* land = sfTest::modelEgg("landscape", "test\\track", 0, 0, 0);
        land->setDrawPriority(4);
        land->part3d()->setShadow(enShadowRequest::create(0, 1, land, 5.0f));
        sfTest::addRaceRenderLayers("Car0");
        enEggManager::instance().update();
    }
    /// View 0 from (-3, 6, -6) toward the steam vents and the car, looking along +z and down.
    void aimCamera() {
        enView& v = enViewSet::instance().view(0);
        const float c = 0.8f, s = 0.6f;  // looking 37 degrees down
        const float rows[4][3] = {{-1, 0, 0}, {0, c, s}, {0, s, -c}, {-3, 6, -6}};
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 3; ++k) v.transform.m[r][k] = rows[r][k];
        v.storePrevious();
    }
    std::vector<uint32_t> drawFrame(const char* picture) {
        aimCamera();
        return sfTest::drawnPicture(picture);
    }
    static int brightness(uint32_t c) { return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF); }

    std::unique_ptr<sfTest::TestResources> resources;
    sfTest::EffectModel* car = nullptr;
    sfTest::EffectModel* track = nullptr;
    sfSceneRig rig{"demo"};
    std::string output;
};

TEST_F(EffectsEndToEnd, SteamAtTheJetTheOffscreenImagesAndTheCarsShadowOnTheTrack) {
    addRace();
    for (int i = 0; i < 30; ++i) tick();  // a second of steam
    const std::vector<uint32_t> px = drawFrame("effectsEndToEnd.png");
    EXPECT_TRUE(sfTest::offscreenTargetDrawn("reflection0")) << "the view toward the car";
    EXPECT_TRUE(sfTest::offscreenTargetDrawn("Car0_renderToTexture")) << "the car's own shadow image";
    EXPECT_TRUE(sfTest::offscreenTargetDrawn("shadow0")) << "the landscape's shadow geometry around the car";
    // The car's shadow: where the sun's default line through the car meets the ground, against
    // the ground a few units aside.
    int sx = 0, sy = 0, gx = 0, gy = 0;
    ASSERT_TRUE(sfTest::screenOf({-1, 0, 5}, sx, sy));
    ASSERT_TRUE(sfTest::screenOf({-8, 0, 10}, gx, gy));
    const uint32_t shadow = px[size_t(sy) * 640 + size_t(sx)], ground = px[size_t(gy) * 640 + size_t(gx)];
    EXPECT_LT(brightness(shadow), brightness(ground) * 3 / 4) << std::hex << shadow << " against " << ground << std::dec << " at " << sx << "," << sy
                                                             << " particles " << enRenderSystem::instance().particles->system().count();
    // The steam rises over the jet at (-3, 0, 8): that part of the picture changes when particles
    // are turned off.
    enBroker::instance().setBool(enName("DirectX/Particles/Enable"), false);
    const std::vector<uint32_t> without = drawFrame(nullptr);
    int jx = 0, jy = 0;
    ASSERT_TRUE(sfTest::screenOf({-3, 1.5f, 8}, jx, jy));
    int changed = 0;
    for (int y = jy - 20; y <= jy + 20; ++y)
        for (int x = jx - 20; x <= jx + 20; ++x)
            if (x >= 0 && x < 640 && y >= 0 && y < 480 && px[size_t(y) * 640 + size_t(x)] != without[size_t(y) * 640 + size_t(x)]) ++changed;
    EXPECT_GT(changed, 50) << "steam pixels about the jet; live particles " << enRenderSystem::instance().particles->system().count();
}

}  // namespace
