// enShaderSky's pass and programs.
#include "engine/render/enShaderSky.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/render/enPostEffects.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderSupport.h"

namespace {

// Draws a textured surface that is tested against depth but leaves none behind, with its
// brightness set by one pixel constant. applyStates chooses blending and alpha testing from the
// row's flags, and beginDraw then uploads what the two programs read: the matrix at c5 for this
// one and the brightness at pixel c0 for the next. The register numbers in the program texts and
// in beginDraw must change together.
const char* const kK1 =
    "void main() {\n"
    "    vec4 p = gfxRows(vec4(aPosition.xyz, 1.0), 5);\n"
    "    gl_Position = gfxClip(p);\n"
    "    vFog = gfxFogFactor(p.z);\n"
    "    vDiffuse = aDiffuse;\n"
    "    vTex0 = vec4(aTex0.xy, 0.0, 1.0);\n"
    "}\n";
// Only the colour is scaled; the texel's alpha passes through unchanged, so dimming affects
// neither the blend nor the alpha test.
const char* const kS2 =
    "in vec4 vTex0;\n"
    "uniform sampler2D s0;\n"
    "void main() {\n"
    "    vec4 t = texture(s0, vTex0.xy);\n"
    "    gfxColour = vec4(t.rgb * pc[0].rgb, t.a);\n"
    "}\n";

class SkyPass : public enShaderPass {
public:
    SkyPass() : enShaderPass(1, kSlots) {
        setVertexProgram({gfxVertexShaderVersion(1, 1), kK1});
        setPixelProgram({gfxPixelShaderVersion(1, 1), kS2});
    }
    const gfxVertexElement* vertexDeclaration() const override { return kSkyDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enSamplerStateCache& ss = c.state->samplers();
        // Whatever is drawn afterwards passes the depth test as if the sky were not there.
        rs.set(GFX_RS_ZWRITEENABLE, 0);
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        rs.set(GFX_RS_ALPHABLENDENABLE, (c.flags & EN_SHADER_BLENDED) ? 1 : 0);
        rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
        rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        if (c.flags & EN_SHADER_CUTOUT) {
            // Cut out with blending kept on.
            rs.set(GFX_RS_ALPHATESTENABLE, 1);
            rs.set(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
            // The comparison is strict: an alpha of 129 is drawn and 128 is dropped.
            rs.set(GFX_RS_ALPHAREF, 128);
        }
        ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
        ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP);
        rs.set(GFX_RS_COLORWRITEENABLE, 15);
    }
    void beginDraw(enPassContext& c) override {
        enDeviceState& s = *c.state;
        enSetVertexMatrix(s, 5, enWorldViewProjection(s));
        const enPostEffects* post = enRenderSystem::instance().postEffects;
        // A missing post-effects object counts as its shader path being off. With the path on, a
        // texel value of 200 comes out as 160.
        const float k = post && post->shaderPath() ? 0.8f : 1.0f;
        enSetPixelVector(s, 0, k, k, k, 1.0f);
    }

private:
    static constexpr uint8_t kSlots[1] = {0};
};

}  // namespace

enShaderSky::enShaderSky() { addPass(new SkyPass()); }
