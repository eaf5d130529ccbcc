// Shader passes: their device objects and their states for validation.
#include "engine/render/enShaderPass.h"

#include <algorithm>

// A count outside 0 to 8 is clamped, and `slots` must hold that many entries. Null slots keep the
// stage count but leave each stage at kNoTexture.
enShaderPass::enShaderPass(int stages, const uint8_t* slots) : m_stages(std::clamp(stages, 0, 8)) {
    std::fill(m_slots, m_slots + 8, kNoTexture);
    for (int i = 0; i < m_stages && slots; ++i) m_slots[i] = slots[i];
}

enShaderPass::~enShaderPass() {
    if (m_vertexShader) m_vertexShader->release();
    if (m_declaration) m_declaration->release();
    if (m_pixelShader) m_pixelShader->release();
}

// The context made here gets only the device state, flags and variant, so an applyStates override
// must not rely on a texture list or an owner.
void enShaderPass::applyRowStates(enDeviceState& state, const enShaderRowBase& row) {
    enPassContext c;
    c.state = &state;
    c.flags = row.flags;
    c.variant = row.variant;
    applyStates(c);
}

// Can be called repeatedly, as objects already made are kept. A version token of 0 means the pass
// has no such program.
void enShaderPass::createDeviceObjects(gfxDevice* device) {
    if (!device) return;
    if (!m_vertexShader && m_vertexCode.versionToken) device->createVertexShader(m_vertexCode, &m_vertexShader);
    if (!m_declaration)
        if (const gfxVertexElement* e = vertexDeclaration()) device->createVertexDeclaration(e, &m_declaration);
    if (!m_pixelShader && m_pixelCode.versionToken) device->createPixelShader(m_pixelCode, &m_pixelShader);
}
