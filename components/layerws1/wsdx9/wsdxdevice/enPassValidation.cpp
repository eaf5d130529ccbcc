// Pass validation: shader versions first, then ValidateDevice with the pass's states set once.
#include "components/layerws1/wsdx9/wsdxdevice/enPassValidation.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"

#include <cstdio>

// Walks the passes of a row's type and stops at the first that fails. Each pass starts from reset
// device state, has its shader versions compared with the stored limits, and is then tried on the
// device unless an earlier call already marked it validated. The device state is reset again at
// the end, whatever the result.
enPassValidation::enPassValidation(enDeviceState& state, uint32_t usableVertexShaderVersion, uint32_t pixelShaderVersion, gfxBaseTexture* blank)
    : m_state(state), m_vertexVersion(usableVertexShaderVersion & 0xFFFF), m_pixelVersion(pixelShaderVersion & 0xFFFF), m_blank(blank) {}

bool enPassValidation::validate(const enShaderRowBase& row) {
    bool ok = true;
    if (row.type) {
        const std::vector<enPassBase*>& passes = row.type->passes;
        for (size_t p = 0; p < passes.size() && ok; ++p) {
            enPassBase* pass = passes[p];
            if (!pass) continue;
            m_state.resetAll();
            const uint32_t vs = pass->vertexShaderToken(), ps = pass->pixelShaderToken();
            // A zero token means no shader and skips its check. The major version sits in the high
            // byte, so plain comparison orders versions: 0x0300 exceeds a limit of 0x0200.
            if ((vs && (vs & 0xFFFF) > m_vertexVersion) || (ps && (ps & 0xFFFF) > m_pixelVersion)) {
                ok = false;
            } else {
                row.type->createDeviceObjects();
                // The flag lives on the pass, so other rows using the same type skip the device
                // check, though not the version check.
                if (!pass->validated) {
                    pass->applyRowStates(m_state, row);
                    int stages = pass->stageCount();
                    if (stages > int(GFX_MAX_STAGES)) stages = int(GFX_MAX_STAGES);
                    for (int s = 0; s < stages; ++s) m_state.textures().set(uint32_t(s), m_blank);
                    uint32_t count = 0;
                    gfxResult r = m_state.device()->validateDevice(&count);
                    // Unbinds the blank texture from the same stages before the result is looked
                    // at, so a failure leaves none bound either.
                    for (int s = 0; s < stages; ++s) m_state.textures().set(uint32_t(s), nullptr);
                    if (gfxFailed(r)) ok = false;
                }
                if (ok) pass->validated = true;
            }
            if (!ok) {
                const char* material = row.material.text();
                std::printf("Shader (instance [%s], shader [%s]) : pass %d failed\n", material ? material : "", row.type->name(), int(p));
            }
        }
    }
    m_state.resetAll();
    return ok;
}
