// The glow, streak and ghost shaders' pass, states and programs.
#include "engine/render/enShaderHdr.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/render/enPassContext.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderPass.h"

namespace {

/// Position (4 floats) at 0, colour at 16, texture coordinates 0 at 20.
constexpr gfxVertexElement kHdrDeclaration[] = {
    {0, 0, GFX_DECLTYPE_FLOAT4, 0, GFX_DECLUSAGE_POSITION, 0},
    {0, 16, GFX_DECLTYPE_D3DCOLOR, 0, GFX_DECLUSAGE_COLOR, 0},
    {0, 20, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 0},
    GFX_DECL_END,
};

// This text is joined in front of each program below by literal concatenation, so all of them
// declare the same input and four samplers, even where a program reads only one.
#define EN_HDR_SAMPLERS                                                                             \
    "in vec4 vTex0;\n"                                                                              \
    "uniform sampler2D s0;\nuniform sampler2D s1;\nuniform sampler2D s2;\nuniform sampler2D s3;\n"

const char* const kReduce = EN_HDR_SAMPLERS "void main() { gfxColour = texture(s0, vTex0.xy); }\n";
const char* const kReduceThreshold = EN_HDR_SAMPLERS
    "void main() {\n"
    "    vec4 a = texture(s0, vTex0.xy);\n"
    "    float w = a.a * texture(s1, vTex0.xy).a;\n"
    "    gfxColour = vec4(a.rgb * w, w);\n"
    "}\n";
// The small subtraction takes faint values down to exactly zero: two black inputs give -1/256,
// clamped to 0. Two white ones give about 1.146, clamped to 1.
const char* const kReduceBlend = EN_HDR_SAMPLERS
    "void main() {\n"
    "    gfxColour = clamp(0.9 * texture(s0, vTex0.xy) + 0.25 * texture(s1, vTex0.xy) - 1.0 / 256.0, 0.0, 1.0);\n"
    "}\n";
const char* const kBlend = EN_HDR_SAMPLERS
    "void main() { gfxColour = clamp(texture(s0, vTex0.xy) + texture(s1, vTex0.xy), 0.0, 1.0); }\n";
const char* const kGhost = EN_HDR_SAMPLERS "void main() { gfxColour = texture(s0, vTex0.xy) * texture(s1, vTex0.xy); }\n";
// Offsets come from pc[0] to pc[3], a colour weight per tap from pc[9] to pc[12], and a plain
// factor per tap from the four components of pc[17]. The sum is halved, so four white taps at full
// weight come to 2.0, with no clamp in the program.
const char* const kStreak = EN_HDR_SAMPLERS
    "void main() {\n"
    "    vec4 s = vec4(0.0);\n"
    "    for (int k = 0; k < 4; ++k) s += texture(s0, vTex0.xy + pc[k].xy) * pc[9 + k] * pc[17][k];\n"
    "    gfxColour = 0.5 * s;\n"
    "}\n";
// The first three taps read one image each and the other five share s3. Dividing by the lifted
// brightness raises dim areas more than bright ones: eight taps of 0.1 sum to 0.8 over 2.4 and
// give 0.33, while eight white taps give 8 / 8 = 1.
const char* const kBlur = EN_HDR_SAMPLERS
    "void main() {\n"
    "    vec4 t[8];\n"
    "    t[0] = texture(s0, vTex0.xy + pc[0].xy);\n"
    "    t[1] = texture(s1, vTex0.xy + pc[1].xy);\n"
    "    t[2] = texture(s2, vTex0.xy + pc[2].xy);\n"
    "    for (int k = 3; k < 8; ++k) t[k] = texture(s3, vTex0.xy + pc[k].xy);\n"
    "    vec4 s = vec4(0.0), lifted = vec4(0.0);\n"
    "    for (int k = 0; k < 8; ++k) {\n"
    "        s += t[k];\n"
    "        lifted += clamp(t[k] + 0.2, 0.0, 1.0);\n"
    "    }\n"
    "    float w = (lifted.r + lifted.g + lifted.b) / 3.0;\n"
    "    gfxColour = s / w;\n"  // w is at least 1.6: eight taps lifted by 0.2
    "}\n";

#undef EN_HDR_SAMPLERS

// One class serves all seven shaders, which differ in program, sampler count and blending. It
// declares a single stage, so passBegin binds only stage 0 and leaves alone the images the drawer
// has put on the further samplers.
class HdrPass : public enShaderPass {
public:
    /// `samplers`: how many samplers get the fixed filtering and clamping; `ghost`: additive.
    HdrPass(const gfxShaderCode& program, uint32_t samplers, bool ghost) : enShaderPass(1, kSlots), m_samplers(samplers), m_ghost(ghost) {
        setPixelProgram(program);
    }
    const gfxVertexElement* vertexDeclaration() const override { return kHdrDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enSamplerStateCache& ss = c.state->samplers();
        // The quads lie in screen space, so depth is neither tested nor written.
        rs.set(GFX_RS_ZWRITEENABLE, 0);
        rs.set(GFX_RS_ZENABLE, GFX_ZB_FALSE);
        if (m_ghost) {
            // Source and target are added unscaled: 0.2 drawn over 0.3 gives 0.5. The row's
            // blended and cut-out flags have no effect on this branch.
            rs.set(GFX_RS_ALPHABLENDENABLE, 1);
            rs.set(GFX_RS_SRCBLEND, GFX_BLEND_ONE);
            rs.set(GFX_RS_DESTBLEND, GFX_BLEND_ONE);
        } else {
            // The blend factors are set even when blending is off here, because the cut-out case
            // below turns it on and relies on them.
            rs.set(GFX_RS_ALPHABLENDENABLE, (c.flags & EN_SHADER_BLENDED) ? 1 : 0);
            rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
            rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
            if (c.flags & EN_SHADER_CUTOUT) {
                // Cut out with blending on.
                rs.set(GFX_RS_ALPHATESTENABLE, 1);
                rs.set(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
                // Only an alpha above 128 of 255 passes, so 128 itself is rejected.
                rs.set(GFX_RS_ALPHAREF, 128);
                // This has to follow the blended flag's setting above, which it overrides for a
                // row that is cut out but not blended.
                rs.set(GFX_RS_ALPHABLENDENABLE, 1);
            }
        }
        // Clamping keeps taps that are offset past an edge on the border texels instead of
        // wrapping to the other side. Mip levels are not used.
        for (uint32_t i = 0; i < m_samplers; ++i) {
            ss.set(i, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
            ss.set(i, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
            ss.set(i, GFX_SAMP_MIPFILTER, GFX_TEXF_NONE);
            ss.set(i, GFX_SAMP_ADDRESSU, GFX_TADDRESS_CLAMP);
            ss.set(i, GFX_SAMP_ADDRESSV, GFX_TADDRESS_CLAMP);
        }
        // All four channels are written; alpha has to be among them because the threshold program
        // stores its weight there.
        rs.set(GFX_RS_COLORWRITEENABLE, 15);
    }

private:
    static constexpr uint8_t kSlots[1] = {0};
    uint32_t m_samplers;
    bool m_ghost;
};

gfxShaderCode model20(const char* source) { return {gfxPixelShaderVersion(2, 0), source}; }

}  // namespace

enShaderHdrReduce::enShaderHdrReduce() { addPass(new HdrPass({gfxPixelShaderVersion(1, 1), kReduce}, 1, false)); }
enShaderHdrReduceThreshold::enShaderHdrReduceThreshold() { addPass(new HdrPass(model20(kReduceThreshold), 1, false)); }
enShaderHdrReduceBlend::enShaderHdrReduceBlend() { addPass(new HdrPass(model20(kReduceBlend), 2, false)); }
enShaderHdrBlur::enShaderHdrBlur() { addPass(new HdrPass(model20(kBlur), 8, false)); }
enShaderHdrBlend::enShaderHdrBlend() { addPass(new HdrPass(model20(kBlend), 2, false)); }
enShaderHdrStreak::enShaderHdrStreak() { addPass(new HdrPass(model20(kStreak), 8, false)); }
enShaderHdrGhost::enShaderHdrGhost() { addPass(new HdrPass(model20(kGhost), 2, true)); }
