// enShaderLightmap's pass.
#include "engine/render/enShaderLightmap.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/render/enBasicDeclarations.h"

namespace {

// The pass has no programs; the whole look is built from the fixed-function texture stages. Stage
// 0 takes texture slot 0 and stage 1 takes slot 2.
class LightmapPass : public enShaderPass {
public:
    LightmapPass() : enShaderPass(2, kSlots) { validated = true; }
    const gfxVertexElement* vertexDeclaration() const override { return kLightmapDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        rs.set(GFX_RS_ZWRITEENABLE, 1);
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        rs.set(GFX_RS_ALPHABLENDENABLE, 0);
        // Selecting the first argument passes the texture on unchanged, which is what keeps the
        // vertex colour out.
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_CURRENT);
        ts.set(0, GFX_TSS_TEXCOORDINDEX, 0);
        // Only the factor's alpha byte is used, by the alpha stage below, and it is 0. The colour
        // mask at the end keeps that alpha from reaching the target.
        rs.set(GFX_RS_TEXTUREFACTOR, 0x00FFFFFF);
        ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
        ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TFACTOR);
        ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
        ts.set(1, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(1, GFX_TSS_COLORARG2, GFX_TA_CURRENT);
        // Plain modulation can only darken: a base of 0.8 under a light of 0.5 gives 0.4.
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
        ts.set(1, GFX_TSS_TEXCOORDINDEX, 1);
        // The stage chain ends here; otherwise settings left on stage 2 by another pass would
        // still be applied.
        ts.set(2, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(2, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        for (uint32_t s : {1u, 0u}) {
            ss.set(s, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
            ss.set(s, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
            ss.set(s, GFX_SAMP_MIPFILTER, GFX_TEXF_LINEAR);
        }
        // Wrapping lets the base texture tile, so a coordinate of 2.25 samples at 0.25.
        ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
        ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP);
        // The mask 7 covers red, green and blue, so the target's alpha is kept.
        rs.set(GFX_RS_COLORWRITEENABLE, 7);
    }

private:
    static constexpr uint8_t kSlots[2] = {0, 2};
};

}  // namespace

enShaderLightmap::enShaderLightmap() { addPass(new LightmapPass()); }
