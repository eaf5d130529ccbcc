// The image helpers the texture objects build with, over any device of the graphics interface:
// a level loaded from memory into whatever colour format the level has, a mip chain filtered down
// from one level, and a texture made from a ".dds" file held in memory.
#pragma once
#include "platform/gfx/gfxDevice.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// Filters, numbered as the Direct3D helper library numbers them.
enum gfxImageFilter : uint32_t {
    GFX_FILTER_NONE = 1,
    GFX_FILTER_POINT = 2,
    GFX_FILTER_LINEAR = 3,
    GFX_FILTER_TRIANGLE = 4,
    GFX_FILTER_BOX = 5,
    GFX_FILTER_DEFAULT = 0xFFFFFFFFu,
};

/// What a loaded file held: its size, its own mip levels and its format (gfxDdsFile::format).
struct gfxImageInfo {
    uint32_t width = 0, height = 0, mipLevels = 0, format = 0;
};

/// A whole image in A8R8G8B8 words, resampled to a new size: NONE copies the overlap and leaves
/// the rest transparent black; POINT takes the top-left pixel of the area each new pixel covers;
/// the other filters average that area (exact halving averages 2 x 2 with rounding).
void gfxResampleImage(const std::vector<uint32_t>& source, uint32_t width, uint32_t height, uint32_t filter,
                      uint32_t newWidth, uint32_t newHeight, std::vector<uint32_t>& out);

/// Loads a whole `width` x `height` image of `sourceFormat` (`pitch` bytes a row, rows top first)
/// into the whole of `dest`, resampled by `filter` when the sizes differ and converted to the
/// surface's format. Source pixels equal to `colourKey` (0: none) become transparent black first.
/// GFX_ERR_INVALIDCALL for a format without a conversion or a surface that does not lock.
gfxResult gfxLoadSurfaceFromMemory(gfxSurface* dest, const void* source, uint32_t sourceFormat, uint32_t pitch, uint32_t width,
                                   uint32_t height, uint32_t filter, uint32_t colourKey);

/// Makes every level below `sourceLevel` (of every face of a cube) from the level above it:
/// NONE and POINT take the top-left pixel of each 2 x 2, the other filters average them.
gfxResult gfxFilterTexture(gfxBaseTexture* texture, uint32_t sourceLevel, uint32_t filter);

/// A texture of the whole mip chain in A8R8G8B8 from a ".dds" file in memory: the file's levels
/// decoded and loaded as they are, the levels the file lacks made from the last one by
/// `mipFilter`. `source` names the file in messages; `info` (may be null) gets what the file held.
gfxResult gfxCreateTextureFromFileInMemory(gfxDevice* device, const void* data, size_t size, const char* source, uint32_t pool,
                                           uint32_t mipFilter, uint32_t colourKey, gfxImageInfo* info, gfxTexture** out);
