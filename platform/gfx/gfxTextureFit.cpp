// gfxTextureFit: the caps rule for powers of two and a short list of stand-in formats per asked format.
#include "platform/gfx/gfxTextureFit.h"

#include <initializer_list>

namespace {
// A request is settled in a fixed order: the size, the level count that follows from the fitted
// size, and then the first format the device accepts. gfxCreateFittedTexture passes the outcome
// straight to createTexture. When gfxFitTexture returns false, `out` may be partly filled and must
// not be used.
uint32_t nextPowerOfTwo(uint32_t v) {
    // 640 gives 1024 and 0 gives 1. Doubling stops at 0x80000000, because one more shift would
    // make p 0 and the loop would never end.
    uint32_t p = 1;
    while (p < v && p < 0x80000000u) p <<= 1;
    return p;
}

// The asked format first, then those that keep the most of its channels.
std::initializer_list<uint32_t> candidates(uint32_t format) {
    // Static because an initializer_list only points at its array: a local one would be gone once
    // the list is returned.
    static const std::initializer_list<uint32_t> argb = {GFX_FMT_A8R8G8B8, GFX_FMT_A1R5G5B5, GFX_FMT_A4R4G4B4, GFX_FMT_X8R8G8B8, GFX_FMT_R5G6B5};
    static const std::initializer_list<uint32_t> xrgb = {GFX_FMT_X8R8G8B8, GFX_FMT_A8R8G8B8, GFX_FMT_R5G6B5, GFX_FMT_X1R5G5B5, GFX_FMT_A1R5G5B5};
    if (format == GFX_FMT_A8R8G8B8) return argb;
    if (format == GFX_FMT_X8R8G8B8) return xrgb;
    // An empty list tells gfxFitTexture to try the asked format alone.
    return {};
}

// Asks about adapter 0 with its current display mode, so the answer can change with the mode.
bool takes(gfxDevice* device, uint32_t usage, uint32_t format) {
    gfxSystem* system = nullptr;
    if (device->system(&system) != GFX_OK || !system) return false;
    gfxDisplayMode mode;
    bool ok = system->adapterDisplayMode(0, mode) == GFX_OK &&
              system->checkDeviceFormat(0, GFX_DEVTYPE_HAL, mode.format, usage, GFX_RTYPE_TEXTURE, format) == GFX_OK;
    // Reached whether the checks pass or fail, to give back the reference from device->system.
    system->release();
    return ok;
}
}  // namespace

bool gfxFitTexture(gfxDevice* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                   gfxTextureFit& out) {
    if (!device || width == 0 || height == 0) return false;
    gfxCaps caps;
    if (device->deviceCaps(caps) != GFX_OK) return false;
    // Powers of two when the device asks for them; the conditional exception holds for one level only.
    const bool pow2 = (caps.textureCaps & GFX_PTEXTURECAPS_POW2) &&
                      (!(caps.textureCaps & GFX_PTEXTURECAPS_NONPOW2CONDITIONAL) || levels != 1);
    out.width = pow2 ? nextPowerOfTwo(width) : width;
    out.height = pow2 ? nextPowerOfTwo(height) : height;
    // Tested after rounding up, since the rounded size is the one created.
    if (out.width > caps.maxTextureWidth || out.height > caps.maxTextureHeight) return false;
    uint32_t full = 1;
    // Counts halvings until both sides are 1: 1024 x 512 has 11 levels.
    for (uint32_t w = out.width, h = out.height; w > 1 || h > 1; w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1) ++full;
    out.levels = levels == 0 || levels > full ? full : levels;
    out.format = GFX_FMT_UNKNOWN;
    std::initializer_list<uint32_t> list = candidates(format);
    if (list.size() == 0) {
        if (takes(device, usage, format)) out.format = format;
    } else {
        for (uint32_t f : list)
            if (takes(device, usage, f)) {
                out.format = f;
                break;
            }
    }
    return out.format != GFX_FMT_UNKNOWN;
}

gfxResult gfxCreateFittedTexture(gfxDevice* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                 uint32_t format, uint32_t pool, gfxTexture** out) {
    if (!out) return GFX_ERR_INVALIDCALL;
    *out = nullptr;
    gfxTextureFit fit;
    // A null device is refused in here, so the call below needs no test of its own.
    if (!gfxFitTexture(device, width, height, levels, usage, format, fit)) return GFX_ERR_INVALIDCALL;
    return device->createTexture(fit.width, fit.height, fit.levels, usage, fit.format, pool, out);
}
