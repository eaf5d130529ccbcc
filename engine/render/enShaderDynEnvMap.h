// The cars' painted bodywork: a paint map looked up by the normal (or the base texture), the live
// reflection "reflection0" weighted by a Fresnel term, per-vertex sun light and the sun shadow of
// "shadow0" ("shader/dynenvmap" and its variants); "shader/color" also lays the base texture over
// the paint by its alpha. Without vertex programs the fixed stages blend a faint reflection.
#pragma once
#include "engine/render/enShaderParams.h"
#include "engine/render/enShaderType.h"

struct enShaderDeviceInfo;

/// The paint record: a colour and an environment map kept for the owner, and the two paint sets.
class enPaintParams : public enShaderParams {
public:
    enShaderParams* create() const override { return new enPaintParams(*this); }
    float colour[4] = {1, 1, 1, 1};
    enResourceRef environmentMap;
    bool environmentMapSet = false;
    enResourceRef paintSet1, paintSet2;
};

class enShaderDynEnvMap : public enShaderType {
public:
    /// `colour`: the paint map by the normal in stage 0; `alpha`: the base texture's alpha is kept.
    enShaderDynEnvMap(bool colour, bool alpha, const enShaderDeviceInfo& device);
    enShaderParams* defaultParameters() override { return &m_default; }
    /// Rows of variant bit 0x1 only: "vertex colour", "envmap", "carpaintset", "carpaintset2".
    void writeParameterDefaults(int32_t flags, int32_t variant, enPropertyList& properties) override;
    void readParameters(int32_t flags, int32_t variant, enModelInstance* owner, enShaderParams* record, enPropertyList& properties) override;

    /// The paint map of a draw with variant bit 0x1 and no record.
    static constexpr const char* kFallbackPaint = "envmaps/carpaint/monza_red";

protected:
    enShaderDynEnvMap() = default;
    enPaintParams m_default;
};

class enShaderColor : public enShaderDynEnvMap {
public:
    enShaderColor(bool colour, bool alpha, const enShaderDeviceInfo& device);
};
