// Whether every pass of a material row can run on this device: shader versions within the
// device's, and the device's own validation of the pass's states.
#pragma once
#include "components/layerws1/wsdx9/wsdxdevice/enShaderPass.h"
#include "platform/gfx/gfxDevice.h"

class enDeviceState;

class enPassValidation {
public:
    /// Versions as the low 16 bits (major in the high byte); `blank` is bound on each stage of a pass.
    enPassValidation(enDeviceState& state, uint32_t usableVertexShaderVersion, uint32_t pixelShaderVersion, gfxBaseTexture* blank);
    /// Prints the first failing pass; a row without a type or passes passes.
    bool validate(const enShaderRowBase& row);

private:
    enDeviceState& m_state;
    uint32_t m_vertexVersion;
    uint32_t m_pixelVersion;
    gfxBaseTexture* m_blank;
};
