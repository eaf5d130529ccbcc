// The dynamic-reflection passes: states, textures, constants and programs.
#include "engine/render/enShaderDynEnvMap.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/core/enBroker.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/model/enModelInstance.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShaderSupport.h"

#include <cmath>
#include <string>

namespace {

/// The vertex program's body: sun light, the Fresnel weight in the colour's alpha, the
/// reflection frame around the eye and the position along the sun into the shadow image.
/// `paint`: coordinates 0 index the paint map by the normal; `colour`: the base texture's own
/// coordinates go to set 1 and everything after moves up by one.
std::string reflectionProgram(bool paint, bool colour) {
    // The program works in object space: beginDraw brings the eye (vc[12]), camera up (vc[10]) and
    // direction to the sun (vc[13]) there, so normals and positions need no transform before
    // lighting. With vc[20].z at 0.7 the Fresnel weight is 0 where the normal faces the eye, 0.175
    // where dot(n, e) is 0.5 and 0.7 at the silhouette. The dot tests before normalize keep zero
    // vectors from being divided by their own length.
    std::string s =
        "void main() {\n"
        "    vec4 v = vec4(aPosition.xyz, 1.0);\n"
        "    vec4 p = gfxRows(v, 5);\n"
        "    gl_Position = gfxClip(p);\n"
        "    vFog = gfxFogFactor(p.z);\n"
        "    vec3 n = aNormal.xyz;\n"
        "    vec3 l = vc[13].xyz;\n"
        "    vec3 eye = vc[12].xyz;\n"
        "    float d = dot(n, l);\n"
        "    vec3 h = normalize((dot(eye, eye) > 0.0 ? normalize(eye) : eye) + l);\n"
        "    float specular = d > 0.0 ? pow(max(dot(n, h), 0.0), vc[20].x) : 0.0;\n"
        "    vec3 e = eye - aPosition.xyz;\n"
        "    e = dot(e, e) > 0.0 ? normalize(e) : e;\n"
        "    float f = 1.0 - dot(n, e);\n"
        "    vDiffuse = vec4(max(d, 0.0) * aDiffuse.rgb + specular, vc[20].z * max(f, 0.0) * max(f, 0.0));\n"
        "    vec3 up = vc[10].xyz - dot(e, vc[10].xyz) * e;\n"
        "    up = dot(up, up) > 0.0 ? normalize(up) : up;\n"
        "    vec3 side = cross(up, e);\n"
        "    vec2 st = vec2(dot(n, side), dot(n, up));\n"
        "    vec4 reflection = vec4(st.x * 0.5 + 0.5, -st.y * 0.5 + 0.5, 0.0, 1.0);\n"
        "    vec4 shadow = vec4(vec2(dot(vc[32], v), dot(vc[33], v)) * 0.5 + 0.5, 0.0, 1.0);\n";
    // st is the normal seen in the frame of side and up around the eye ray, so a normal that
    // points at the eye looks up the centre of the paint map, (0.5, 0.5).
    s += paint ? "    vTex0 = vec4(st * 0.5 + 0.5, 0.0, 1.0);\n" : "    vTex0 = vec4(aTex0.xy, 0.0, 1.0);\n";
    // The set order is a contract with the pixel programs: kQ4 reads base, reflection and shadow
    // from sets 1 to 3, while kQ1 and kQ2 read reflection and shadow from sets 1 and 2. A change
    // here has to be made there and in the stages beginDraw binds.
    if (colour && paint) s += "    vTex1 = vec4(aTex0.xy, 0.0, 1.0);\n    vTex2 = reflection;\n    vTex3 = shadow;\n";
    else s += "    vTex1 = reflection;\n    vTex2 = shadow;\n";
    s += "}\n";
    return s;
}

// The base lit by the vertex light less the shadow's alpha plus the ambient term, then the
// reflection over it by the Fresnel weight.
const char* const kQ1 =
    "in vec4 vDiffuse;\nin vec4 vTex0;\nin vec4 vTex1;\nin vec4 vTex2;\n"
    "uniform sampler2D s0;\nuniform sampler2D s1;\nuniform sampler2D s2;\n"
    "void main() {\n"
    "    vec4 t0 = texture(s0, vTex0.xy);\n"
    "    vec3 lit = clamp(vDiffuse.rgb * (1.0 - texture(s2, vTex2.xy).a) + pc[0].rgb, 0.0, 1.0);\n"
    "    gfxColour = vec4(mix(t0.rgb * lit, texture(s1, vTex1.xy).rgb, vDiffuse.a), t0.a);\n"
    "}\n";
// Lights and reflects exactly as kQ1 does but writes alpha 0 in place of the base texture's alpha;
// the constructor takes it when `alpha` is false.
const char* const kQ2 =
    "in vec4 vDiffuse;\nin vec4 vTex0;\nin vec4 vTex1;\nin vec4 vTex2;\n"
    "uniform sampler2D s0;\nuniform sampler2D s1;\nuniform sampler2D s2;\n"
    "void main() {\n"
    "    vec4 t0 = texture(s0, vTex0.xy);\n"
    "    vec3 lit = clamp(vDiffuse.rgb * (1.0 - texture(s2, vTex2.xy).a) + pc[0].rgb, 0.0, 1.0);\n"
    "    gfxColour = vec4(mix(t0.rgb * lit, texture(s1, vTex1.xy).rgb, vDiffuse.a), 0.0);\n"
    "}\n";
// The base texture over the paint by its alpha, lit, then the reflection by the Fresnel weight.
const char* const kQ4 =
    "in vec4 vDiffuse;\nin vec4 vTex0;\nin vec4 vTex1;\nin vec4 vTex2;\nin vec4 vTex3;\n"
    "uniform sampler2D s0;\nuniform sampler2D s1;\nuniform sampler2D s2;\nuniform sampler2D s3;\n"
    "void main() {\n"
    "    vec4 t1 = texture(s1, vTex1.xy);\n"
    "    vec3 lit = clamp(vDiffuse.rgb * (1.0 - texture(s3, vTex3.xy).a) + pc[0].rgb, 0.0, 1.0);\n"
    "    vec3 base = mix(texture(s0, vTex0.xy).rgb, t1.rgb, t1.a) * lit;\n"
    "    gfxColour = vec4(mix(base, texture(s2, vTex2.xy).rgb, vDiffuse.a), 0.0);\n"
    "}\n";

constexpr uint8_t kNone = enShaderPass::kNoTexture;
// Slot tables for the enShaderPass constructor: this one when a paint map takes stage 0,
// kDynSlotsPlain when the base texture does, and kColourSlots for the "shader/color" pass.
constexpr uint8_t kDynSlotsColour[2] = {1, kNone};
constexpr uint8_t kDynSlotsPlain[2] = {0, kNone};
constexpr uint8_t kColourSlots[2] = {0, 1};

// One pass serves both shaders, with m_colourShader moving the reflection from stage 1 to stage 2.
// The constructor picks the programs, applyStates sets up whatever the missing programs leave to
// the fixed stages, and beginDraw binds maps and constants for one draw. endDraw has to follow
// each beginDraw, because the fixed vertex path changes the shared projection in between.
class ReflectionPass : public enShaderPass {
public:
    /// `colourShader`: the "shader/color" pass (base texture in stage 1, one stage more).
    ReflectionPass(bool colourShader, bool colour, bool alpha, const enShaderDeviceInfo& d)
        : enShaderPass(2, colourShader ? kColourSlots : (colour ? kDynSlotsColour : kDynSlotsPlain)), m_colourShader(colourShader) {
        // The mask keeps the low half of the version token, major and minor, so 0xFFFE0101
        // compares as 0x101, version 1.1.
        const uint32_t hw = d.hardwareVertexShaderVersion & 0xFFFF, ps = d.pixelShaderVersion & 0xFFFF;
        // The colour pass also accepts software vertex processing; the plain pass needs vertex
        // shader 1.1 in hardware and otherwise runs without programs.
        const bool vertex = hw >= 0x101 || (colourShader && d.allowSoftwareTL);
        if (vertex) {
            // The text is kept in a member so that the pointer from c_str() stays valid as long as
            // the pass does; the string must not be changed afterwards. Mind the argument names:
            // `colour` here is the program's `paint`, and `colourShader` is its `colour`.
            m_vertexSource = reflectionProgram(colour, colourShader);
            setVertexProgram({gfxVertexShaderVersion(1, 1), m_vertexSource.c_str()});
            // A pixel program is set only together with the vertex program, since it reads the
            // light, Fresnel weight and coordinates written there. Other code in the pass can
            // therefore take hasPixelProgram() to imply hasVertexProgram().
            if (ps >= 0x101) setPixelProgram({gfxPixelShaderVersion(1, 1), colourShader ? (alpha ? kQ1 : kQ4) : (alpha ? kQ1 : kQ2)});
        }
        m_reflection = enResourceRef::fromPath("reflection0");
        m_defaultReflection = enResourceRef::fromPath("envmaps/defaultreflection");
        m_shadow = enResourceRef::fromPath("shadow0");
        m_white = enResourceRef::fromPath("envmaps/white");
        m_black = enResourceRef::fromPath("envmaps/black");
        m_fallbackPaint = enResourceRef::fromPath(enShaderDynEnvMap::kFallbackPaint);
    }
    const gfxVertexElement* vertexDeclaration() const override { return kNormalDeclaration; }

    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        const bool blended = c.flags & EN_SHADER_BLENDED, cutout = c.flags & EN_SHADER_CUTOUT;
        const bool translucent = blended || cutout;
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        rs.set(GFX_RS_ALPHABLENDENABLE, blended ? 1 : 0);
        rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
        rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        // Blended surfaces leave depth alone, so that what is drawn behind them later is not
        // rejected.
        rs.set(GFX_RS_ZWRITEENABLE, blended ? 0 : 1);
        // Cut-out comes after the blend states because it overrides them: with both flags set,
        // blending ends up off and depth writing on. The test is strictly greater, so alpha 129 is
        // drawn and 128 is dropped.
        if (cutout) {
            rs.set(GFX_RS_ALPHATESTENABLE, 1);
            rs.set(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
            rs.set(GFX_RS_ALPHAREF, 128);
            rs.set(GFX_RS_ALPHABLENDENABLE, 0);
            rs.set(GFX_RS_ZWRITEENABLE, 1);
        }
        const uint32_t stages = m_colourShader ? 3 : 2;
        for (uint32_t i = 0; i < stages; ++i) {
            ts.set(i, GFX_TSS_TEXCOORDINDEX, i);
            ss.set(i, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
            ss.set(i, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
            ss.set(i, GFX_SAMP_MIPFILTER, GFX_TEXF_LINEAR);
        }
        // The test is on the pixel program, not the vertex program: a device may run the vertex
        // program and still need these stages to combine the textures.
        if (!hasPixelProgram()) {
            ts.set(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
            ts.set(0, GFX_TSS_COLORARG2, GFX_TA_TEXTURE);
            ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
            rs.set(GFX_RS_TEXTUREFACTOR, 0x20808080);  // the reflection at 0x20/255
            if (m_colourShader) {
                ts.set(1, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
                ts.set(1, GFX_TSS_COLORARG2, GFX_TA_CURRENT);
                // The base texture covers the lit paint by its own alpha: at alpha 0 the paint
                // shows through, at 1 it is hidden.
                ts.set(1, GFX_TSS_COLOROP, GFX_TOP_BLENDTEXTUREALPHA);
            }
            const uint32_t reflection = m_colourShader ? 2 : 1;
            ts.set(reflection, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
            ts.set(reflection, GFX_TSS_COLORARG2, GFX_TA_CURRENT);
            // Result is texture x a + current x (1 - a) with a from the texture factor: 32/255
            // gives about 0.125 of the reflection and 0.875 of the lit paint, the same at any
            // viewing angle.
            ts.set(reflection, GFX_TSS_COLOROP, GFX_TOP_BLENDFACTORALPHA);
            for (uint32_t i = 0; i < stages; ++i) {
                // Translucent draws multiply the diffuse alpha by the alpha of each stage's
                // texture in turn, for the blend or the alpha test to use. Opaque draws just carry
                // the factor's alpha through.
                if (translucent) {
                    ts.set(i, GFX_TSS_ALPHAARG1, i == 0 ? GFX_TA_DIFFUSE : GFX_TA_TEXTURE);
                    ts.set(i, GFX_TSS_ALPHAARG2, i == 0 ? GFX_TA_TEXTURE : GFX_TA_CURRENT);
                    ts.set(i, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
                } else {
                    ts.set(i, GFX_TSS_ALPHAARG1, GFX_TA_TFACTOR);
                    ts.set(i, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
                }
            }
            // Ends the cascade right after the reflection, at stage 2 or 3, so that states left
            // there by another pass cannot join in.
            ts.set(stages, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
            ts.set(stages, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        }
        if (!translucent) rs.set(GFX_RS_COLORWRITEENABLE, 15);
        // Without a vertex program nothing computes the map coordinates, so the device generates
        // them from the normal. This must come after the loop above, whose plain coordinate
        // indices it replaces.
        if (!hasVertexProgram()) {
            // The maps by the camera-space normal; the colour pass's base texture keeps its own set.
            for (uint32_t i = 0; i < stages; ++i) {
                // Stage 1 of the colour pass holds the base texture, whose coordinates are in set
                // 0 of the vertex; the index i set earlier would have pointed at set 1.
                const bool own = m_colourShader && i == 1;
                ts.set(i, GFX_TSS_TEXCOORDINDEX, own ? 0u : uint32_t(GFX_TSS_TCI_CAMERASPACENORMAL));
                ts.set(i, GFX_TSS_TEXTURETRANSFORMFLAGS, GFX_TTFF_COUNT2);
            }
        }
    }

    // Variant bits used here: 0x1 puts a paint map in stage 0, 0x2 picks the second paint set
    // instead of the first, and 0x4 halves the ambient term.
    void beginDraw(enPassContext& c) override {
        enDeviceState& s = *c.state;
        const int32_t v = c.variant;
        const uint32_t reflectionStage = m_colourShader ? 2 : 1;
        // Has to run before the paint map is bound, or stage 1 would receive the paint map instead
        // of the base texture.
        if (m_colourShader) s.textures().set(1, s.textures().get(0));  // the object's base texture moves up
        if (v & 0x1) {
            // The cast gives null for a missing record as well as for one of another type, and
            // both then use the fallback paint.
            const auto* paint = dynamic_cast<const enPaintParams*>(c.parameters);
            const enResourceRef map = paint ? ((v & 0x2) ? paint->paintSet2 : paint->paintSet1) : m_fallbackPaint;
            s.textures().set(0, enBoundTexture(map));
        }
        enBroker& broker = enBroker::instance();
        static const enName kFrontend("Frontend/Running");
        const bool frontEnd = broker.getBool(kFrontend);
        // The live reflection is used only outside the front end and while its target exists.
        const bool live = !frontEnd && enOffscreenTargetExists(m_reflection);
        s.textures().set(reflectionStage, enBoundTexture(live ? m_reflection : m_defaultReflection));
        if (hasPixelProgram()) {
            // Black is the default; the shadow target or white replaces it only outside the front
            // end, with the target present and an owner to ask. The first byte wins when both are
            // set.
            const enResourceRef* shadow = &m_black;
            if (!frontEnd && enOffscreenTargetExists(m_shadow) && c.owner) {
                // The instance's two bytes: the shadow marks the projected shadows set.
                if (c.owner->bytes[0]) shadow = &m_shadow;
                else if (c.owner->bytes[1]) shadow = &m_white;
            }
            // The stage after the reflection: 2 in the plain pass, 3 in the colour pass, matching
            // s2 in kQ2 and s3 in kQ4.
            s.textures().set(reflectionStage + 1, enBoundTexture(*shadow));
            // The programs clamp light plus ambient to 1. At 0.5, a vertex light of 0.8 under a
            // shadow alpha of 0.5 gives 0.8 x 0.5 + 0.5 = 0.9; at 1.0 the sum is already at the
            // limit, so sun and shadow do not alter the base.
            const float k = (v & 0x4) ? 0.5f : 1.0f;  // the ambient term
            enSetPixelVector(s, 0, k, k, k, 0.0f);
        }
        if (hasVertexProgram()) {
            gfxMatrix projection = s.transforms().get(GFX_TS_PROJECTION);
            // Lowers clip-space z by a constant, which brings decals slightly nearer than the
            // surface they lie on. Only this local copy changes, so endDraw has nothing to restore
            // on this path.
            if (c.flags & EN_SHADER_DECAL) projection.m[3][2] -= 0.001f;
            const gfxMatrix& w = s.transforms().get(GFX_TS_WORLD);
            // Takes registers 5 to 8, and the camera matrix below takes 9 to 12; the sun direction
            // in 13 follows directly, so these blocks have no room to grow.
            enSetVertexMatrix(s, 5, enMultiply(enMultiply(w, s.transforms().get(GFX_TS_VIEW)), projection));
            const gfxMatrix inverse = enSimilarityInverse(w);
            // The camera in object space: the program reads its second row as the up axis and its
            // fourth as the eye position.
            enSetVertexMatrix(s, 9, enMultiply(enCurrentCamera(), inverse), false);
            enSetVertexVector(s, 0, 0.0f, 1.0f, 0.5f, 2.0f);
            enSetVertexVector(s, 25, 1.0f, 0.5f, -1.0f, -0.5f);
            // x is the specular exponent and z the Fresnel weight at the silhouette.
            enSetVertexVector(s, 20, 20.0f, 0.5f, 0.7f, 0.0f);
            static const enName kSun("Lights/Solar/Direction");
            const bool hasSun = broker.exists(kSun);
            const float* sun = broker.getVec3(kSun);
            const float sx = sun[0], sy = sun[1], sz = sun[2];
            // e1 and e2 span the plane across the sun's rays. For s = (0, -0.707, 0.707), e1 is
            // (1, 0, 0) and e2 is (0, 0.707, 0.707). With the sun straight overhead e1 is zero,
            // normalise leaves it so, and both shadow coordinates stay at 0.5.
            float e1[3] = {sz, 0.0f, -sx};  // (0, 1, 0) x s
            normalise(e1);
            float e2[3] = {sy * e1[2] - sz * e1[1], sz * e1[0] - sx * e1[2], sx * e1[1] - sy * e1[0]};  // s x e1
            normalise(e2);
            float toSun[3] = {-sx, -sy, -sz};
            normalise(toSun);
            // Without a sun the light comes from straight above. This is a world direction, so it
            // has to be set before the rotation into object space.
            if (!hasSun) toSun[0] = 0.0f, toSun[1] = 1.0f, toSun[2] = 0.0f;
            rotate(inverse, e1);
            rotate(inverse, e2);
            rotate(inverse, toSun);
            // Scales the axes so that 2.75 units from the object's origin reach the image's edge:
            // 2.75 x 4/11 = 1, and 1 x 0.5 + 0.5 = 1. The second axis is negated below because v
            // runs down the image.
            const float k = 4.0f / 11.0f;
            enSetVertexVector(s, 32, e1[0] * k, e1[1] * k, e1[2] * k, 0.0f);
            enSetVertexVector(s, 33, -e2[0] * k, -e2[1] * k, -e2[2] * k, 0.0f);
            enSetVertexVector(s, 13, toSun[0], toSun[1], toSun[2], 0.0f);
        } else {
            // The fixed path has to change the shared projection itself, so the old one is kept
            // for endDraw; without that the shift would reach later draws and add up. Here the
            // pull is applied with or without the decal flag.
            m_savedProjection = s.transforms().get(GFX_TS_PROJECTION);
            gfxMatrix pulled = m_savedProjection;
            pulled.m[3][2] -= 0.001f;  // the z translation: drawn a little toward the camera
            s.transforms().set(GFX_TS_PROJECTION, pulled);
        }
    }

    void endDraw(enPassContext& c) override {
        // The condition mirrors the one in beginDraw: with a vertex program nothing was saved, and
        // restoring would load a stale matrix.
        if (!hasVertexProgram()) c.state->transforms().set(GFX_TS_PROJECTION, m_savedProjection);
    }

private:
    // Scales to unit length; a zero vector stays zero instead of being divided by zero.
    static void normalise(float* v) {
        const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (int i = 0; i < 3; ++i) v[i] = l > 0.0f ? v[i] / l : 0.0f;
    }
    /// The direction turned by the matrix's rotation (its translation left out).
    static void rotate(const gfxMatrix& m, float* v) {
        // Row vector times matrix, in the order the rest of the pass multiplies. The length is
        // kept only if the matrix has no scale.
        const float r[3] = {v[0] * m.m[0][0] + v[1] * m.m[1][0] + v[2] * m.m[2][0], v[0] * m.m[0][1] + v[1] * m.m[1][1] + v[2] * m.m[2][1],
                            v[0] * m.m[0][2] + v[1] * m.m[1][2] + v[2] * m.m[2][2]};
        v[0] = r[0], v[1] = r[1], v[2] = r[2];
    }

    bool m_colourShader;
    std::string m_vertexSource;
    enResourceRef m_reflection, m_defaultReflection, m_shadow, m_white, m_black, m_fallbackPaint;
    gfxMatrix m_savedProjection = gfxMatrix::identity();
};

// Fills in just the keys that are absent, so values already in the list survive. Variants without
// bit 0x1 use no paint and get no rows.
void writePaintDefaults(int32_t variant, enPropertyList& properties) {
    if (!(variant & 0x1)) return;
    enString text;
    float v4[4];
    if (!properties.readVec4("vertex colour", v4)) {
        const float zero[4] = {0, 0, 0, 0};
        properties.writeVec4("vertex colour", zero);
    }
    for (const char* name : {"envmap", "carpaintset", "carpaintset2"})
        if (!properties.readString(name, text)) properties.writeText(name, "");
}

// Copies the keys that are present into the record and leaves the other fields as they were. A
// null record, one of another type or a variant without bit 0x1 changes nothing.
void readPaint(int32_t variant, enShaderParams* record, enPropertyList& properties) {
    auto* paint = dynamic_cast<enPaintParams*>(record);
    if (!(variant & 0x1) || !paint) return;
    enString text;
    float v4[4];
    if (properties.readVec4("vertex colour", v4))
        for (int i = 0; i < 4; ++i) paint->colour[i] = v4[i];
    if (properties.readString("envmap", text)) {
        paint->environmentMap = enResourceRef::fromPath(text.text() ? text.text() : "");
        // Set whenever the key is present, even if its text is empty.
        paint->environmentMapSet = true;
    }
    // Paint sets are given by bare name: "gold_metallic" becomes "envmaps/carpaint/gold_metallic",
    // whereas "envmap" above is taken as a full path. The null check matters because adding a null
    // pointer to a std::string is undefined.
    if (properties.readString("carpaintset", text))
        paint->paintSet1 = enResourceRef::fromPath((std::string("envmaps/carpaint/") + (text.text() ? text.text() : "")).c_str());
    if (properties.readString("carpaintset2", text))
        paint->paintSet2 = enResourceRef::fromPath((std::string("envmaps/carpaint/") + (text.text() ? text.text() : "")).c_str());
}

}  // namespace

enShaderDynEnvMap::enShaderDynEnvMap(bool colour, bool alpha, const enShaderDeviceInfo& device) {
    addPass(new ReflectionPass(false, colour, alpha, device));
}

void enShaderDynEnvMap::writeParameterDefaults(int32_t flags, int32_t variant, enPropertyList& properties) {
    (void)flags;
    writePaintDefaults(variant, properties);
}

void enShaderDynEnvMap::readParameters(int32_t flags, int32_t variant, enModelInstance* owner, enShaderParams* record, enPropertyList& properties) {
    (void)flags, (void)owner;
    readPaint(variant, record, properties);
}

// Builds on the protected default constructor of the base, which adds no pass, so this shader ends
// up with just the colour pass. The two default paints belong to the default record;
// kFallbackPaint still serves draws that have no paint record.
enShaderColor::enShaderColor(bool colour, bool alpha, const enShaderDeviceInfo& device) {
    m_default.paintSet1 = enResourceRef::fromPath("envmaps/carpaint/gold_metallic");
    m_default.paintSet2 = enResourceRef::fromPath("envmaps/carpaint/SpeedwayWhite");
    addPass(new ReflectionPass(true, colour, alpha, device));
}
