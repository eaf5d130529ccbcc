// Looks kept for experiments: per-pixel bump lighting through a generated normalisation cube map
// ("shader/bump_dot3"), bump lighting with a generated specular cube map ("shader/bump_cube") and a
// model 2 car paint over four test textures ("shader/megacar"). They are registered with the
// table, and no built-in material draws with them.
#pragma once
#include "engine/render/enShaderType.h"

class gfxCubeTexture;
class gfxDevice;

/// A cube map of `edge` texels a face whose texels hold their face direction, normalised, as
/// 127 x d + 128 in red, green and blue; null when the device refuses it.
gfxCubeTexture* enMakeNormalisationCube(gfxDevice* device, uint32_t edge);
/// A cube map whose texels are grey (max(0, d . light))^5 x 255 for their direction d.
gfxCubeTexture* enMakeSpecularCube(gfxDevice* device, uint32_t edge, const float light[3]);

class enShaderBumpDot3 : public enShaderType {
public:
    enShaderBumpDot3();
};

class enShaderBumpCube : public enShaderType {
public:
    enShaderBumpCube();
};

class enShaderMegaCar : public enShaderType {
public:
    enShaderMegaCar();
};
