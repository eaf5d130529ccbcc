// enShaderNoise's pass and programs.
#include "engine/render/enShaderNoise.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/render/enBasicDeclarations.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderSupport.h"

namespace {

// Both noise layers take their coordinates from the vertex's x and z times a scale in c20, so they
// run on across neighbouring meshes. At x = 100 the coarse layer is at 0.7 plus the drift and the
// fine one at 67. The drift is added to u and v alike, which moves the layer diagonally.
const char* const kV4 =
    "void main() {\n"
    "    vec4 p = gfxRows(vec4(aPosition.xyz, 1.0), 5);\n"
    "    gl_Position = gfxClip(p);\n"
    "    vFog = gfxFogFactor(p.z);\n"
    "    vDiffuse = aDiffuse;\n"
    "    vTex0 = vec4(aTex0.xy, 0.0, 1.0);\n"
    "    vTex1 = vec4(aPosition.xz * vc[20].x + vc[20].w, 0.0, 1.0);\n"
    "    vTex2 = vec4(aPosition.xz * vc[20].y, 0.0, 1.0);\n"
    "}\n";

// The factor 2 makes mid-grey noise neutral: 0.5 * 2 * 0.5 stays 0.5. Each step is clamped by
// itself, so 0.8 under noise of 0.75 is cut from 1.2 to 1 before the finer layer applies. Alpha
// goes through the same steps as colour.
const char* const kP5 =
    "in vec4 vDiffuse;\n"
    "in vec4 vTex0;\n"
    "in vec4 vTex1;\n"
    "in vec4 vTex2;\n"
    "uniform sampler2D s0;\n"
    "uniform sampler2D s1;\n"
    "uniform sampler2D s2;\n"
    "void main() {\n"
    "    vec4 c = texture(s0, vTex0.xy) * vDiffuse;\n"
    "    c = clamp(c * 2.0 * texture(s1, vTex1.xy), 0.0, 1.0);\n"
    "    gfxColour = clamp(c * 2.0 * texture(s2, vTex2.xy), 0.0, 1.0);\n"
    "}\n";

// Stage 1 reads slot 2 and stage 2 reads slot 1, but beginDraw then replaces the texture of stage
// 2.
constexpr uint8_t kFullSlots[3] = {0, 2, 1};
constexpr uint8_t kSimpleSlots[2] = {0, 2};

class NoisePass : public enShaderPass {
public:
    // The simple form sets no programs, so the texture stages in applyStates do its work and the
    // second coordinates come from the vertex. The timer is held by reference and must outlive the
    // pass.
    NoisePass(bool simple, wsTimer& timer) : enShaderPass(simple ? 2 : 3, simple ? kSimpleSlots : kFullSlots), m_timer(timer) {
        if (!simple) {
            setVertexProgram({gfxVertexShaderVersion(1, 1), kV4});
            setPixelProgram({gfxPixelShaderVersion(1, 1), kP5});
        }
        m_bump = enResourceRef::fromPath("misc\\bump\\bump3");
    }
    const gfxVertexElement* vertexDeclaration() const override { return kLightmapDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        rs.set(GFX_RS_ZWRITEENABLE, 1);
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        rs.set(GFX_RS_ALPHABLENDENABLE, (c.flags & EN_SHADER_BLENDED) ? 1 : 0);
        rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
        rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        if (c.flags & EN_SHADER_CUTOUT) {
            rs.set(GFX_RS_ALPHATESTENABLE, 1);
            rs.set(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
            rs.set(GFX_RS_ALPHAREF, 128);
            // Cut-out wins over blended here, so this must come after the blended flag's setting
            // above.
            rs.set(GFX_RS_ALPHABLENDENABLE, 0);
        }
        for (uint32_t i = 0; i < 3; ++i) {
            ss.set(i, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
            ss.set(i, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
            ss.set(i, GFX_SAMP_MIPFILTER, GFX_TEXF_LINEAR);
            ts.set(i, GFX_TSS_TEXCOORDINDEX, i);
        }
        // These stages give the fixed-function form the program's first two steps: texture times
        // vertex colour, then twice the next texture. While a pixel program is bound they are not
        // used.
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
        ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
        ts.set(1, GFX_TSS_COLORARG1, GFX_TA_CURRENT);
        ts.set(1, GFX_TSS_COLORARG2, GFX_TA_TEXTURE);
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_MODULATE2X);
        ts.set(1, GFX_TSS_ALPHAARG1, GFX_TA_CURRENT);
        ts.set(1, GFX_TSS_ALPHAARG2, GFX_TA_TEXTURE);
        ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE2X);
    }
    void beginDraw(enPassContext& c) override {
        enDeviceState& s = *c.state;
        // Runs after passBegin has bound the material's textures, so the noise image replaces the
        // one from slot 1.
        s.textures().set(2, enBoundTexture(m_bump));
        // The matrix starts at constant 5, where the vertex program reads its rows.
        enSetVertexMatrix(s, 5, enWorldViewProjection(s));
        // The offset grows by 0.004 a second: 0.4 after 100 seconds and one whole texture width
        // after 250.
        const float f = enFraction(0.004f * float(m_timer.elapsedSeconds()));
        // In c20, x is the coarse scale, y the fine scale and w the drift; the vertex program does
        // not read z.
        enSetVertexVector(s, 20, 0.007f, 0.67f, 0.95f, f);
    }

private:
    wsTimer& m_timer;
    enResourceRef m_bump;
};

}  // namespace

// The pass refers to this object's own timer, which is a member and so already constructed when
// the body runs.
enShaderNoise::enShaderNoise(bool simple) { addPass(new NoisePass(simple, m_timer)); }
