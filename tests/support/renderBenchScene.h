// A render system on a chosen back-end with the renderer installed and test models, for the
// renderer's benchmarks: started at 640 by 480 windowed, stopped on destruction.
#pragma once
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/render/enRenderer.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "tests/support/renderScene.h"

#include <cstdio>
#include <memory>

namespace sfTest {

class RenderBenchScene {
public:
    /// False from started() when the back-end could not start a device.
    explicit RenderBenchScene(gfxSystemFactory factory) {
        enBroker::instance().clear();
        enEggManager::instance().clear();
        gfxSetSystemFactory(factory);
        enRendererInstall();
        resources = std::make_unique<TestResources>();
        enRenderSystem& rs = enRenderSystem::instance();
        rs.displayModes->setFullscreen(false);
        rs.displayModes->setResolution(640, 480, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        // The start's adapter report is not what is measured.
        std::FILE* saved = stdout;
        stdout = std::fopen("/dev/null", "w");
        m_started = rs.startDevice(WS_NO_WINDOW);
        std::fclose(stdout);
        stdout = saved;
    }
    ~RenderBenchScene() {
        resources->releaseDeviceObjects();
        enEggManager::instance().clear();
        enRenderSystem::destroy();
        resources.reset();
        gfxSetSystemFactory(nullptr);
        enBroker::instance().clear();
    }
    bool started() const { return m_started; }

    std::unique_ptr<TestResources> resources;

private:
    bool m_started = false;
};

}  // namespace sfTest
