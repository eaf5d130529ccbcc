// The sky dome: its texture and vertex colour, drawn behind everything without writing depth,
// a little darker while the post-effects chain adds glare and bloom.
#pragma once
#include "engine/render/enShaderType.h"

class enShaderSky : public enShaderType {
public:
    enShaderSky();
};
