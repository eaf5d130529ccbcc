// One pass of a shader type: the states it sets, its texture slots per stage, and its programs,
// vertex declaration and their device objects (made once, during validation).
#pragma once
#include "components/layerws1/wsdx9/wsdxdevice/enShaderPass.h"
#include "engine/render/enPassContext.h"
#include "platform/gfx/gfxDevice.h"

#include <cstdint>

class enShaderPass : public enPassBase {
public:
    static constexpr uint8_t kNoTexture = 255;

    /// `stages` used stages; `slots` the texture slot of each (kNoTexture: the stage gets none).
    enShaderPass(int stages, const uint8_t* slots);
    ~enShaderPass() override;
    enShaderPass(const enShaderPass&) = delete;
    enShaderPass& operator=(const enShaderPass&) = delete;

    using enPassBase::applyStates;
    virtual void applyStates(enPassContext& context) = 0;
    virtual void clearStates(enPassContext& context) { (void)context; }
    virtual void beginDraw(enPassContext& context) { (void)context; }
    virtual void endDraw(enPassContext& context) { (void)context; }
    /// The vertex elements the pass reads (ending with GFX_DECL_END), or null for none.
    virtual const gfxVertexElement* vertexDeclaration() const { return nullptr; }

    uint32_t vertexShaderToken() const override { return m_vertexCode.versionToken; }
    uint32_t pixelShaderToken() const override { return m_pixelCode.versionToken; }
    int stageCount() const override { return m_stages; }
    /// Validation: the pass's states as the row draws them.
    void applyRowStates(enDeviceState& state, const enShaderRowBase& row) override;

    uint8_t textureSlot(int stage) const { return stage >= 0 && stage < 8 ? m_slots[stage] : kNoTexture; }
    /// Makes what is missing of the programs and the declaration on the device.
    void createDeviceObjects(gfxDevice* device);
    gfxVertexShader* vertexShader() const { return m_vertexShader; }
    gfxPixelShader* pixelShader() const { return m_pixelShader; }
    gfxVertexDeclaration* declaration() const { return m_declaration; }
    bool hasVertexProgram() const { return m_vertexCode.versionToken != 0; }
    bool hasPixelProgram() const { return m_pixelCode.versionToken != 0; }

protected:
    void setVertexProgram(const gfxShaderCode& code) { m_vertexCode = code; }
    void setPixelProgram(const gfxShaderCode& code) { m_pixelCode = code; }

private:
    int m_stages;
    uint8_t m_slots[8];
    gfxShaderCode m_vertexCode;
    gfxShaderCode m_pixelCode;
    gfxVertexShader* m_vertexShader = nullptr;
    gfxVertexDeclaration* m_declaration = nullptr;
    gfxPixelShader* m_pixelShader = nullptr;
};
