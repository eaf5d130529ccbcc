// enShaderBasic's pass: the blend, cut-out and opaque states, filtering, and texture scrolling.
#include "engine/render/enShaderBasic.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/render/enBasicDeclarations.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enDrawTexture.h"
#include "engine/render/enTextureLookup.h"
#include "engine/render/enTextureScrollClock.h"

#include <cmath>

namespace {

// Colour is texture times diffuse, and alpha 0 (opaque surfaces leave the frame's alpha clear).
const char* const kP1 =
    "in vec4 vDiffuse;\n"
    "in vec4 vTex0;\n"
    "uniform sampler2D s0;\n"
    "void main() { gfxColour = vec4(texture(s0, vTex0.xy).rgb * vDiffuse.rgb, 0.0); }\n";

// One pass serves three looks, picked at draw time from the flags: opaque, blended and cut out.
// applyStates sets the blended or opaque base first and lets the cut-out block overwrite parts of
// it, so that order matters. beginDraw then handles what differs from object to object, the
// texture scrolling.
class BasicPass : public enShaderPass {
public:
    BasicPass(bool pixelShader, uint32_t maxAnisotropy) : enShaderPass(1, kSlots), m_pixelShader(pixelShader), m_maxAnisotropy(maxAnisotropy) {
        if (pixelShader) setPixelProgram({gfxPixelShaderVersion(1, 1), kP1});
        else validated = true;  // fixed function: only the version checks
    }
    const gfxVertexElement* vertexDeclaration() const override { return kBasicDeclaration; }

    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        const bool blended = c.flags & EN_SHADER_BLENDED, cutout = c.flags & EN_SHADER_CUTOUT;
        if (blended) {
            // Blended surfaces test depth without writing it, so they do not hide things drawn
            // later behind them.
            rs.set(GFX_RS_ZWRITEENABLE, 0);
            rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
            rs.set(GFX_RS_ALPHABLENDENABLE, 1);
            rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
            rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
            // "Greater than 0" drops just the fully transparent pixels, which would not change the
            // colour anyway.
            rs.set(GFX_RS_ALPHATESTENABLE, 1);
            rs.set(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
            rs.set(GFX_RS_ALPHAREF, 0);
        } else {
            rs.set(GFX_RS_ZWRITEENABLE, 1);
            rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
            rs.set(GFX_RS_ALPHABLENDENABLE, 0);
            rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
            rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        }
        // Runs after the block above so that a surface with both flags writes depth again.
        // Blending is not switched off here, so such a surface still blends.
        if (cutout) {
            rs.set(GFX_RS_ZWRITEENABLE, 1);
            rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
            rs.set(GFX_RS_ALPHATESTENABLE, 1);
            rs.set(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
            if (c.variant & 0x1) {
                // A soft-edged cut-out: a low reference, blended over what is behind.
                rs.set(GFX_RS_ALPHAREF, 16);
                rs.set(GFX_RS_ALPHABLENDENABLE, 1);
                rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
                rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
            } else {
                // A hard edge: alpha 129 to 255 is drawn and 0 to 128 is dropped.
                rs.set(GFX_RS_ALPHAREF, 128);
            }
        }
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
        if (!blended && !cutout) {
            // The top byte is alpha, so the factor supplies alpha 0, and SELECTARG1 passes it on
            // unchanged. This gives the fixed-function path the same alpha as the pixel program.
            rs.set(GFX_RS_TEXTUREFACTOR, 0x00FFFFFF);
            ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TFACTOR);
            ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
            ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
        } else {
            ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
            ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
            ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
        }
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        // Half the device's limit is used: 16 gives 8, and 4 gives 2. A limit of 3 would halve to
        // 1, which is no anisotropy, so 3 and below take the linear filters.
        if ((c.variant & 0x2) && m_maxAnisotropy > 3) {
            ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_ANISOTROPIC);
            ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_ANISOTROPIC);
            ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_LINEAR);
            ss.set(0, GFX_SAMP_MAXANISOTROPY, m_maxAnisotropy / 2);
        } else {
            ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
            ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
            ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_LINEAR);
        }
        // A bias of -2 picks mip levels two steps more detailed, level 1 instead of level 3 for
        // example. The state wants the float's bits.
        if (c.variant & 0x4) ss.set(0, GFX_SAMP_MIPMAPLODBIAS, enFloatBits(-2.0f));
        ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
        ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP);
        // Writing alpha 0 into the frame needs the alpha bit of the mask. Blended and cut-out
        // surfaces on the fixed-function path leave the mask as it is.
        if (m_pixelShader || (!blended && !cutout)) rs.set(GFX_RS_COLORWRITEENABLE, 15);
    }

    void beginDraw(enPassContext& c) override {
        enDrawTexture* t = nullptr;
        // The first texture of the object decides the scrolling; with no list, an empty list or no
        // texture found, the object is drawn without it.
        if (c.textures && !c.textures->empty()) t = enResourceServices::instance().textures().getTexture((*c.textures)[0]);
        if (t && t->scrolls()) {
            // Read once, so that u and v belong to the same moment.
            const double seconds = enTextureScrollClock::instance().seconds();
            m_matrix = gfxMatrix::identity();
            // Two-component coordinates enter the texture matrix as (u, v, 1), so the third row is
            // what shifts them.
            m_matrix.m[2][0] = enScrollOffset(seconds, t->stepDivisor, t->uSpeed);
            m_matrix.m[2][1] = enScrollOffset(seconds, t->stepDivisor, t->vSpeed);
            c.state->stageStates().set(0, GFX_TSS_TEXTURETRANSFORMFLAGS, GFX_TTFF_COUNT2);
            c.state->transforms().set(GFX_TS_TEXTURE0, m_matrix);
        } else {
            // Needed for still textures too: the flag stays on the device, and the previous
            // object's scroll would otherwise carry over.
            c.state->stageStates().set(0, GFX_TSS_TEXTURETRANSFORMFLAGS, GFX_TTFF_DISABLE);
        }
    }

private:
    static constexpr uint8_t kSlots[1] = {0};
    bool m_pixelShader;
    uint32_t m_maxAnisotropy;
    gfxMatrix m_matrix = gfxMatrix::identity();
};

}  // namespace

float enScrollOffset(double seconds, float period, float rate) {
    // The period comes from a texture file: 0 or NaN would put NaN into the texture matrix.
    const double d = (period == 0.0f || std::isnan(period)) ? 1.0 : double(period);
    // Whole steps only, so the texture moves in jumps. With 2 seconds, period 4 and rate 0.25, k
    // is 30, x is 7.5 and the offset is 0.5.
    const double k = std::floor(seconds / d * 60.0);
    const double x = k * double(rate);
    // Subtracting the floor also wraps negative rates upward: -3.75 becomes 0.25. Wrapping in
    // double before narrowing keeps the fraction precise after a long run, and an infinite or NaN
    // rate ends as 0.
    return std::isfinite(x) ? float(x - std::floor(x)) : 0.0f;
}

enShaderBasic::enShaderBasic(bool pixelShader, uint32_t maxAnisotropy) { addPass(new BasicPass(pixelShader, maxAnisotropy)); }
