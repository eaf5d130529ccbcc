// What the effect shader classes share: their vertex layouts, the device matrices they combine and
// upload as program constants, the camera they face, and the textures they bind by name.
#pragma once
#include "engine/core/enResourceRef.h"
#include "engine/render/enPassContext.h"
#include "platform/gfx/gfxTypes.h"

#include <cstdint>

class enDeviceState;
class gfxBaseTexture;

/// Position (3 floats) at 0, normal (3 floats) at 12, colour at 24, texture coordinates 0 at 28:
/// sprites (the normal holds the centre), the car looks, water, running water and surf.
inline constexpr gfxVertexElement kNormalDeclaration[] = {
    {0, 0, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_POSITION, 0},
    {0, 12, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_NORMAL, 0},
    {0, 24, GFX_DECLTYPE_D3DCOLOR, 0, GFX_DECLUSAGE_COLOR, 0},
    {0, 28, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 0},
    GFX_DECL_END,
};
/// Position, four blend weights at 12, four blend indices (a colour) at 28, colour at 32, texture
/// coordinates 0 at 36 and 1 at 44.
inline constexpr gfxVertexElement kSkinDeclaration[] = {
    {0, 0, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_POSITION, 0},
    {0, 12, GFX_DECLTYPE_FLOAT4, 0, GFX_DECLUSAGE_BLENDWEIGHT, 0},
    {0, 28, GFX_DECLTYPE_D3DCOLOR, 0, GFX_DECLUSAGE_BLENDINDICES, 0},
    {0, 32, GFX_DECLTYPE_D3DCOLOR, 0, GFX_DECLUSAGE_COLOR, 0},
    {0, 36, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 0},
    {0, 44, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 1},
    GFX_DECL_END,
};
/// Position, colour at 16, texture coordinates 0 at 20 (the sky).
inline constexpr gfxVertexElement kSkyDeclaration[] = {
    {0, 0, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_POSITION, 0},
    {0, 16, GFX_DECLTYPE_D3DCOLOR, 0, GFX_DECLUSAGE_COLOR, 0},
    {0, 20, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 0},
    GFX_DECL_END,
};
/// Position, texture coordinates 0 at 12 (the pick-ups' glow passes).
inline constexpr gfxVertexElement kPositionUvDeclaration[] = {
    {0, 0, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_POSITION, 0},
    {0, 12, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 0},
    GFX_DECL_END,
};
/// Position, normal at 12, texture coordinates 0 at 24 (the bonus silhouette pass).
inline constexpr gfxVertexElement kPositionNormalUvDeclaration[] = {
    {0, 0, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_POSITION, 0},
    {0, 12, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_NORMAL, 0},
    {0, 24, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 0},
    GFX_DECL_END,
};

/// a x b, row vectors.
gfxMatrix enMultiply(const gfxMatrix& a, const gfxMatrix& b);
gfxMatrix enTransposed(const gfxMatrix& m);
/// The inverse of a rotation, uniform scale and translation.
gfxMatrix enSimilarityInverse(const gfxMatrix& m);
/// World x view x projection, and world x view, from the device state's transforms.
gfxMatrix enWorldViewProjection(enDeviceState& state);
gfxMatrix enWorldView(enDeviceState& state);
/// The camera matrix of the transform stack's current set (identity without one).
gfxMatrix enCurrentCamera();

/// Four registers from `reg`: the matrix transposed (one register per column, as programs read it)
/// or, with `transpose` false, row by row.
void enSetVertexMatrix(enDeviceState& state, uint32_t reg, const gfxMatrix& m, bool transpose = true);
void enSetVertexVector(enDeviceState& state, uint32_t reg, float x, float y, float z, float w);
void enSetPixelVector(enDeviceState& state, uint32_t reg, float x, float y, float z, float w);

/// The device texture of a name: an off-screen target of the frame's passes, else the texture
/// manager's object (its fallback for an unknown name), loaded on first use; null for none.
gfxBaseTexture* enBoundTexture(const enResourceRef& name);
/// Whether an off-screen target of that name exists (the reflection and shadow images).
bool enOffscreenTargetExists(const enResourceRef& name);

/// The fractional part of x, kept in 0..1 for negative x as well.
float enFraction(float x);
