// The choices every texture object makes when it creates its device object: the format from the
// candidate lists the device supports, the usage and pool, and the top levels the quality drops.
#pragma once
#include <cstdint>

class gfxDevice;

class enTextureFormats {
public:
    /// The first candidate for the object flags that the device supports, or 0 (creation fails).
    /// With "DirectX/Options/TextureDepth" 16 the 32-bit candidates are skipped.
    static uint32_t choose(uint32_t flags);
    /// Depth-stencil for depth flags, render target for flag bit 0, else 0.
    static uint32_t usage(uint32_t flags);
    /// 2, 1 or 0 levels for "DirectX/Options/TextureQuality" 0, 1 or 2 when `qualityReduce`.
    static int32_t skippedLevels(int32_t qualityReduce);
    /// The render system's device, or null before it starts.
    static gfxDevice* device();
};
