// The water, running water and surf passes with their programs and the ripple texture.
#include "engine/render/enShaderWater.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/render/enBasicDeclarations.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShaderSupport.h"

#include <cmath>
#include <cstring>

namespace {

// The ripple's tiling from the position's x and z; the screen position mapped to 0..1 and
// multiplied back by w (in the third and fourth components) for the projected lookup; the water
// texture of stage 2 by the vertex's own coordinates.
const char* const kW1 =
    "void main() {\n"
    "    vec4 p = gfxRows(vec4(aPosition.xyz, 1.0), 0);\n"
    "    gl_Position = gfxClip(p);\n"
    "    vFog = gfxFogFactor(p.z);\n"
    "    vDiffuse = aDiffuse;\n"
    "    vTex0 = vec4(aPosition.xz * 0.004, 0.0, 1.0);\n"
    "    vTex1 = vec4(p.xy * 0.5 + 0.5 * p.w, p.w, p.w);\n"
    "    vTex2 = vec4(aTex0.xy, 0.0, 1.0);\n"
    "}\n";
// The texture flowing along v by c9.
const char* const kW2 =
    "void main() {\n"
    "    vec4 p = gfxRows(vec4(aPosition.xyz, 1.0), 0);\n"
    "    gl_Position = gfxClip(p);\n"
    "    vFog = gfxFogFactor(p.z);\n"
    "    vDiffuse = aDiffuse;\n"
    "    vTex0 = vec4(aTex0.xy + vc[9].xy, 0.0, 1.0);\n"
    "}\n";
// Two layers of one texture drifting apart by c10.
const char* const kW3 =
    "void main() {\n"
    "    vec4 p = gfxRows(vec4(aPosition.xyz, 1.0), 0);\n"
    "    gl_Position = gfxClip(p);\n"
    "    vFog = gfxFogFactor(p.z);\n"
    "    vDiffuse = aDiffuse;\n"
    "    vTex0 = vec4(aTex0.xy + vec2(vc[10].z, vc[10].y), 0.0, 1.0);\n"
    "    vTex1 = vec4(aTex0.xy + vec2(vc[10].w, vc[10].x), 0.0, 1.0);\n"
    "}\n";
// Each layer by its own alpha, weighted by c1.w and c2.w.
const char* const kS1 =
    "in vec4 vTex0;\nin vec4 vTex1;\n"
    "uniform sampler2D s0;\nuniform sampler2D s1;\n"
    "void main() {\n"
    "    vec4 a = texture(s0, vTex0.xy), b = texture(s1, vTex1.xy);\n"
    "    float wa = a.a * pc[1].w, wb = b.a * pc[2].w;\n"
    "    gfxColour = clamp(vec4(a.rgb * wa + b.rgb * wb, wa + wb), 0.0, 1.0);\n"
    "}\n";

constexpr uint8_t kTwoSlots[2] = {0, 1};
constexpr uint8_t kOneSlot[1] = {0};

// Water and surf ask for dithering, running water does not.
void noLightingExtras(enRenderStateCache& rs, bool dither) {
    // Kept for the device's sake; the GL back-end has no ambient light, dithering or specular.
    rs.set(GFX_RS_AMBIENT, 0xFFFFFFFF);
    rs.set(GFX_RS_DITHERENABLE, dither ? 1 : 0);
    rs.set(GFX_RS_SPECULARENABLE, 0);
}

// Draws water in one of two ways, fixed at construction. With a vertex program, a ripple texture
// disturbs a projected reflection that is then blended with the water texture; without one, the
// water texture is simply multiplied by the vertex colour. The other methods tell the two apart by
// hasVertexProgram().
class WaterPass : public enShaderPass {
public:
    WaterPass(const enShaderDeviceInfo& d, wsTimer& timer) : enShaderPass(2, kTwoSlots), m_timer(timer) {
        // The low 16 bits hold major and minor version, a byte each, so 0xFFFE0101 masks to
        // 0x0101, version 1.1, and passes.
        if ((d.hardwareVertexShaderVersion & 0xFFFF) >= 0x101) {
            setVertexProgram({gfxVertexShaderVersion(1, 1), kW1});
            makeRipple();
        }
        // Only the name is kept. The texture is looked up again at each draw, so a target created
        // or replaced later is still found.
        m_reflection = enResourceRef::fromPath("reflectionwater");
    }
    // The pass holds the reference that createTexture gave it and gives it back here.
    ~WaterPass() override {
        if (m_ripple) m_ripple->release();
    }
    gfxTexture* ripple() const { return m_ripple; }
    const gfxVertexElement* vertexDeclaration() const override { return kNormalDeclaration; }

    // Sets what stays the same from draw to draw; beginDraw adds the textures, the moving values
    // and the matrix.
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        // Without a program, one opaque stage does all the work. Blending is off, so the two blend
        // factors have no effect until something enables it.
        if (!hasVertexProgram()) {
            rs.set(GFX_RS_ZWRITEENABLE, 1);
            rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
            rs.set(GFX_RS_ALPHABLENDENABLE, 0);
            rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
            rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
            ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
            ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
            ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
            rs.set(GFX_RS_TEXTUREFACTOR, 0x00FFFFFF);  // opaque water writes alpha 0
            ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TFACTOR);
            ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
            ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
            ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
            ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
            ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
            ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_LINEAR);
            return;
        }
        noLightingExtras(rs, true);
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
        // The ripple can push reflection coordinates past 0 or 1; clamping repeats the edge there,
        // where wrapping would show the opposite side of the image.
        ss.set(1, GFX_SAMP_ADDRESSU, GFX_TADDRESS_CLAMP);
        ss.set(1, GFX_SAMP_ADDRESSV, GFX_TADDRESS_CLAMP);
        for (uint32_t i = 0; i < 2; ++i) {
            ss.set(i, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
            ss.set(i, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
        }
        // Ends the cascade after stages 0 to 2, which beginDraw fills.
        ts.set(3, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(3, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
    }

    // Expects the object's water texture in slot 0 and rearranges the slots: ripple in 0,
    // reflection in 1, water in 2.
    void beginDraw(enPassContext& c) override {
        if (!hasVertexProgram()) return;
        enDeviceState& s = *c.state;
        enTextureStageCache& ts = s.stageStates();
        enSamplerStateCache& ss = s.samplers();
        // Must be read before slot 0 receives the ripple, or the water texture would be lost.
        gfxBaseTexture* water = s.textures().get(0);
        const float t = float(m_timer.elapsedSeconds());
        // A rotation scaled by 0.02 that turns at 3 radians a second, one turn in about 2.1
        // seconds. At t = 0 it is k = 0.02, l = 0, so a full ripple value of 1 shifts the
        // reflection lookup by 0.02.
        const float k = 0.02f * std::cos(3.0f * t), l = 0.02f * std::sin(3.0f * t);
        s.textures().set(0, m_ripple);
        ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
        ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP);
        // This operation draws no colour of its own: it multiplies the ripple texel by the 2x2
        // matrix below and adds the result to stage 1's coordinates. The matrix entries are floats
        // passed as raw bits, because stage states are integers.
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_BUMPENVMAPLUMINANCE);
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_BUMPENVMAT00, enFloatBits(k));
        ts.set(0, GFX_TSS_BUMPENVMAT01, enFloatBits(-l));
        ts.set(0, GFX_TSS_BUMPENVMAT10, enFloatBits(l));
        ts.set(0, GFX_TSS_BUMPENVMAT11, enFloatBits(k));
        ts.set(0, GFX_TSS_BUMPENVLSCALE, enFloatBits(0.8f));
        ts.set(0, GFX_TSS_BUMPENVLOFFSET, enFloatBits(0.0f));
        s.textures().set(1, enBoundTexture(m_reflection));
        ts.set(1, GFX_TSS_TEXCOORDINDEX, GFX_TSS_TCI_CAMERASPACEPOSITION);
        // Divides by the third component, which kW1 sets to p.w. At the right edge p.x equals p.w,
        // so x is 0.5w + 0.5w = w and the lookup lands on 1; at the left edge it lands on 0.
        ts.set(1, GFX_TSS_TEXTURETRANSFORMFLAGS, uint32_t(GFX_TTFF_COUNT3) | GFX_TTFF_PROJECTED);
        ts.set(1, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
        s.textures().set(2, water);
        ts.set(2, GFX_TSS_COLORARG1, GFX_TA_CURRENT);
        ts.set(2, GFX_TSS_COLORARG2, GFX_TA_TEXTURE);
        // Mixes by the alpha of the texture factor set below: the reflection gets that share and
        // the water texture the rest.
        ts.set(2, GFX_TSS_COLOROP, GFX_TOP_BLENDFACTORALPHA);
        s.renderStates().set(GFX_RS_TEXTUREFACTOR, enShaderWater::kReflectionFactor);
        // Fills c0 to c3, which kW1 reads as the rows starting at 0.
        enSetVertexMatrix(s, 0, enWorldViewProjection(s));
    }

private:
    // Creates a single-level texture of two signed bytes a texel and fills it from enRippleTexels.
    // If there is no device or creation fails, m_ripple stays null.
    void makeRipple() {
        gfxDevice* d = enRenderSystem::instance().device();
        const uint32_t n = enShaderWater::kRippleSize;
        if (!d || d->createTexture(n, n, 1, 0, GFX_FMT_V8U8, GFX_POOL_MANAGED, &m_ripple) != GFX_OK) {
            m_ripple = nullptr;
            return;
        }
        const std::vector<int8_t> texels = enRippleTexels();
        gfxLockedRect lr;
        if (m_ripple->lockRect(0, lr, nullptr, 0) != GFX_OK) return;
        // Copied row by row because the locked surface's pitch may be larger than the n * 2 bytes
        // of a row.
        for (uint32_t y = 0; y < n; ++y) std::memcpy(static_cast<uint8_t*>(lr.bits) + y * uint32_t(lr.pitch), &texels[size_t(y) * n * 2], n * 2);
        m_ripple->unlockRect(0);
    }

    // Belongs to the shader type that creates the pass. The base class deletes the passes after
    // the derived type's members are gone, so a pass destructor must not use the timer.
    wsTimer& m_timer;
    gfxTexture* m_ripple = nullptr;
    enResourceRef m_reflection;
};

// Blends one texture over the scene while its coordinates flow along v.
class RunningWaterPass : public enShaderPass {
public:
    explicit RunningWaterPass(wsTimer& timer) : enShaderPass(2, kTwoSlots), m_timer(timer) { setVertexProgram({gfxVertexShaderVersion(1, 1), kW2}); }
    const gfxVertexElement* vertexDeclaration() const override { return kNormalDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        noLightingExtras(rs, false);
        rs.set(GFX_RS_ALPHABLENDENABLE, 1);
        rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
        rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        // Colour comes from the texture alone; the vertex colour contributes only its alpha, as a
        // fade.
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
        ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
        ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP);
        ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_LINEAR);
        // The bias is a float passed as bits; -1.5 selects mip levels one and a half steps
        // sharper.
        ss.set(0, GFX_SAMP_MIPMAPLODBIAS, enFloatBits(-1.5f));
    }
    // At 5 seconds the offset is 2.5, which wraps to 0.5. The wrap is at a whole number, so with
    // repeating addressing the picture doesn't jump, and it is taken in double before narrowing to
    // float.
    void beginDraw(enPassContext& c) override {
        enDeviceState& s = *c.state;
        enSetVertexMatrix(s, 0, enWorldViewProjection(s));
        // Half a unit a second along v, wrapping every 2.
        enSetVertexVector(s, 9, 0.0f, float(std::fmod(0.5 * m_timer.elapsedSeconds(), 2.0)), 0.0f, 0.0f);
    }

private:
    wsTimer& m_timer;
};

// Draws two copies of one texture that slide against each other along v while their weights swing
// in opposite directions.
class SurfPass : public enShaderPass {
public:
    explicit SurfPass(wsTimer& timer) : enShaderPass(2, kTwoSlots), m_timer(timer) {
        setVertexProgram({gfxVertexShaderVersion(1, 1), kW3});
        setPixelProgram({gfxPixelShaderVersion(1, 1), kS1});
    }
    const gfxVertexElement* vertexDeclaration() const override { return kNormalDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enSamplerStateCache& ss = c.state->samplers();
        // Tested against depth but not written, so the blended surf doesn't hide what is drawn
        // behind it later.
        rs.set(GFX_RS_ZWRITEENABLE, 0);
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        noLightingExtras(rs, true);
        rs.set(GFX_RS_ALPHABLENDENABLE, 1);
        rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
        rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        for (uint32_t i = 0; i < 2; ++i) {
            ss.set(i, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
            ss.set(i, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
            ss.set(i, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
            // The layers repeat along u, but v is clamped so that sliding doesn't bring in the
            // texture's far edge.
            ss.set(i, GFX_SAMP_ADDRESSV, GFX_TADDRESS_CLAMP);
        }
    }
    void beginDraw(enPassContext& c) override {
        enDeviceState& s = *c.state;
        enTextureStageCache& ts = s.stageStates();
        // The second layer samples the object's own texture, so slot 0 must be bound before this.
        s.textures().set(1, s.textures().get(0));
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
        ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        enSetVertexMatrix(s, 0, enWorldViewProjection(s));
        const double t = m_timer.elapsedSeconds();
        // One full swing takes 4 pi seconds, about 12.6.
        const float sw = float(std::sin(t / 2.0));
        float a, b;
        // At sw = 1, a is 1 and b is 0.05; at sw = -1, a is 0.05 and b is 1.
        if (sw > 0.0f) {
            a = 0.25f * sw + 0.75f;
            b = 0.5f - 0.45f * sw;
        } else {
            a = 0.45f * sw + 0.5f;
            b = 0.75f - 0.25f * sw;
        }
        // Runs from 0 to 0.5. Layer 0 is shifted along v by f and layer 1 by 0.5 - f, so at sw = 1
        // the heavy layer 1 is unshifted, and at sw = -1 the heavy layer 0 is.
        const float f = (sw + 1.0f) / 4.0f;
        // One texture width in 30 seconds, wrapping at 30, a whole number, so repeating u shows no
        // jump. At 915 seconds, 30.5 becomes 0.5.
        const float g = float(std::fmod(t / 30.0, 30.0));
        enSetVertexVector(s, 10, 0.5f - f, f, g, 1.0f - g);
        // The program reads only w: a weighs layer 1 through c2, b weighs layer 0 through c1.
        enSetPixelVector(s, 2, 0.0f, 0.0f, 0.0f, a);
        enSetPixelVector(s, 1, 0.0f, 0.0f, 0.0f, b);
    }

private:
    wsTimer& m_timer;
};

}  // namespace

// Returns rows of du, dv byte pairs. The sums run on from texel to texel and from one row to the
// next, so the loop order is part of the result.
std::vector<int8_t> enRippleTexels() {
    const uint32_t n = enShaderWater::kRippleSize;
    std::vector<int8_t> out(size_t(n) * n * 2);
    uint8_t du = 0, dv = 0;
    for (uint32_t row = 0; row < n; ++row)
        for (uint32_t column = 0; column < n; ++column) {
            const double x = double(column) / 256.0 - 0.5, y = double(row) / 256.0 - 0.2;
            // For the first texel x = -0.5 and y = -0.2, so a = -31.5 and b = -105. Then du = 15 -
            // 7 = 8 and dv = -1 + 31 = 30.
            const double a = (0.85 * x - y) * 140.0, b = (x + y) * 150.0;
            // Running sums kept in 8 bits: they wrap, which is what makes the pattern.
            du = uint8_t(du + int32_t(std::trunc(16.0 * std::cos(a))) - int32_t(std::trunc(-32.0 * std::cos(b))));
            dv = uint8_t(dv + int32_t(std::trunc(16.0 * std::sin(a))) - int32_t(std::trunc(-32.0 * std::sin(b))));
            const size_t i = (size_t(row) * n + column) * 2;
            // Reads the same bits as signed, so a sum of 200 is stored as -56.
            out[i] = int8_t(du);
            out[i + 1] = int8_t(dv);
        }
    return out;
}

enShaderWater::enShaderWater(bool simple, const enShaderDeviceInfo& device) {
    (void)simple;
    // The base type takes ownership of the pass, which borrows this object's timer.
    addPass(new WaterPass(device, m_timer));
}

// The pointer is borrowed and lasts as long as the pass; it is null when there is no pass or the
// pass made no ripple.
gfxTexture* enShaderWater::rippleTexture() const {
    const auto* p = passCount() ? dynamic_cast<const WaterPass*>(pass(0)) : nullptr;
    return p ? p->ripple() : nullptr;
}

enShaderRunningWater::enShaderRunningWater() { addPass(new RunningWaterPass(m_timer)); }
enShaderSurf::enShaderSurf() { addPass(new SurfPass(m_timer)); }
