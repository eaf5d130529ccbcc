// The effects end to end: the engine in-process on data/'s demo scene, drawn off screen with
// OpenGL through the display window. The test adds what the race start would (the car, the
// landscape, the two reflection layers and a shadow request on "Car0") as in-memory stand-ins,
// ticks, and looks at the steam of the scene's jet, the off-screen images and the car's shadow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "app/wsDisplayWindow.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enView.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/physics/enPhysicsHooks.h"
#include "engine/render/enOffscreenPasses.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/render/enParticleSystem.h"
#include "engine/render/enRenderLayerList.h"
#include "engine/render/enRenderer.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enTransformStack.h"
#include "game/gaGameHooks.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/effectScene.h"
#include "tests/support/pngWriter.h"
#include "tests/support/renderScene.h"
#include "tests/support/tempFolder.h"

namespace {

gfxSystem* makeGl() { return new gfxGlSystem(); }

class EffectsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        wsPlatform::install(&platform);
        folder.write("data/pc/scenes/.keep", "");
        paths = std::make_unique<enPathManager>(SF_SOURCE_DIR);
        enPathManager::setInstance(paths.get());
        enGame::setFiles(&enDataFiles::instance());
        enGame::setHooks(&gaGameHooks::instance());
        enPhysicsHooks::install();  // as the program's entry does: the surface types of the profile
        gaGameHooks::instance().setStartTokens("-loadscene", "demo");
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

        gfxSetSystemFactory(makeGl);
        enRendererInstall();
        enRenderSystem& rs = enRenderSystem::instance();
        testing::internal::CaptureStdout();
        rs.displayModes->setFullscreen(false);
        rs.displayModes->setResolution(640, 480, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        started = rs.startDevice(WS_NO_WINDOW);
        enGame& game = enGame::instance();
        game.loadSettings();
        ASSERT_TRUE(game.init());
        game.start();
        for (int i = 0; i < 16 && !enEggManager::instance().findByName(enName("SteamJet")); ++i) tick();
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started) << output;
        ASSERT_EQ(enSceneManager::instance().currentScene, enName("demo")) << output;
    }
    void TearDown() override {
        if (IsSkipped()) return;
        enRenderLayerList::instance().clear();
        if (resources) resources->releaseDeviceObjects();
        gaGameHooks::instance().setStartTokens("", "");
        enGame::instance().reset();
        enEggManager::instance().update();
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
        q.deleteFinished();
        enRenderSystem::destroy();
        gfxSetSystemFactory(nullptr);
        resources.reset();
        enGame::setHooks(nullptr);
        enGame::setFiles(nullptr);
        enPathManager::setInstance(nullptr);
        wsPlatform::install(nullptr);
    }
    void tick() {
        enGame::instance().stepBegin();
        enGame::instance().stepUpdate();
        enGame::instance().stepEnd();
        enFileRequestQueue::instance().process();
        // The main loop's particle step after the engine's.
        if (enParticleRenderer* p = enRenderSystem::instance().particles) p->tick();
    }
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
        wsDisplayWindow window;
        window.render(1.0f);
        std::vector<uint32_t> px(640 * 480);
        gfxSurface* back = nullptr;
        EXPECT_EQ(enRenderSystem::instance().device()->backBuffer(0, 0, &back), GFX_OK);
        gfxLockedRect lr;
        EXPECT_EQ(back->lockRect(lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
        for (int y = 0; y < 480; ++y) std::memcpy(&px[size_t(y) * 640], static_cast<uint8_t*>(lr.bits) + y * lr.pitch, 640 * 4);
        if (picture) {
            const std::string dir = ::testing::UnitTest::GetInstance()->original_working_dir();
            EXPECT_TRUE(writePng(dir + "/test-output/" + picture, lr.bits, 640, 480, uint32_t(lr.pitch)));
        }
        back->unlockRect();
        back->release();
        for (uint32_t& p : px) p &= 0xFFFFFF;
        return px;
    }
    bool screenOf(const enVector3& p, int& x, int& y) {
        const enTransformSet& s = enRenderSystem::instance().transformStack->set(0);
        enMatrix44 vp;
        enMatrix44::multiply(s.viewMatrix, s.projection, vp);
        float c[4];
        for (int k = 0; k < 4; ++k) c[k] = p.x * vp.m[0][k] + p.y * vp.m[1][k] + p.z * vp.m[2][k] + vp.m[3][k];
        if (c[3] <= 0.0f) return false;
        x = int(std::floor((c[0] / c[3] + 1.0f) * 0.5f * 640.0f));
        y = int(std::floor((1.0f - c[1] / c[3]) * 0.5f * 480.0f));
        return x >= 0 && x < 640 && y >= 0 && y < 480;
    }
    static int brightness(uint32_t c) { return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF); }

    wsScriptedPlatform platform;
    sfTest::TempFolder folder;
    std::unique_ptr<enPathManager> paths;
    std::unique_ptr<sfTest::TestResources> resources;
    sfTest::EffectModel* car = nullptr;
    sfTest::EffectModel* track = nullptr;
    bool started = false;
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
    ASSERT_TRUE(screenOf({-1, 0, 5}, sx, sy));
    ASSERT_TRUE(screenOf({-8, 0, 10}, gx, gy));
    const uint32_t shadow = px[size_t(sy) * 640 + size_t(sx)], ground = px[size_t(gy) * 640 + size_t(gx)];
    EXPECT_LT(brightness(shadow), brightness(ground) * 3 / 4) << std::hex << shadow << " against " << ground << std::dec << " at " << sx << "," << sy
                                                             << " particles " << enRenderSystem::instance().particles->system().count();
    // The steam rises over the jet at (-3, 0, 8): that part of the picture changes when particles
    // are turned off.
    enBroker::instance().setBool(enName("DirectX/Particles/Enable"), false);
    const std::vector<uint32_t> without = drawFrame(nullptr);
    int jx = 0, jy = 0;
    ASSERT_TRUE(screenOf({-3, 1.5f, 8}, jx, jy));
    int changed = 0;
    for (int y = jy - 20; y <= jy + 20; ++y)
        for (int x = jx - 20; x <= jx + 20; ++x)
            if (x >= 0 && x < 640 && y >= 0 && y < 480 && px[size_t(y) * 640 + size_t(x)] != without[size_t(y) * 640 + size_t(x)]) ++changed;
    EXPECT_GT(changed, 50) << "steam pixels about the jet; live particles " << enRenderSystem::instance().particles->system().count();
}

}  // namespace
