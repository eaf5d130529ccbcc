// Camera-facing sprites ("shader/sprite"), sprites turning about the vertical ("shader/spritey")
// and tintable crowd sprites ("shader/crowdspritey"). Their quads store a corner as the position
// and the centre as the normal; a vertex program turns the corners toward the camera when the
// device runs one, else the quads are drawn as stored.
#pragma once
#include "engine/render/enShaderParams.h"
#include "engine/render/enShaderType.h"

struct enShaderDeviceInfo;

/// Whether a pass takes its vertex program: the device runs vertex programs above model 1.0
/// itself, or software transformation is allowed.
bool enSpriteProgramsAvailable(const enShaderDeviceInfo& device);

/// The base-texture record: a texture that replaces the object's own and whether it is set.
class enBaseTextureParams : public enShaderParams {
public:
    enShaderParams* create() const override {
        auto* r = new enBaseTextureParams();
        r->texture = texture;
        r->set = set;
        return r;
    }
    enResourceRef texture;
    bool set = false;
};

class enShaderSprite : public enShaderType {
public:
    explicit enShaderSprite(const enShaderDeviceInfo& device);
};

class enShaderSpriteY : public enShaderType {
public:
    explicit enShaderSpriteY(const enShaderDeviceInfo& device);
    enShaderParams* defaultParameters() override { return &m_default; }
    /// Rows of variant bit 0x1 only: adds "base texture name" empty when missing.
    void writeParameterDefaults(int32_t flags, int32_t variant, enPropertyList& properties) override;
    /// Rows of variant bit 0x1 only: a present "base texture name" becomes the record's texture.
    void readParameters(int32_t flags, int32_t variant, enModelInstance* owner, enShaderParams* record, enPropertyList& properties) override;

protected:
    enShaderSpriteY() = default;
    enBaseTextureParams m_default;
};

class enShaderCrowdSpriteY : public enShaderSpriteY {
public:
    explicit enShaderCrowdSpriteY(const enShaderDeviceInfo& device);
};
