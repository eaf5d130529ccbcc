// A render system started on the recording back-end (640 by 480, windowed) with the renderer
// installed and the test stand-ins for models, banks and textures; the log starts empty.
#pragma once
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/render/enRenderer.h"
#include "engine/render/enSceneRenderer.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/renderScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Runs each test against a render system whose device calls are recorded instead of drawn. SetUp
// empties the broker and the entities, points the system factory at the recording back-end,
// installs the renderer and the test resources, then starts the device. TearDown undoes this in an
// order that matters: device objects go while the device still exists, and the factory is reset
// after the render system is destroyed. The accessors read the running system, so they need a
// SetUp that succeeded.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        enEggManager::instance().clear();
        // The lambda captures nothing, so the static s_system is its way to hand the new system to
        // log().
        gfxSetSystemFactory([]() -> gfxSystem* {
            s_system = new gfxRecordingSystem({testAdapter()});
            return s_system;
        });
        enRendererInstall();
        resources = std::make_unique<sfTest::TestResources>();
        testing::internal::CaptureStdout();
        enRenderSystem& rs = enRenderSystem::instance();
        rs.displayModes->setFullscreen(false);
        rs.displayModes->setResolution(640, 480, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        const bool started = rs.startDevice(WS_NO_WINDOW);
        startOutput = testing::internal::GetCapturedStdout();
        // A failed start ends SetUp here with the captured text as the message; gtest then skips
        // the test body but still runs TearDown.
        ASSERT_TRUE(started) << startOutput;
        // Drops the calls recorded during the start, so a test counts its own calls alone.
        log().clear();
    }
    void TearDown() override {
        if (resources) resources->releaseDeviceObjects();
        enEggManager::instance().clear();
        enRenderSystem::destroy();
        resources.reset();
        gfxSetSystemFactory(nullptr);
        s_system = nullptr;
        enBroker::instance().clear();
    }

    enRenderSystem& rs() { return enRenderSystem::instance(); }
    enSceneRenderer& renderer() { return *rs().sceneRenderer; }
    gfxRecordLog& log() { return *s_system->log(); }
    // The cast is unchecked: it relies on the recording back-end's device being a gfxNullDevice.
    gfxNullDevice& device() { return *static_cast<gfxNullDevice*>(rs().device()); }

    static inline gfxRecordingSystem* s_system = nullptr;
    std::unique_ptr<sfTest::TestResources> resources;
    std::string startOutput;
};
