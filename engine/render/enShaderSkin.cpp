// enShaderSkin's pass: its states, the bone upload and the four-bone program.
#include "engine/render/enShaderSkin.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/core/enMathUtil.h"
#include "engine/model/enModelInstance.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShaderSupport.h"

#include <algorithm>
#include <cstring>

namespace {

// Each blend index (0 to 1) times c0.w plus c21 names the bone's first register; the index is
// kept within the constants, so a broken vertex reads some bone, never past the registers.
const char* const kV3 =
    "void main() {\n"
    "    vec4 v = vec4(aPosition.xyz, 1.0);\n"
    "    vec4 sum = vec4(0.0);\n"
    "    for (int k = 0; k < 4; ++k) {\n"
    "        int r = clamp(int(aBlendIndices[k] * vc[0].w + vc[21].x), 22, 252);\n"
    "        sum += aBlendWeight[k] * gfxRows(v, r);\n"
    "    }\n"
    "    vec4 p = gfxRows(sum, 5);\n"
    "    gl_Position = gfxClip(p);\n"
    "    vFog = gfxFogFactor(p.z);\n"
    "    vDiffuse = aDiffuse;\n"
    "    vTex0 = vec4(aTex0.xy, 0.0, 1.0);\n"
    "}\n";

gfxMatrix toDevice(const enMatrix44& m) {
    gfxMatrix g;
    std::memcpy(g.m, m.m, sizeof g.m);
    return g;
}

class SkinPass : public enShaderPass {
public:
    SkinPass(bool crowd, uint32_t constants) : enShaderPass(1, kSlots), m_crowd(crowd), m_constants(constants) {
        setVertexProgram({gfxVertexShaderVersion(1, 1), kV3});
    }
    const gfxVertexElement* vertexDeclaration() const override { return kSkinDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        rs.set(GFX_RS_ZWRITEENABLE, 1);
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        if (c.flags & EN_SHADER_BLENDED) {
            rs.set(GFX_RS_ALPHABLENDENABLE, 1);
            rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
            rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
            rs.set(GFX_RS_ALPHATESTENABLE, 0);
        } else {
            rs.set(GFX_RS_ALPHABLENDENABLE, 0);
            rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
            rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        }
        if (c.flags & EN_SHADER_CUTOUT) {
            rs.set(GFX_RS_ALPHATESTENABLE, 1);
            rs.set(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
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
        const uint32_t filter = m_crowd ? GFX_TEXF_POINT : GFX_TEXF_LINEAR;
        const uint32_t address = m_crowd ? GFX_TADDRESS_CLAMP : GFX_TADDRESS_WRAP;
        ss.set(0, GFX_SAMP_MAGFILTER, filter);
        ss.set(0, GFX_SAMP_MINFILTER, filter);
        ss.set(0, GFX_SAMP_MIPFILTER, filter);
        ss.set(0, GFX_SAMP_ADDRESSU, address);
        ss.set(0, GFX_SAMP_ADDRESSV, address);
        if (m_crowd) {
            rs.set(GFX_RS_COLORWRITEENABLE, 15);
            // The raw word 4, as the crowd pass has always written it: read as a float it is
            // practically no bias at all.
            ss.set(0, GFX_SAMP_MIPMAPLODBIAS, 4);
        }
    }
    void beginDraw(enPassContext& c) override {
        enDeviceState& s = *c.state;
        if (const enModelInstance* owner = c.owner; owner && owner->boneMatrices) {
            const auto& bones = owner->boneMatrices->bones;  // each bone's previous and current matrix
            for (size_t i = 0; i < bones.size(); ++i) {
                const uint64_t last = uint64_t(enShaderSkin::kFirstBoneRegister) + 4 * i + 3;
                if (last >= m_constants) break;  // the rest of the skeleton has no registers left
                enMatrix44 bone;
                interpolateTransform(bones[i].first, bones[i].second, owner->interpolation, bone);
                enSetVertexMatrix(s, uint32_t(enShaderSkin::kFirstBoneRegister + 4 * i), toDevice(bone));
            }
        }
        enSetVertexMatrix(s, 5, enWorldViewProjection(s));
        enSetVertexVector(s, 0, 0.0f, 1.0f, 0.5f, 1020.1f);
        enSetVertexVector(s, 21, 22.0f, 22.0f, 22.0f, 22.0f);
    }

private:
    static constexpr uint8_t kSlots[1] = {0};
    bool m_crowd;
    uint32_t m_constants;
};

}  // namespace

enShaderSkin::enShaderSkin(bool crowd, const enShaderDeviceInfo& device) {
    // Without a count from the device, the 256 registers of a model 2 device.
    addPass(new SkinPass(crowd, device.maxVertexShaderConst ? device.maxVertexShaderConst : 256));
}
