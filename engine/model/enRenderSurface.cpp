// enRenderSurface: the depth or colour surface made on first use.
#include "engine/model/enRenderSurface.h"

#include "engine/model/enTextureFormats.h"

// Owns a single device surface, made on first request and dropped by releaseDeviceObject, after
// which the next request makes a new one. A failed attempt is not remembered, so each later call
// tries again.
enRenderSurface::enRenderSurface(const enTextureDesc& desc) : enTextureObject(desc) {}

enRenderSurface::~enRenderSurface() { releaseDeviceObject(); }

void enRenderSurface::releaseDeviceObject() {
    if (m_surface) m_surface->release();
    // Pointer and flag are cleared together, so the destructor's call after an earlier release
    // does nothing.
    m_surface = nullptr;
    m_loaded = false;
}

bool enRenderSurface::ensureLoaded() {
    if (m_loaded) return true;
    gfxDevice* device = enTextureFormats::device();
    const uint32_t format = enTextureFormats::choose(m_desc.flags);
    // Sizes are checked while still signed; the conversion below would turn a negative one into a
    // huge unsigned value.
    if (!device || format == 0 || m_desc.width <= 0 || m_desc.height <= 0) return false;
    const uint32_t w = uint32_t(m_desc.width), h = uint32_t(m_desc.height), ms = uint32_t(m_desc.multisample);
    const bool depth = (m_desc.flags & (enTextureDesc::kDepthBuffer | enTextureDesc::kDepthStencil)) != 0;
    const gfxResult r = depth ? device->createDepthStencilSurface(w, h, format, ms, 0, false, &m_surface)
                              : device->createRenderTarget(w, h, format, ms, 0, false, &m_surface);
    m_loaded = r == GFX_OK;
    return m_loaded;
}

gfxSurface* enRenderSurface::deviceSurface() { return ensureLoaded() ? m_surface : nullptr; }
