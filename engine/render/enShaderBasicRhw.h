// Screen-space quads in pixel positions: texture times vertex colour, opaque, blended or cut out.
#pragma once
#include "engine/render/enShaderType.h"

class enShaderBasicRhw : public enShaderType {
public:
    enShaderBasicRhw();
};
