// enRenderSystem: the singleton; of the device members only the particle renderer exists so far.
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"

#include "engine/render/enParticleRenderer.h"

enRenderSystem& enRenderSystem::instance() {
    static enRenderSystem* system = new enRenderSystem();
    return *system;
}

enRenderSystem::enRenderSystem() = default;
enRenderSystem::~enRenderSystem() = default;

bool enRenderSystem::startDevice() {
    if (!m_particleRenderer) m_particleRenderer = std::make_unique<enParticleRenderer>();
    return true;
}

void enRenderSystem::stopDevice() { m_particleRenderer.reset(); }

bool enRenderSystem::setVideoMode() {
    m_needsReset = false;
    return true;
}
