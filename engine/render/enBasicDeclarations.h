// The vertex layouts the basic shader classes read (stream 0).
#pragma once
#include "platform/gfx/gfxTypes.h"

/// Position (3 floats) at 0, colour at 12, texture coordinates 0 (2 floats) at 16.
inline constexpr gfxVertexElement kBasicDeclaration[] = {
    {0, 0, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_POSITION, 0},
    {0, 12, GFX_DECLTYPE_D3DCOLOR, 0, GFX_DECLUSAGE_COLOR, 0},
    {0, 16, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 0},
    GFX_DECL_END,
};
/// The basic layout with texture coordinates 1 (2 floats) at 24.
inline constexpr gfxVertexElement kLightmapDeclaration[] = {
    {0, 0, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_POSITION, 0},
    {0, 12, GFX_DECLTYPE_D3DCOLOR, 0, GFX_DECLUSAGE_COLOR, 0},
    {0, 16, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 0},
    {0, 24, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 1},
    GFX_DECL_END,
};
/// Screen position (4 floats) at 0, colour at 16, texture coordinates 0 (2 floats) at 20.
inline constexpr gfxVertexElement kRhwDeclaration[] = {
    {0, 0, GFX_DECLTYPE_FLOAT4, 0, GFX_DECLUSAGE_POSITIONT, 0},
    {0, 16, GFX_DECLTYPE_D3DCOLOR, 0, GFX_DECLUSAGE_COLOR, 0},
    {0, 20, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 0},
    GFX_DECL_END,
};

inline uint32_t enFloatBits(float f) {
    uint32_t b;
    __builtin_memcpy(&b, &f, 4);
    return b;
}
