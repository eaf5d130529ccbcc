// The shadow-texture pass: texture colour times vertex colour, texture alpha, no depth.
#pragma once
#include "engine/render/enShaderType.h"

class enShaderMakeShadow : public enShaderType {
public:
    enShaderMakeShadow();
};
