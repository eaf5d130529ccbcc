// The environment-map passes.
#include "engine/render/enShaderEnvMap.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderSupport.h"

namespace {

/// Camera-space normals from -1..1 to 0..1 in u and v.
gfxMatrix halfMatrix() {
    // The fourth row is the offset, as the generated coordinates are row vectors with w = 1: u =
    // 0.5 x + 0.5 takes -1 to 0, 0 to 0.5 and 1 to 1, and v does the same with y.
    gfxMatrix m = gfxMatrix::identity();
    m.m[0][0] = 0.5f;
    m.m[1][1] = 0.5f;
    m.m[3][0] = 0.5f;
    m.m[3][1] = 0.5f;
    return m;
}

/// The blend and cut-out states the three passes share.
void translucency(enPassContext& c) {
    // EnvMapPass and ChromePass call this; ChromRealPass sets its own depth states and no
    // blending. Depth writing stays on here even for blended draws, unlike in the
    // dynamic-reflection pass.
    enRenderStateCache& rs = c.state->renderStates();
    rs.set(GFX_RS_ZWRITEENABLE, 1);
    rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
    rs.set(GFX_RS_ALPHABLENDENABLE, (c.flags & EN_SHADER_BLENDED) ? 1 : 0);
    rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
    rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
    // Placed after the blend state so that cut-out wins when both flags are set. Alpha must exceed
    // 128 for a pixel to be drawn.
    if (c.flags & EN_SHADER_CUTOUT) {
        rs.set(GFX_RS_ALPHATESTENABLE, 1);
        rs.set(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
        rs.set(GFX_RS_ALPHAREF, 128);
        rs.set(GFX_RS_ALPHABLENDENABLE, 0);
    }
}

// Smooths within a mip level; the caller chooses how levels are mixed, linear for EnvMapPass and
// point for ChromePass.
void linear(enSamplerStateCache& ss, uint32_t sampler, uint32_t mip) {
    ss.set(sampler, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
    ss.set(sampler, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
    ss.set(sampler, GFX_SAMP_MIPFILTER, mip);
}

constexpr uint8_t kTwoSlots[2] = {0, 1};
constexpr uint8_t kOneSlot[1] = {0};

// Multiplies the base texture by the vertex colour and adds an environment map looked up by the
// camera-space normal. The map is whatever stage 1 already holds, unless variant bit 0x4 puts the
// rubber map there.
class EnvMapPass : public enShaderPass {
public:
    EnvMapPass() : enShaderPass(2, kTwoSlots), m_matrix(halfMatrix()), m_rubber(enResourceRef::fromPath("envmaps/rubber")) {}
    const gfxVertexElement* vertexDeclaration() const override { return kNormalDeclaration; }
    void applyStates(enPassContext& c) override {
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        translucency(c);
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
        ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
        ts.set(0, GFX_TSS_TEXCOORDINDEX, 0);
        ts.set(1, GFX_TSS_COLORARG1, GFX_TA_CURRENT);
        ts.set(1, GFX_TSS_COLORARG2, GFX_TA_TEXTURE);
        // The sum saturates: a lit base of 0.7 plus 0.5 from the map gives 1.
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_ADD);
        ts.set(1, GFX_TSS_ALPHAARG1, GFX_TA_CURRENT);
        ts.set(1, GFX_TSS_ALPHAARG2, GFX_TA_TEXTURE);
        // Alpha is multiplied although colour is added, so a map with alpha 1 leaves the
        // translucency of the base as it is.
        ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
        ts.set(1, GFX_TSS_TEXCOORDINDEX, GFX_TSS_TCI_CAMERASPACENORMAL);
        // Makes the device run the generated normal through the stage's texture matrix and keep
        // two coordinates. It works together with the matrix set at the end of this method, whose
        // index has to match the stage.
        ts.set(1, GFX_TSS_TEXTURETRANSFORMFLAGS, GFX_TTFF_COUNT2);
        ts.set(2, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(2, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        linear(ss, 0, GFX_TEXF_LINEAR);
        linear(ss, 1, GFX_TEXF_LINEAR);
        c.state->transforms().set(GFX_TS_TEXTURE0 + 1, m_matrix);
    }
    void beginDraw(enPassContext& c) override {
        if (c.variant & 0x4) c.state->textures().set(1, enBoundTexture(m_rubber));
    }

private:
    gfxMatrix m_matrix;
    enResourceRef m_rubber;
};

// Shows an environment map alone, looked up by the camera-space normal. beginDraw always replaces
// the texture in stage 0, so the object's own texture does not appear.
class ChromePass : public enShaderPass {
public:
    ChromePass() : enShaderPass(2, kTwoSlots), m_matrix(halfMatrix()) {
        // The order is tied to the indices beginDraw picks from the variant; the last entry is the
        // default.
        m_maps[0] = enResourceRef::fromPath("envmaps/anodisedmetal");
        m_maps[1] = enResourceRef::fromPath("envmaps/anodisedmetalblack");
        m_maps[2] = enResourceRef::fromPath(enShaderChrome::kSpecialMap);
        m_maps[3] = enResourceRef::fromPath("envmaps/chrome");
    }
    const gfxVertexElement* vertexDeclaration() const override { return kNormalDeclaration; }
    void applyStates(enPassContext& c) override {
        enTextureStageCache& ts = c.state->stageStates();
        translucency(c);
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_TEXTURE);
        // Passes the texture through and ignores the vertex colour. Alpha does the same, so
        // blending and cut-out go by the alpha of the map.
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG2);
        ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG2);
        ts.set(0, GFX_TSS_TEXCOORDINDEX, GFX_TSS_TCI_CAMERASPACENORMAL);
        ts.set(0, GFX_TSS_TEXTURETRANSFORMFLAGS, GFX_TTFF_COUNT2);
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        linear(c.state->samplers(), 0, GFX_TEXF_POINT);
        c.state->transforms().set(GFX_TS_TEXTURE0, m_matrix);
    }
    void beginDraw(enPassContext& c) override {
        const int32_t v = c.variant;
        // The lowest of the three bits wins: variant 0x6 gives map 0, 0x8 gives map 2, and a
        // variant with none of them gives the chrome map.
        const int map = (v & 0x2) ? 0 : (v & 0x4) ? 1 : (v & 0x8) ? 2 : 3;
        c.state->textures().set(0, enBoundTexture(m_maps[map]));
    }

private:
    gfxMatrix m_matrix;
    enResourceRef m_maps[4];
};

// View-space position and normal; the eye vector reflected about the normal, as sphere-map
// coordinates flipped in v for both stages.
const char* const kR1 =
    "void main() {\n"
    "    vec4 v = vec4(aPosition.xyz, 1.0);\n"
    "    vec3 p = gfxRows(v, 0).xyz;\n"
    "    vec3 n = gfxRows(vec4(aNormal.xyz, 0.0), 0).xyz;\n"
    "    n = dot(n, n) > 0.0 ? normalize(n) : n;\n"
    "    vec3 e = dot(p, p) > 0.0 ? -normalize(p) : vec3(0.0, 0.0, -1.0);\n"
    "    vec3 r = 2.0 * dot(n, e) * n - e;\n"
    "    vec2 m = r.xy / sqrt(max((1.0 - r.z) * 0.5, 1e-6)) * 0.25 + 0.5;\n"
    "    vTex0 = vec4(m.x, -m.y, 1.0, 1.0);\n"
    "    vTex1 = vTex0;\n"
    "    vec4 clip = gfxRows(v, 8);\n"
    "    gl_Position = gfxClip(clip);\n"
    "    vFog = gfxFogFactor(clip.z);\n"
    "    vDiffuse = aDiffuse;\n"
    "}\n";

// Comes in two forms that share their states and bindings: two stages with fixed vertex
// processing, which blend the reflection with the chrome map, or one slot with the vertex program
// kR1, which computes sphere-map coordinates.
class ChromRealPass : public enShaderPass {
public:
    explicit ChromRealPass(bool twoStage) : enShaderPass(twoStage ? 2 : 1, twoStage ? kTwoSlots : kOneSlot) {
        if (!twoStage) setVertexProgram({gfxVertexShaderVersion(1, 1), kR1});
        m_reflection = enResourceRef::fromPath("reflection0");
        m_defaultReflection = enResourceRef::fromPath("envmaps/defaultreflection");
        m_chrome = enResourceRef::fromPath("envmaps/chrome");
    }
    const gfxVertexElement* vertexDeclaration() const override { return kNormalDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        rs.set(GFX_RS_ZWRITEENABLE, 1);
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
        rs.set(GFX_RS_TEXTUREFACTOR, 0x60606060);  // the reflection at 0x60/255 over the chrome
        ts.set(1, GFX_TSS_COLORARG1, GFX_TA_CURRENT);
        ts.set(1, GFX_TSS_COLORARG2, GFX_TA_TEXTURE);
        // 0x60/255 is about 0.376, so a reflection of 1.0 over a chrome value of 0.5 gives 0.376 +
        // 0.312 = 0.688.
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_BLENDFACTORALPHA);
        for (uint32_t i = 0; i < 2; ++i) {
            ss.set(i, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
            ss.set(i, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
            // Wrapping is needed because coordinates fall below zero: kR1 writes -m.y, and -0.25
            // wraps to 0.75, which is the flip 1 - 0.25.
            ss.set(i, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
            ss.set(i, GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP);
            ts.set(i, GFX_TSS_TEXCOORDINDEX, GFX_TSS_TCI_CAMERASPACENORMAL);
            ts.set(i, GFX_TSS_TEXTURETRANSFORMFLAGS, GFX_TTFF_COUNT2);
        }
    }
    void beginDraw(enPassContext& c) override {
        enDeviceState& s = *c.state;
        // The target is checked at each draw, and the default map takes its place while it does
        // not exist.
        s.textures().set(0, enBoundTexture(enOffscreenTargetExists(m_reflection) ? m_reflection : m_defaultReflection));
        s.textures().set(1, enBoundTexture(m_chrome));
        // The registers match what kR1 reads: world-view rows from 0 for position and normal, and
        // the full transform from 8 for the clip position.
        enSetVertexMatrix(s, 0, enWorldView(s));
        enSetVertexMatrix(s, 8, enWorldViewProjection(s));
    }

private:
    enResourceRef m_reflection, m_defaultReflection, m_chrome;
};

}  // namespace

enShaderEnvMap::enShaderEnvMap() { addPass(new EnvMapPass()); }
enShaderChrome::enShaderChrome() { addPass(new ChromePass()); }
enShaderChromReal::enShaderChromReal(bool twoStage) { addPass(new ChromRealPass(twoStage)); }
