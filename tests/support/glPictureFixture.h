// The render system on off-screen OpenGL (640 by 480, windowed) with the renderer installed and the
// test stand-ins for models, banks and textures, for pictures of entities drawn by hand: skipped where
// no context can be made; frames of the given entities drawn through the scene renderer, read back and
// kept as PNGs.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enView.h"
#include "engine/render/enRenderer.h"
#include "engine/render/enSceneRenderer.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/keptPicture.h"
#include "tests/support/renderScene.h"

class GlPictureFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        enBroker::instance().clear();
        enEggManager::instance().clear();
        enEggManager::instance().setFrozen(false);
        resources = std::make_unique<sfTest::TestResources>();
        addResources(*resources);
        gfxSetSystemFactory([]() -> gfxSystem* { return new gfxGlSystem(); });
        enRendererInstall();
        enRenderSystem& rs = enRenderSystem::instance();
        testing::internal::CaptureStdout();
        rs.displayModes->setFullscreen(false);
        rs.displayModes->setResolution(640, 480, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        const bool started = rs.startDevice(WS_NO_WINDOW);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started) << out;
    }
    void TearDown() override {
        if (resources) resources->releaseDeviceObjects();
        enEggManager::instance().clear();
        enEggManager::instance().setFrozen(false);
        enRenderSystem::destroy();
        gfxSetSystemFactory(nullptr);
        resources.reset();
        enBroker::instance().clear();
    }
    /// The textures and banks the test draws with, added before the device starts.
    virtual void addResources(sfTest::TestResources& r) { (void)r; }

    /// One frame of the entities (the screen-space ones in view 0, the overlays after it), read back as
    /// 0x00RRGGBB and kept as test-output/<picture>.
    std::vector<uint32_t> drawFrame(const std::vector<enEgg*>& eggs, const char* picture) {
        enSceneRenderer& renderer = *enRenderSystem::instance().sceneRenderer;
        enView& v = enViewSet::instance().view(0);
        v.setViewport(0, 0, 640, 480);
        renderer.setCamera(&v);
        renderer.beginFrame(1.0f);
        renderer.beginView();
        renderer.applyViewport();
        for (enEgg* e : eggs) renderer.drawEntity(e, true);
        renderer.endView();
        renderer.endFrame();
        return sfTest::backBufferPicture(picture);
    }

    std::unique_ptr<sfTest::TestResources> resources;
};
