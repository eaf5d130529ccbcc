// In-world advertisement surfaces: the advert texture of the object's record times the vertex
// colour, opaque; variant 1 is drawn pulled toward the camera by a depth bias.
#pragma once
#include "engine/render/enShaderParams.h"
#include "engine/render/enShaderType.h"

class enShaderAds : public enShaderType {
public:
    enShaderAds();
    enShaderParams* defaultParameters() override { return &m_default; }
    /// Adds "TextureResource" empty when missing.
    void writeParameterDefaults(int32_t flags, int32_t variant, enPropertyList& properties) override;
    /// "TextureResource" present: it becomes the record's texture.
    void readParameters(int32_t flags, int32_t variant, enModelInstance* owner, enShaderParams* record, enPropertyList& properties) override;

private:
    enTextureParams m_default;  // no texture
};
