// How a texture object is to be made: kind, size, levels, flags; defaults from construction.
#pragma once
#include <cstdint>

struct enTextureDesc {
    enum Flags : uint32_t {
        kRenderTarget = 1u << 0,
        kNormalMap = 1u << 1,
        kDuDvMap = 1u << 2,
        kNoMipChain = 1u << 3,  // cube textures
        kHasAlpha = 1u << 7,
        kDepthBuffer = 1u << 8,
        kDepthStencil = 1u << 9,
    };
    enum Kind : int32_t { kTexture = 1, kCubeTexture = 2, kRenderSurface = 3 };

    int32_t fileImage = 0;  // 1 when loaded from a whole image file
    uint32_t flags = 0;
    int32_t kind = kTexture;
    int32_t width = 0;   // the edge of a cube texture
    int32_t height = 0;
    int32_t levels = 1;  // 0: the whole chain
    int32_t reserved = 0;
    int32_t qualityReduce = 1;  // non-zero: the texture-quality setting may drop top levels
    int32_t multisample = 0;
};
