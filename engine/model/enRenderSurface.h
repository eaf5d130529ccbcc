// A render surface (kind 3): a render target or a depth-stencil surface of its own, without
// source images.
#pragma once
#include "engine/model/enTextureObject.h"

class enRenderSurface : public enTextureObject {
public:
    explicit enRenderSurface(const enTextureDesc& desc = enTextureDesc());
    ~enRenderSurface() override;

    enRenderSurface* asSurface() override { return this; }
    void releaseDeviceObject() override;
    /// A depth-stencil surface for the depth flags, else a render target, of the description's size.
    bool ensureLoaded() override;

    /// Ensure loaded, then the device surface (null when creation failed).
    gfxSurface* deviceSurface();

private:
    gfxSurface* m_surface = nullptr;
};
