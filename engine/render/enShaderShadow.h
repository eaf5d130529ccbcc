// Projected shadows and decals: "shader/shadow" and "shader/shadowinv" (variant bit 0x1) darken the
// frame by the texture's alpha times a fixed factor; "shader/decal" blends its texture by its own
// alpha. Every draw is pulled a little toward the camera through one shared saved projection.
#pragma once
#include "engine/render/enShaderType.h"

class enShaderShadow : public enShaderType {
public:
    enShaderShadow();
    /// The texture factor of the darkening variants: at most 80/255 of the frame is taken away.
    static constexpr uint32_t kShadowFactor = 0x50FFFFFF;
};
