// enShaderAdd's pass.
#include "engine/render/enShaderAdd.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/render/enBasicDeclarations.h"

namespace {

// Adds a glow on top of the frame in a single pass that tests depth but does not write it.
// enShaderAdd passes its two switches to AddPass, whose constructor settles whether a pixel
// program takes over from the fixed-function stages; applyStates sets the stage states either way.
// The program weights alpha by luminance: pure green with alpha 1 gives 0.587, white with alpha
// 0.5 gives 0.5.
const char* const kP2 =
    "in vec4 vDiffuse;\n"
    "in vec4 vTex0;\n"
    "uniform sampler2D s0;\n"
    "void main() {\n"
    "    vec4 c = texture(s0, vTex0.xy) * vDiffuse;\n"
    "    gfxColour = vec4(c.rgb, c.a * dot(c.rgb, vec3(0.299, 0.587, 0.114)));\n"
    "}\n";

class AddPass : public enShaderPass {
public:
    AddPass(bool hdr, bool extract) : enShaderPass(1, kSlots), m_hdr(hdr) {
        // Asking for `extract` without `hdr` has no effect: the pass then stays on the stage
        // states below.
        if (hdr && extract) setPixelProgram({gfxPixelShaderVersion(1, 1), kP2});
    }
    const gfxVertexElement* vertexDeclaration() const override { return kBasicDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        rs.set(GFX_RS_ZWRITEENABLE, 0);
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        rs.set(GFX_RS_ALPHABLENDENABLE, 1);
        // One and one make a plain sum, so the glow's alpha does not scale its colour, and
        // overlapping glows give the same result in either order.
        rs.set(GFX_RS_SRCBLEND, GFX_BLEND_ONE);
        rs.set(GFX_RS_DESTBLEND, GFX_BLEND_ONE);
        if (c.variant & 0x1) rs.set(GFX_RS_FILLMODE, GFX_FILL_WIREFRAME);
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
        ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_POINT);
        ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
        ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP);
        // 15 enables red, green, blue and alpha; without the alpha bit the extracted strength
        // would never reach the frame.
        if (m_hdr) rs.set(GFX_RS_COLORWRITEENABLE, 15);
    }

private:
    static constexpr uint8_t kSlots[1] = {0};
    bool m_hdr;
};

}  // namespace

enShaderAdd::enShaderAdd(bool hdr, bool extract) { addPass(new AddPass(hdr, extract)); }
