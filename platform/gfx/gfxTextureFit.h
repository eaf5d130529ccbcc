// Texture creation sized and formatted the way the D3DX helpers do it: a request is fitted to the device
// (powers of two where its caps ask for them, the nearest format it takes) before the texture is made.
#pragma once
#include "platform/gfx/gfxDevice.h"

struct gfxTextureFit {
    uint32_t width = 0, height = 0, levels = 0;
    uint32_t format = GFX_FMT_UNKNOWN;
};

/// What the request becomes on this device. False when the device is missing, the size is 0, the fitted
/// size passes the device's largest texture, or it takes no format near the asked one.
bool gfxFitTexture(gfxDevice* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                   gfxTextureFit& out);

/// A texture of the fitted size and format; read the level description for what was made.
gfxResult gfxCreateFittedTexture(gfxDevice* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                 uint32_t format, uint32_t pool, gfxTexture** out);
