// enRenderSystem: the singleton; the device layer arrives with the renderer.
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"

enRenderSystem& enRenderSystem::instance() {
    static enRenderSystem* system = new enRenderSystem();
    return *system;
}

bool enRenderSystem::setVideoMode() {
    m_needsReset = false;
    return true;
}
