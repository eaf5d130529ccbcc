// enShaderBasicColor's pass: two stages blending the base texture over the paint map.
#include "engine/render/enShaderBasicColor.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/render/enBasicDeclarations.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enDrawTexture.h"
#include "engine/render/enTextureLookup.h"

#include <string>

namespace {

// Paints a surface in two fixed-function stages: stage 0 multiplies a paint map, looked up by the
// camera-space normal, by the vertex colour, and stage 1 lays the object's base texture over the
// result. The map's path comes from the "carpaintset" property through readParameters, or from the
// default map. For each draw, beginDraw rearranges the two textures and replaces the projection
// matrix, and endDraw puts the matrix back. The saved matrix lives in the pass, so each beginDraw
// must be followed by its endDraw before the next one starts.
gfxBaseTexture* loaded(const enResourceRef& ref) {
    enDrawTexture* t = enResourceServices::instance().textures().getTexture(ref);
    return t ? t->drawTexture() : nullptr;
}

class BasicColorPass : public enShaderPass {
public:
    BasicColorPass() : enShaderPass(1, kSlots) { validated = true; }
    const gfxVertexElement* vertexDeclaration() const override { return kBasicDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        const bool blended = c.flags & EN_SHADER_BLENDED, cutout = c.flags & EN_SHADER_CUTOUT;
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        rs.set(GFX_RS_ALPHABLENDENABLE, blended ? 1 : 0);
        rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
        rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        rs.set(GFX_RS_ZWRITEENABLE, blended ? 0 : 1);
        // Comes after the blended settings to override them: a surface with both flags is cut out,
        // writes depth and does not blend. Alpha must exceed 128 to be drawn.
        if (cutout) {
            rs.set(GFX_RS_ALPHATESTENABLE, 1);
            rs.set(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
            rs.set(GFX_RS_ALPHAREF, 128);
            rs.set(GFX_RS_ALPHABLENDENABLE, 0);
            rs.set(GFX_RS_ZWRITEENABLE, 1);
        }
        const bool translucent = cutout || blended;
        for (uint32_t s : {0u, 1u}) {
            ss.set(s, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
            ss.set(s, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
            ss.set(s, GFX_SAMP_MIPFILTER, GFX_TEXF_LINEAR);
        }
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
        if (translucent) {
            ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_DIFFUSE);
            ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_TEXTURE);
            // Alpha is a product over both stages: vertex alpha times paint map alpha here, then
            // times the base texture's alpha in stage 1.
            ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
        } else {
            ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TFACTOR);
            ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
        }
        // The base texture's own alpha is the weight: at 0.25 the result is a quarter base texture
        // and three quarters tinted paint.
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_BLENDTEXTUREALPHA);
        ts.set(1, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(1, GFX_TSS_COLORARG2, GFX_TA_CURRENT);
        if (translucent) {
            ts.set(1, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
            ts.set(1, GFX_TSS_ALPHAARG2, GFX_TA_CURRENT);
            ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
        } else {
            ts.set(1, GFX_TSS_ALPHAARG1, GFX_TA_TFACTOR);
            ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
        }
        ts.set(2, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(2, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        // 7 is red, green and blue without alpha, so translucent surfaces leave the frame's alpha
        // untouched; opaque ones write all four channels.
        rs.set(GFX_RS_COLORWRITEENABLE, translucent ? 7 : 15);
        // The coordinates are generated from the normal in camera space, so the paint reflection
        // shifts as the car or the camera turns. Stage 1 keeps the mesh's first coordinate set.
        ts.set(0, GFX_TSS_TEXCOORDINDEX, GFX_TSS_TCI_CAMERASPACENORMAL);
        ts.set(0, GFX_TSS_TEXTURETRANSFORMFLAGS, GFX_TTFF_COUNT2);
        ts.set(1, GFX_TSS_TEXCOORDINDEX, 0);
        ts.set(1, GFX_TSS_TEXTURETRANSFORMFLAGS, GFX_TTFF_COUNT2);
    }
    void beginDraw(enPassContext& c) override {
        enDeviceState& s = *c.state;
        // The object's base texture moves to stage 1; the paint map takes stage 0.
        s.textures().set(1, s.textures().get(0));
        // Built once, at the first draw, and used when a draw brings no parameter record.
        static const enResourceRef kFallback = enResourceRef::fromPath(enShaderBasicColor::kDefaultMap);
        const enResourceRef map = c.parameters ? static_cast<enTextureParams*>(c.parameters)->texture : kFallback;
        // Must follow the copy to stage 1, or the base texture would be lost. A map that is not
        // available binds null here.
        s.textures().set(0, loaded(map));
        m_saved = s.transforms().get(GFX_TS_PROJECTION);
        // A changed copy, so m_saved keeps the exact matrix to restore. Subtracting 0.001 from
        // clip z lowers the depth by 0.001 / w: 0.0001 at w = 10, so the pull weakens with
        // distance.
        gfxMatrix pulled = m_saved;
        pulled.m[3][2] -= 0.001f;  // the z translation: drawn a little toward the camera
        s.transforms().set(GFX_TS_PROJECTION, pulled);
    }
    void endDraw(enPassContext& c) override { c.state->transforms().set(GFX_TS_PROJECTION, m_saved); }

private:
    static constexpr uint8_t kSlots[1] = {0};
    gfxMatrix m_saved = gfxMatrix::identity();
};

}  // namespace

enShaderBasicColor::enShaderBasicColor(int32_t flag) {
    (void)flag;
    // The same path as the pass's fallback, so a draw with the default record and one with none
    // show the same paint.
    m_default.texture = enResourceRef::fromPath(kDefaultMap);
    addPass(new BasicColorPass());
}

void enShaderBasicColor::writeParameterDefaults(int32_t flags, int32_t variant, enPropertyList& properties) {
    (void)flags, (void)variant;
    enString value;
    if (!properties.readString("carpaintset", value)) properties.writeText("carpaintset", "");
}

void enShaderBasicColor::readParameters(int32_t flags, int32_t variant, enModelInstance* owner, enShaderParams* record, enPropertyList& properties) {
    (void)flags, (void)variant, (void)owner;
    enString value;
    if (!record || !properties.readString("carpaintset", value)) return;
    // "monza_red" becomes "envmaps/carpaint/monza_red". The null check is needed because appending
    // a null pointer to a std::string is undefined.
    const std::string path = std::string("envmaps/carpaint/") + (value.text() ? value.text() : "");
    static_cast<enTextureParams*>(record)->texture = enResourceRef::fromPath(path.c_str());
}
