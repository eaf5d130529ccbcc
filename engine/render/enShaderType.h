// A shader type: one look's ordered passes, its name and texture-slot mask, and its parameter
// records and material properties.
#pragma once
#include "components/layerws1/wsdx9/wsdxdevice/enShaderPass.h"
#include "engine/core/enName.h"
#include "engine/render/enShaderParams.h"
#include "engine/render/enShaderPass.h"
#include "platform/gfx/gfxDevice.h"

#include <cstdint>

class enModelInstance;
class enPropertyList;

class enShaderType : public enShaderTypeBase {
public:
    enShaderType() = default;
    /// Deletes its passes.
    ~enShaderType() override;
    enShaderType(const enShaderType&) = delete;
    enShaderType& operator=(const enShaderType&) = delete;

    /// The class's default parameter record (owned by the type).
    virtual enShaderParams* defaultParameters() { return &m_noParameters; }
    /// Adds the class's material parameters with their defaults where the list lacks them.
    virtual void writeParameterDefaults(int32_t flags, int32_t variant, enPropertyList& properties) { (void)flags, (void)variant, (void)properties; }
    /// Reads the class's material parameters from the list into the record.
    virtual void readParameters(int32_t flags, int32_t variant, enModelInstance* owner, enShaderParams* record, enPropertyList& properties) {
        (void)flags, (void)variant, (void)owner, (void)record, (void)properties;
    }

    /// Takes ownership of the pass and appends it.
    void addPass(enShaderPass* pass) { passes.push_back(pass); }
    enShaderPass* pass(size_t index) const { return index < passes.size() ? static_cast<enShaderPass*>(passes[index]) : nullptr; }
    size_t passCount() const { return passes.size(); }
    /// Bit n for every used stage of every pass that binds slot n (0 to 3).
    void computeTextureSlotMask();
    uint32_t textureSlotMask() const { return m_slotMask; }

    const char* name() const override;
    enName nameId() const { return m_name; }
    /// Written by the registry when the type is registered; the device is where its programs go.
    void setName(enName name) { m_name = name; }
    void setDevice(gfxDevice* device) { m_device = device; }
    /// The identifying word of the type in sort keys (its registration order from 1).
    uint32_t key() const { return m_key; }
    void setKey(uint32_t key) { m_key = key; }
    void createDeviceObjects() override;

private:
    enName m_name;
    uint32_t m_slotMask = 0;
    uint32_t m_key = 0;
    gfxDevice* m_device = nullptr;
    enShaderParams m_noParameters;
};
