// enShaderBasicRhw's pass.
#include "engine/render/enShaderBasicRhw.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/render/enBasicDeclarations.h"
#include "engine/render/enShaderInstance.h"

namespace {

// Draws vertices that already hold screen positions, so no world, view or projection matrix takes
// part. A single fixed-function pass multiplies texture and vertex colour, for alpha as well as
// colour. The object's flags choose the blending, depth writing and alpha test in applyStates,
// where later blocks override earlier ones.
class RhwPass : public enShaderPass {
public:
    // There is no program to check on the device, so the pass counts as validated from the start.
    RhwPass() : enShaderPass(1, kSlots) { validated = true; }
    const gfxVertexElement* vertexDeclaration() const override { return kRhwDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        if (c.flags & EN_SHADER_BLENDED) {
            rs.set(GFX_RS_ZWRITEENABLE, 0);
            // Depth is still tested although the positions are in pixels, so the z stored in the
            // vertices decides what hides the quad.
            rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
            rs.set(GFX_RS_ALPHABLENDENABLE, 1);
            rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
            rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
            rs.set(GFX_RS_ALPHATESTENABLE, 0);
        } else {
            rs.set(GFX_RS_ZWRITEENABLE, 1);
            rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
            rs.set(GFX_RS_ALPHABLENDENABLE, 0);
            rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
            rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        }
        // Placed last so that cut-out wins over blended: depth is written and blending is off.
        if (c.flags & EN_SHADER_CUTOUT) {
            rs.set(GFX_RS_ZWRITEENABLE, 1);
            rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
            rs.set(GFX_RS_ALPHATESTENABLE, 1);
            rs.set(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
            // The test sees the product of both alphas: texture 200 times vertex 128 gives about
            // 100, which is dropped.
            rs.set(GFX_RS_ALPHAREF, 128);
            rs.set(GFX_RS_ALPHABLENDENABLE, 0);
        }
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
        ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_POINT);
        ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
        ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP);
    }

private:
    static constexpr uint8_t kSlots[1] = {0};
};

}  // namespace

enShaderBasicRhw::enShaderBasicRhw() { addPass(new RhwPass()); }
