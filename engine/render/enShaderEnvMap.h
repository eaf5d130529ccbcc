// Environment-mapped looks of the cars: rubber with an environment map added by the camera-space
// normal ("shader/envmap"), chrome and anodised metal ("shader/chrome"), and chrome reflecting the
// live "reflection0" image through a sphere map ("shader/chromreal").
#pragma once
#include "engine/render/enShaderType.h"

class enShaderEnvMap : public enShaderType {
public:
    enShaderEnvMap();
};

class enShaderChrome : public enShaderType {
public:
    enShaderChrome();
    /// The environment map of variant bit 0x8.
    static constexpr const char* kSpecialMap = "envmaps/anodisedmetalspecial";
};

class enShaderChromReal : public enShaderType {
public:
    /// `twoStage` clear: one stage and a vertex program; set: two stages by the camera-space normal.
    explicit enShaderChromReal(bool twoStage);
};
