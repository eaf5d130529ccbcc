// The sprite passes: their states, constants and programs.
#include "engine/render/enShaderSprite.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShaderSupport.h"

namespace {

// The centre (the normal member) to view space, the corner's offset added there, then projected.
const char* const kV1 =
    "void main() {\n"
    "    vec4 centre = gfxRows(vec4(aNormal.xyz, 1.0), 1);\n"
    "    vec4 p = gfxRows(centre + vec4(aPosition.xyz - aNormal.xyz, 0.0), 5);\n"
    "    gl_Position = gfxClip(p);\n"
    "    vFog = gfxFogFactor(p.z);\n"
    "    vDiffuse = aDiffuse;\n"
    "    vTex0 = vec4(aTex0.xy, 0.0, 1.0);\n"
    "}\n";

// The corner's offset in a frame of the camera's flattened forward axis (in object space; c11 is the
// camera matrix's back row, so its negation), the up of c34 and their cross product, which is the
// camera's right as the plain sprite's view space has it, added to the centre and projected.
const char* const kV2 =
    "void main() {\n"
    "    vec3 f = -vec3(vc[11].x, 0.0, vc[11].z);\n"
    "    f = dot(f, f) > 0.0 ? normalize(f) : vec3(0.0);\n"
    "    vec3 up = vc[34].xyz;\n"
    "    vec3 side = cross(f, up);\n"
    "    vec3 o = aPosition.xyz - aNormal.xyz;\n"
    "    vec4 p = gfxRows(vec4(aNormal.xyz + o.x * side + o.y * up + o.z * f, 1.0), 5);\n"
    "    gl_Position = gfxClip(p);\n"
    "    vFog = gfxFogFactor(p.z);\n"
    "    vDiffuse = aDiffuse;\n"
    "    vTex0 = vec4(aTex0.xy, 0.0, 1.0);\n"
    "}\n";

// A texel with some blue shows its own colour; a grey one is the tint scaled by its red.
const char* const kP4 =
    "in vec4 vDiffuse;\n"
    "in vec4 vTex0;\n"
    "uniform sampler2D s0;\n"
    "void main() {\n"
    "    vec4 t = texture(s0, vTex0.xy);\n"
    "    gfxColour = vec4(t.b > 0.01 ? t.rgb : vec3(t.r) * vDiffuse.rgb, t.a);\n"
    "}\n";

constexpr uint8_t kSlot0[1] = {0};

// Selects the vertex program, the texture filter, the culling and how cut-outs blend; Crowd alone
// can also get a pixel program.
enum class Kind { Sprite, SpriteY, Crowd };

class SpritePass : public enShaderPass {
public:
    SpritePass(Kind kind, const enShaderDeviceInfo& device) : enShaderPass(1, kSlot0), m_kind(kind) {
        // Decided once, at construction. Without a vertex program the pass falls back to the fixed
        // transforms, and beginDraw then does nothing.
        if (enSpriteProgramsAvailable(device)) setVertexProgram({gfxVertexShaderVersion(1, 1), kind == Kind::Sprite ? kV1 : kV2});
        // The low 16 bits hold major and minor, so version 1.1 (0x101) passes and 1.0 (0x100) does
        // not.
        if (kind == Kind::Crowd && (device.pixelShaderVersion & 0xFFFF) > 0x100) setPixelProgram({gfxPixelShaderVersion(1, 1), kP4});
    }
    const gfxVertexElement* vertexDeclaration() const override { return kNormalDeclaration; }

    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        const bool blended = c.flags & EN_SHADER_BLENDED, cutout = c.flags & EN_SHADER_CUTOUT;
        rs.set(GFX_RS_ZWRITEENABLE, 1);
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        rs.set(GFX_RS_ALPHABLENDENABLE, blended ? 1 : 0);
        rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
        rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        // The test keeps alphas of 129 and up. This block comes after the general blend setting
        // because it overrides it: a cut-out of the other two kinds is drawn unblended even when
        // its row is also flagged as blended.
        if (cutout) {
            rs.set(GFX_RS_ALPHATESTENABLE, 1);
            rs.set(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
            rs.set(GFX_RS_ALPHAREF, 128);
            // The plain sprite keeps blending on for its cut-outs.
            rs.set(GFX_RS_ALPHABLENDENABLE, m_kind == Kind::Sprite ? 1 : 0);
            if (m_kind == Kind::Sprite) {
                rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
                rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
            }
        }
        // A pixel program replaces these stage operations, so they are set only where there is
        // none, which includes a crowd sprite on a device too old for it.
        if (!(m_kind == Kind::Crowd && hasPixelProgram())) {
            ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
            ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
            ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
            ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
            ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
            ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
        }
        ts.set(0, GFX_TSS_TEXCOORDINDEX, 0);
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        // The crowd's pixel program decides by each texel's blue whether to tint it, so mixed
        // neighbours would be misread: half (1, 0, 0) and half (0, 0, 1) gives a blue of 0.5, and
        // the tinted texel would show its own colour.
        const uint32_t filter = m_kind == Kind::Crowd ? GFX_TEXF_POINT : GFX_TEXF_LINEAR;
        ss.set(0, GFX_SAMP_MAGFILTER, filter);
        ss.set(0, GFX_SAMP_MINFILTER, filter);
        ss.set(0, GFX_SAMP_MIPFILTER, filter);
        // These two kinds show both faces, whatever the winding of their corners. The plain sprite
        // leaves the cull mode as it finds it.
        if (m_kind != Kind::Sprite) rs.set(GFX_RS_CULLMODE, GFX_CULL_NONE);
    }

    void beginDraw(enPassContext& c) override {
        if (!hasVertexProgram()) return;
        enDeviceState& s = *c.state;
        const gfxMatrix& w = s.transforms().get(GFX_TS_WORLD);
        // This kind adds the corner's offset between two transforms, so it needs them apart: world
        // to view in c1 to c4 and the projection in c5 to c8. The other kinds add it in object
        // space and take the whole product at c5.
        if (m_kind == Kind::Sprite) {
            enSetVertexMatrix(s, 1, enWorldView(s));
            enSetVertexMatrix(s, 5, s.transforms().get(GFX_TS_PROJECTION));
            return;
        }
        enSetVertexMatrix(s, 5, enWorldViewProjection(s));
        // Fills c9 to c12, of which the program reads c11. The inverse of the world matrix brings
        // the camera's axes into object space, where the offset is built, so an object's own turn
        // does not turn its sprite away from the camera.
        enSetVertexMatrix(s, 9, enMultiply(enCurrentCamera(), enSimilarityInverse(w)), false);
        enSetVertexVector(s, 0, 0.0f, 1.0f, 0.5f, 2.0f);
        // The up axis. With a forward of (0, 0, -1) the cross product gives a side of (1, 0, 0),
        // so a corner offset of (2, 3, 0) stays (2, 3, 0). Seen from straight above, the flattened
        // forward is zero, the side with it, and the sprite loses its width.
        enSetVertexVector(s, 34, 0.0f, 1.0f, 0.0f, 0.0f);
        // Replaces the texture on stage 0 for this draw. A record of another type, or one whose
        // name was never read, leaves the bound texture in place.
        if ((c.variant & 0x1) && c.parameters) {
            const auto* record = dynamic_cast<const enBaseTextureParams*>(c.parameters);
            if (record && record->set) s.textures().set(0, enBoundTexture(record->texture));
        }
    }

private:
    Kind m_kind;
};

}  // namespace

// Either hardware vertex programs above version 1.0 or permission to run them in software is
// enough; a hardware version of 0 therefore depends on the option alone.
bool enSpriteProgramsAvailable(const enShaderDeviceInfo& device) {
    return (device.hardwareVertexShaderVersion & 0xFFFF) > 0x100 || device.allowSoftwareTL;
}

enShaderSprite::enShaderSprite(const enShaderDeviceInfo& device) { addPass(new SpritePass(Kind::Sprite, device)); }

enShaderSpriteY::enShaderSpriteY(const enShaderDeviceInfo& device) { addPass(new SpritePass(Kind::SpriteY, device)); }

enShaderCrowdSpriteY::enShaderCrowdSpriteY(const enShaderDeviceInfo& device) { addPass(new SpritePass(Kind::Crowd, device)); }

// Writes the key only where it is missing, so a name already in the list survives. Rows without
// variant bit 0x1 get no key, matching readParameters, which ignores it for them.
void enShaderSpriteY::writeParameterDefaults(int32_t flags, int32_t variant, enPropertyList& properties) {
    (void)flags;
    if (!(variant & 0x1)) return;
    enString value;
    if (!properties.readString("base texture name", value)) properties.writeText("base texture name", "");
}

// Leaves the record untouched unless the variant bit is on, the record has the texture type and
// the key can be read. The set mark is what beginDraw checks before it uses the texture.
void enShaderSpriteY::readParameters(int32_t flags, int32_t variant, enModelInstance* owner, enShaderParams* record, enPropertyList& properties) {
    (void)flags, (void)owner;
    auto* r = dynamic_cast<enBaseTextureParams*>(record);
    enString value;
    if (!(variant & 0x1) || !r || !properties.readString("base texture name", value)) return;
    // A null text is turned into an empty path before it reaches fromPath.
    r->texture = enResourceRef::fromPath(value.text() ? value.text() : "");
    r->set = true;
}
