// Additive glows and the wireframe debug look: texture times vertex colour added onto the frame.
#pragma once
#include "engine/render/enShaderType.h"

class enShaderAdd : public enShaderType {
public:
    /// `hdr`: writes all four channels; with `extract` too, a pixel program puts the glow strength
    /// (alpha times luminance) into the frame's alpha.
    enShaderAdd(bool hdr, bool extract);
};
