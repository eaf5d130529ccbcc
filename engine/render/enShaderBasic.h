// The basic look: a texture times the vertex colour, opaque (alpha written 0), blended or cut out,
// with scrolling textures; "shader/basic", "shader/basicps" (pixel program) and "shader/hide".
#pragma once
#include "engine/render/enShaderType.h"

class enShaderBasic : public enShaderType {
public:
    /// `pixelShader`: colour from a pixel program (validated on the device) instead of stage 0.
    enShaderBasic(bool pixelShader, uint32_t maxAnisotropy);
};

/// The offset of a scrolling texture at `seconds`: steps of 1/60 of the period, each `rate` long,
/// wrapped into 0..1. A period that is 0 or not a number counts as 1 second.
float enScrollOffset(double seconds, float period, float rate);
