// The experimental passes, their cube maps and programs.
#include "engine/render/enShaderBump.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

/// The unit direction through the centre of texel (x, y) of a face (+x, -x, +y, -y, +z, -z).
void faceDirection(uint32_t face, uint32_t x, uint32_t y, uint32_t edge, float out[3]) {
    // Adding 0.5 aims at the texel's centre, and the range becomes -1 to 1: with an edge of 32, x
    // = 0 gives -0.96875 and x = 31 gives 0.96875.
    const float u = (float(x) + 0.5f) / float(edge) * 2.0f - 1.0f, v = (float(y) + 0.5f) / float(edge) * 2.0f - 1.0f;
    const float table[6][3] = {{1, -v, -u}, {-1, -v, u}, {u, 1, v}, {u, -1, -v}, {u, -v, 1}, {-u, -v, -1}};
    const float* d = table[face];
    // One component is always 1 or -1, so the length is at least 1 and the division cannot hit
    // zero.
    const float l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i) out[i] = d[i] / l;
}

// Builds a cube map with one mip level by calling `texel` with the unit direction of each texel
// and storing the packed colour it returns. The caller gets the reference and has to release it.
template <class Texel>
gfxCubeTexture* makeCube(gfxDevice* device, uint32_t edge, Texel texel) {
    gfxCubeTexture* cube = nullptr;
    // Null comes back for a missing device, an edge of 0 or a failed creation, so callers must
    // expect it.
    if (!device || edge == 0 || device->createCubeTexture(edge, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &cube) != GFX_OK) return nullptr;
    for (uint32_t face = 0; face < 6; ++face) {
        gfxLockedRect lr;
        // A face that cannot be locked is skipped, and the cube is still returned.
        if (cube->lockRect(face, 0, lr, nullptr, 0) != GFX_OK) continue;
        for (uint32_t y = 0; y < edge; ++y)
            for (uint32_t x = 0; x < edge; ++x) {
                float d[3];
                faceDirection(face, x, y, edge, d);
                const uint32_t c = texel(d);
                // Rows are stepped by the pitch the device reports, which may be larger than edge
                // * 4.
                std::memcpy(static_cast<uint8_t*>(lr.bits) + y * uint32_t(lr.pitch) + x * 4, &c, 4);
            }
        cube->unlockRect(face, 0);
    }
    return cube;
}

// Both bump looks: the base texture's coordinates, the light in object space for the cube map.
const char* const kBumpVertex =
    "void main() {\n"
    "    vec4 p = gfxRows(vec4(aPosition.xyz, 1.0), 5);\n"
    "    gl_Position = gfxClip(p);\n"
    "    vFog = gfxFogFactor(p.z);\n"
    "    vDiffuse = aDiffuse;\n"
    "    vTex0 = vec4(aTex0.xy, 0.0, 1.0);\n"
    "    vTex1 = vec4(aTex0.xy, 0.0, 1.0);\n"
    "    vTex2 = vec4(vc[13].xyz, 1.0);\n"
    "}\n";
// The normal map's normal dotted with the normalised light of the cube map.
const char* const kDot3Pixel =
    "in vec4 vDiffuse;\nin vec4 vTex0;\nin vec4 vTex1;\nin vec4 vTex2;\n"
    "uniform sampler2D s0;\nuniform sampler2D s1;\nuniform samplerCube s2;\n"
    "void main() {\n"
    "    vec3 n = texture(s1, vTex1.xy).rgb * 2.0 - 1.0;\n"
    "    vec3 l = texture(s2, vTex2.xyz).rgb * 2.0 - 1.0;\n"
    "    vec4 base = texture(s0, vTex0.xy) * vDiffuse;\n"
    "    gfxColour = vec4(base.rgb * clamp(dot(n, l), 0.0, 1.0), base.a);\n"
    "}\n";
// The specular highlight by the normal map's normal, added in a second pass.
const char* const kSpecularPixel =
    "in vec4 vTex0;\n"
    "uniform sampler2D s0;\nuniform samplerCube s2;\n"
    "void main() {\n"
    "    vec3 n = texture(s0, vTex0.xy).rgb * 2.0 - 1.0;\n"
    "    gfxColour = vec4(texture(s2, n).rgb, 1.0);\n"
    "}\n";
// Model 2: the paint and base textures mixed with four test textures.
const char* const kMegaCarPixel =
    "in vec4 vDiffuse;\nin vec4 vTex0;\n"
    "uniform sampler2D s0;\nuniform sampler2D s1;\nuniform sampler2D s2;\nuniform sampler2D s3;\n"
    "uniform sampler2D s4;\nuniform sampler2D s5;\n"
    "void main() {\n"
    "    vec2 uv = vTex0.xy;\n"
    "    vec4 tests = (texture(s2, uv) + texture(s3, uv) + texture(s4, uv) + texture(s5, uv)) * 0.25;\n"
    "    vec4 base = mix(texture(s0, uv), texture(s1, uv), 0.5) * vDiffuse;\n"
    "    gfxColour = vec4(mix(base.rgb, tests.rgb, tests.a * 0.5), base.a);\n"
    "}\n";

constexpr uint8_t kNone = enShaderPass::kNoTexture;

// Blending is not touched here; CubePass switches on its additive blending after this call.
void opaqueStates(enPassContext& c) {
    enRenderStateCache& rs = c.state->renderStates();
    rs.set(GFX_RS_ZWRITEENABLE, 1);
    rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
    for (uint32_t i = 0; i < 3; ++i) {
        c.state->samplers().set(i, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
        c.state->samplers().set(i, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
    }
}

/// A pass whose cube map is made on the device at its first draw and released with it.
class CubePass : public enShaderPass {
public:
    // `slots` must hold `stages` entries. `specular` picks which cube beginDraw makes, and
    // `additive` adds the pass's result to the frame.
    CubePass(int stages, const uint8_t* slots, const char* pixel, bool specular, bool additive)
        : enShaderPass(stages, slots), m_specular(specular), m_additive(additive) {
        setVertexProgram({gfxVertexShaderVersion(1, 1), kBumpVertex});
        setPixelProgram({gfxPixelShaderVersion(1, 1), pixel});
    }
    ~CubePass() override {
        if (m_cube) m_cube->release();
    }
    const gfxVertexElement* vertexDeclaration() const override { return kNormalDeclaration; }
    void applyStates(enPassContext& c) override {
        opaqueStates(c);
        if (m_additive) {
            // The highlight is summed onto the pass before it. Both use the same vertex program
            // and matrix, so their depths agree.
            c.state->renderStates().set(GFX_RS_ALPHABLENDENABLE, 1);
            c.state->renderStates().set(GFX_RS_SRCBLEND, GFX_BLEND_ONE);
            c.state->renderStates().set(GFX_RS_DESTBLEND, GFX_BLEND_ONE);
        }
    }
    void beginDraw(enPassContext& c) override {
        enDeviceState& s = *c.state;
        // Made here because the constructor has no device. If creation fails, the pointer stays
        // null and the next draw tries again.
        if (!m_cube) {
            const float light[3] = {0.0f, 1.0f, 0.0f};
            m_cube = m_specular ? enMakeSpecularCube(s.device(), 32, light) : enMakeNormalisationCube(s.device(), 32);
        }
        // Both pixel programs read their cube from s2, a stage beyond the one or two that the slot
        // lists cover, so the pass binds it itself.
        s.textures().set(2, m_cube);
        // Registers 5 and 13 are the ones kBumpVertex reads, for the position and the light
        // direction; they have to change together with the program text.
        enSetVertexMatrix(s, 5, enWorldViewProjection(s));
        enSetVertexVector(s, 13, 0.0f, 1.0f, 0.0f, 0.0f);
    }

private:
    bool m_specular, m_additive;
    gfxCubeTexture* m_cube = nullptr;
};

// Each entry names the object's texture slot for that stage: the base texture in s0 and the normal
// map, slot 3, in s1.
constexpr uint8_t kBumpSlots[2] = {0, 3};
// The specular program reads the normal map from s0, so slot 3 moves to the first stage.
constexpr uint8_t kSpecularSlots[1] = {3};
constexpr uint8_t kMegaSlots[3] = {0, 1, kNone};

class MegaCarPass : public enShaderPass {
public:
    MegaCarPass() : enShaderPass(3, kMegaSlots) {
        setPixelProgram({gfxPixelShaderVersion(2, 0), kMegaCarPixel});
        // Gives "envmaps/megacar/test0" to "envmaps/megacar/test3".
        for (int i = 0; i < 4; ++i) m_tests[i] = enResourceRef::fromPath(("envmaps/megacar/test" + std::to_string(i)).c_str());
    }
    const gfxVertexElement* vertexDeclaration() const override { return kNormalDeclaration; }
    void applyStates(enPassContext& c) override { opaqueStates(c); }
    void beginDraw(enPassContext& c) override {
        // The four test textures go to stages 2 to 5, matching s2 to s5 in the program; stages 0
        // and 1 hold the object's own textures.
        for (uint32_t i = 0; i < 4; ++i) c.state->textures().set(2 + i, enBoundTexture(m_tests[i]));
    }

private:
    enResourceRef m_tests[4];
};

}  // namespace

gfxCubeTexture* enMakeNormalisationCube(gfxDevice* device, uint32_t edge) {
    return makeCube(device, edge, [](const float* d) {
        // Packs -1..1 into a byte that the shader unpacks with * 2 - 1: 1 becomes 255, 0 becomes
        // 128 and -1 becomes 1.
        const auto channel = [](float v) { return uint32_t(std::clamp(int(v * 127.0f + 128.0f), 0, 255)); };
        return 0xFF000000u | channel(d[0]) << 16 | channel(d[1]) << 8 | channel(d[2]);
    });
}

gfxCubeTexture* enMakeSpecularCube(gfxDevice* device, uint32_t edge, const float light[3]) {
    const float l[3] = {light[0], light[1], light[2]};
    return makeCube(device, edge, [l](const float* d) {
        // Directions facing away from the light are cut to 0, so that side stays black. `light`
        // should have unit length, since a longer one would widen the saturated spot.
        const float k = std::max(0.0f, d[0] * l[0] + d[1] * l[1] + d[2] * l[2]);
        // The fifth power narrows the highlight: k = 1 gives 255, but k = 0.5 gives 0.03125 * 255,
        // which truncates to 7.
        const uint32_t grey = uint32_t(std::clamp(int(std::pow(k, 5.0f) * 255.0f), 0, 255));
        return 0xFF000000u | grey << 16 | grey << 8 | grey;
    });
}

enShaderBumpDot3::enShaderBumpDot3() { addPass(new CubePass(2, kBumpSlots, kDot3Pixel, false, false)); }

// The diffuse pass goes first because it lays down colour and depth; the specular pass then adds
// its highlight on top.
enShaderBumpCube::enShaderBumpCube() {
    addPass(new CubePass(2, kBumpSlots, kDot3Pixel, false, false));
    addPass(new CubePass(1, kSpecularSlots, kSpecularPixel, true, true));
}

enShaderMegaCar::enShaderMegaCar() { addPass(new MegaCarPass()); }
