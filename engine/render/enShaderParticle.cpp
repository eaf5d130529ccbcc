// enShaderParticle's pass.
#include "engine/render/enShaderParticle.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/render/enBasicDeclarations.h"

namespace {

// A fixed-function pass of one stage, in which the row's variant changes only the blending and the
// depth writes.
class ParticlePass : public enShaderPass {
public:
    ParticlePass() : enShaderPass(1, kSlots) {}
    const gfxVertexElement* vertexDeclaration() const override { return kBasicDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        // Only the low three bits choose the mode, so a variant of 10 draws as mode 2.
        const int32_t mode = c.variant & 7;
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        if (mode == 1) {
            rs.set(GFX_RS_ZWRITEENABLE, 1);
            rs.set(GFX_RS_ALPHABLENDENABLE, 0);
        } else {
            // Blended particles test depth but do not write it, so they cannot hide other
            // particles drawn later behind them.
            rs.set(GFX_RS_ZWRITEENABLE, 0);
            rs.set(GFX_RS_ALPHABLENDENABLE, 1);
            // The table is indexed by the mode itself; its first two rows only fill the places of
            // modes 0 and 1 and are not read.
            static const uint32_t kFactors[6][2] = {{0, 0},
                                                    {0, 0},
                                                    {GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA},
                                                    {GFX_BLEND_ONE, GFX_BLEND_ONE},
                                                    {GFX_BLEND_ONE, GFX_BLEND_INVSRCCOLOR},
                                                    {GFX_BLEND_ZERO, GFX_BLEND_INVSRCCOLOR}};
            // Modes 0, 6 and 7 keep the blend factors that were set before.
            if (mode >= 2 && mode <= 5) {
                // With a source of 0.25 over a target of 0.8, mode 3 gives 1.05 before the
                // target's limit, mode 4 gives 0.25 + 0.8 * 0.75 = 0.85, and mode 5 gives 0.6.
                // Only mode 2 weighs by source alpha, so particles in modes 3 to 5 have to fade
                // through their colour.
                rs.set(GFX_RS_SRCBLEND, kFactors[mode][0]);
                rs.set(GFX_RS_DESTBLEND, kFactors[mode][1]);
            }
        }
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
        ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
        ts.set(0, GFX_TSS_TEXCOORDINDEX, 0);
        // Ends the chain after one stage, whatever an earlier pass left on stage 1.
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
        // Point filtering takes the nearest mip level without mixing two of them.
        ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_POINT);
        // Clamping keeps filtering at the sprite's border from mixing in the opposite edge.
        ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_CLAMP);
        ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_CLAMP);
    }

private:
    static constexpr uint8_t kSlots[1] = {0};
};

}  // namespace

enShaderParticle::enShaderParticle() { addPass(new ParticlePass()); }
