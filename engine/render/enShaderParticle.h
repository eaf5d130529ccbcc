// The particle look in five blend modes, chosen by the row's variant: 1 solid, 2 blend, 3 add,
// 4 colour absorb, 5 density absorb; any other mode blends with the factors already set.
#pragma once
#include "engine/render/enShaderType.h"

class enShaderParticle : public enShaderType {
public:
    enShaderParticle();
};
