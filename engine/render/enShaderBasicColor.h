// Car paint on the lowest tier: a paint environment map looked up by the camera-space normal,
// tinted by the vertex colour, with the base texture laid over it by its own alpha; pulled a
// little toward the camera.
#pragma once
#include "engine/render/enShaderParams.h"
#include "engine/render/enShaderType.h"

class enShaderBasicColor : public enShaderType {
public:
    /// The flag is ignored (the rows pass 0).
    explicit enShaderBasicColor(int32_t flag);
    enShaderParams* defaultParameters() override { return &m_default; }
    /// Adds "carpaintset" empty when missing.
    void writeParameterDefaults(int32_t flags, int32_t variant, enPropertyList& properties) override;
    /// "carpaintset" present: the record's map becomes "envmaps/carpaint/" and the value.
    void readParameters(int32_t flags, int32_t variant, enModelInstance* owner, enShaderParams* record, enPropertyList& properties) override;

    static constexpr const char* kDefaultMap = "envmaps/carpaint/monza_red";

private:
    enTextureParams m_default;
};
