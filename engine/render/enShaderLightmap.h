// Light-mapped landscape: the base texture (slot 0) times the light map (slot 2, second set of
// coordinates); vertex colour is not used and only colour is written.
#pragma once
#include "engine/render/enShaderType.h"

class enShaderLightmap : public enShaderType {
public:
    enShaderLightmap();
};
