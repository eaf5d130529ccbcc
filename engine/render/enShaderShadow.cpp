// enShaderShadow's pass.
#include "engine/render/enShaderShadow.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/render/enBasicDeclarations.h"

namespace {

// One saved projection for every shadow pass: a draw's end puts back what its beginning saved.
gfxMatrix g_savedProjection = gfxMatrix::identity();

// Sets neither a vertex nor a pixel program, so the result comes from the fixed transforms and
// texture stage 0. That is why changing the projection transform is enough to move the draw.
class ShadowPass : public enShaderPass {
public:
    ShadowPass() : enShaderPass(1, kSlots) {}
    const gfxVertexElement* vertexDeclaration() const override { return kBasicDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        const bool darken = c.variant & 0x1;
        rs.set(GFX_RS_ZWRITEENABLE, 0);
        // Depth is tested but not written, so overlapping shadows and decals do not block one
        // another.
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        rs.set(GFX_RS_ALPHABLENDENABLE, 1);
        rs.set(GFX_RS_ALPHATESTENABLE, 0);
        // With a zero source the texture's colour drops out and the frame is multiplied by 1 -
        // alpha. A texture alpha of 128 times 80/255 gives about 40/255, leaving some 84% of the
        // frame.
        rs.set(GFX_RS_SRCBLEND, darken ? GFX_BLEND_ZERO : GFX_BLEND_SRCALPHA);
        rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
        ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_ALPHAARG2, darken ? GFX_TA_TFACTOR : GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
        if (darken) rs.set(GFX_RS_TEXTUREFACTOR, enShaderShadow::kShadowFactor);
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MIPFILTER, darken ? GFX_TEXF_POINT : GFX_TEXF_NONE);
        ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
        ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP);
    }
    // There is one saved matrix, so each beginDraw needs its endDraw before the next begins; a
    // nested one would overwrite the projection to be restored.
    void beginDraw(enPassContext& c) override {
        g_savedProjection = c.state->transforms().get(GFX_TS_PROJECTION);
        gfxMatrix pulled = g_savedProjection;
        // The shift is made before the divide by w, so under a perspective projection it shrinks
        // with distance: 0.001 of depth at w = 1, 0.0001 at w = 10.
        pulled.m[3][2] -= 0.001f;  // the z translation: drawn a little toward the camera
        c.state->transforms().set(GFX_TS_PROJECTION, pulled);
    }
    void endDraw(enPassContext& c) override { c.state->transforms().set(GFX_TS_PROJECTION, g_savedProjection); }

private:
    static constexpr uint8_t kSlots[1] = {0};
};

}  // namespace

enShaderShadow::enShaderShadow() { addPass(new ShadowPass()); }
