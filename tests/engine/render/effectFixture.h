// A render system on the recording back-end whose adapter the test chooses before it starts (with
// or without vertex programs), or on OpenGL off screen, with the test stand-ins installed, and
// helpers to draw frames of entities, bind textures by name, run one pass of a registered shader
// by hand and read pictures back.
#pragma once
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enView.h"
#include "engine/render/enOffscreenPasses.h"
#include "engine/render/enPassContext.h"
#include "engine/render/enRenderLayerList.h"
#include "engine/render/enRenderer.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/render/enTransformStack.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShaderType.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/effectScene.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/renderScene.h"
#include "tests/support/screenPoint.h"
#include "tests/support/keptPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class EffectFixture : public ::testing::Test {
protected:
    /// The adapter of the next start: by default the test adapter (shader model 2, hardware transform).
    virtual void adapt(gfxFakeAdapter& adapter) { (void)adapter; }
    /// Draw with OpenGL off screen instead (the test is skipped where no context can be made).
    virtual bool openGl() const { return false; }

    void SetUp() override {
        if (openGl()) {
            std::string why;
            if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        }
        // The shaders' timers read the platform clock: the scripted one stands still, so a time a
        // test sets is the time the draw sees.
        wsPlatform::install(&clock);
        enBroker::instance().clear();
        enEggManager::instance().clear();
        enRenderLayerList::instance().clear();
        s_adapter = testAdapter();
        adapt(s_adapter);
        if (openGl()) {
            gfxSetSystemFactory([]() -> gfxSystem* { return new gfxGlSystem(); });
        } else {
            gfxSetSystemFactory([]() -> gfxSystem* {
                s_system = new gfxRecordingSystem({s_adapter});
                return s_system;
            });
        }
        enRendererInstall();
        resources = std::make_unique<sfTest::TestResources>();
        testing::internal::CaptureStdout();
        enRenderSystem& rs = enRenderSystem::instance();
        rs.displayModes->setFullscreen(false);
        rs.displayModes->setResolution(640, 480, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        const bool started = rs.startDevice(WS_NO_WINDOW);
        startOutput = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started) << startOutput;
        if (s_system) log().clear();
    }
    void TearDown() override {
        if (IsSkipped()) {
            wsPlatform::install(nullptr);
            return;
        }
        if (resources) resources->releaseDeviceObjects();
        enEggManager::instance().clear();
        enRenderLayerList::instance().clear();
        enRenderSystem::destroy();
        resources.reset();
        gfxSetSystemFactory(nullptr);
        s_system = nullptr;
        enBroker::instance().clear();
        wsPlatform::install(nullptr);
    }

    enRenderSystem& rs() { return enRenderSystem::instance(); }
    enSceneRenderer& renderer() { return *rs().sceneRenderer; }
    enDeviceState& state() { return *rs().deviceState; }
    gfxRecordLog& log() { return *s_system->log(); }
    gfxNullDevice& device() { return *static_cast<gfxNullDevice*>(rs().device()); }

    /// The main view: at the origin looking along +z (minus row 2), 640 by 480.
    enView& mainView() {
        enView& v = enViewSet::instance().view(0);
        if (!m_viewReady) v.reset();
        m_viewReady = true;
        v.setViewport(0, 0, 640, 480);
        return v;
    }
    /// One frame of one view drawing the entities in order.
    void frame(const std::vector<enEgg*>& eggs, float interpolation = 1.0f) {
        enView& v = mainView();
        renderer().setCamera(&v);
        renderer().beginFrame(interpolation);
        renderer().setCamera(&v);
        renderer().beginView();
        renderer().applyViewport();
        for (enEgg* e : eggs) renderer().drawEntity(e, true);
        renderer().endView();
        renderer().endFrame();
    }
    /// A model of the stand-ins under a resource path (owned by the stand-ins).
    sfTest::EffectModel* addModel(const char* path) {
        auto* m = new sfTest::EffectModel();
        resources->addModel(path, m);
        return m;
    }
    /// A 1 by 1 texture of that texel under the path, loaded on the device.
    gfxBaseTexture* texel(const char* path, uint32_t colour = 0xFFFFFFFF) {
        sfTest::TexelTexture* t = resources->textures.add(path, 1, 1, {colour});
        return t->drawTexture();
    }
    /// The device texture bound on a stage, as the caches hold it.
    gfxBaseTexture* bound(uint32_t stage) { return state().textures().get(stage); }
    /// Makes an off-screen target of the passes under the name.
    gfxBaseTexture* target(const char* name, int32_t size = 16) {
        return renderer().offscreenPasses().targets().colour(enResourceRef::fromPath(name), size, true);
    }
    enShaderPass* pass(const char* shader, size_t index = 0) {
        const enShaderType* t = rs().shaderRegistry->shader(enName(shader));
        return t ? t->pass(index) : nullptr;
    }
    /// A context on the device state with the row's flags and variant.
    enPassContext context(int32_t flags, int32_t variant, enShaderParams* parameters = nullptr) {
        enPassContext c;
        c.state = &state();
        c.flags = flags;
        c.variant = variant;
        c.parameters = parameters;
        return c;
    }
    uint32_t renderState(uint32_t s) { return state().renderStates().cached(s); }
    uint32_t stageState(uint32_t stage, uint32_t type) { return state().stageStates().cached(stage * enTextureStageCache::kTypes + type); }
    uint32_t samplerState(uint32_t sampler, uint32_t type) { return state().samplers().cached(sampler * enSamplerStateCache::kTypes + type); }

    /// The back buffer as 0x00RRGGBB, rows top first, kept as test-output/<picture> for a person to see.
    std::vector<uint32_t> pixels(const char* picture) {
        return sfTest::backBufferPicture(picture);
    }
    /// Where a world point lands on the back buffer through set 0 (as the last frame left it).
    bool screenOf(const enVector3& p, int& x, int& y) { return sfTest::screenOf(p, x, y); }
    uint32_t pixelAt(const std::vector<uint32_t>& px, const enVector3& p) {
        int x = 0, y = 0;
        EXPECT_TRUE(screenOf(p, x, y)) << p.x << " " << p.y << " " << p.z;
        return x >= 0 && x < 640 && y >= 0 && y < 480 ? px[size_t(y) * 640 + size_t(x)] : 0;
    }
    static bool near(uint32_t a, uint32_t b, int tolerance) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
        return true;
    }
    /// The main view at `eye` with the given axes (rows: side, up, back; it looks along minus back).
    void placeView(const enVector3& side, const enVector3& up, const enVector3& back, const enVector3& eye) {
        enView& v = mainView();
        v.transform = enMatrix44::identity();
        const enVector3 rows[4] = {side, up, back, eye};
        for (int r = 0; r < 4; ++r) v.transform.m[r][0] = rows[r].x, v.transform.m[r][1] = rows[r].y, v.transform.m[r][2] = rows[r].z;
        v.storePrevious();
    }

    static inline gfxFakeAdapter s_adapter;
    static inline gfxRecordingSystem* s_system = nullptr;
    wsScriptedPlatform clock;
    std::unique_ptr<sfTest::TestResources> resources;
    std::string startOutput;

private:
    bool m_viewReady = false;  // the shared view is reset once per test, then kept as the test sets it
};

/// The same on an adapter that runs no vertex programs (and so, by the device framework's rule,
/// no pixel programs either).
class NoProgramsFixture : public EffectFixture {
protected:
    void adapt(gfxFakeAdapter& a) override {
        a.caps.vertexShaderVersion = 0;
        a.caps.pixelShaderVersion = 0;
    }
};
