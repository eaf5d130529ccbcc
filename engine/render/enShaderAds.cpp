// enShaderAds' pass.
#include "engine/render/enShaderAds.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/render/enBasicDeclarations.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enDrawTexture.h"
#include "engine/render/enTextureLookup.h"

namespace {

// Draws a surface with the texture named in its own parameter record, multiplied by the vertex
// colour and without blending. The text property "TextureResource" is turned into a texture
// reference by readParameters, and AdsPass looks that reference up at each draw and binds it to
// stage 0. Variant bit 0 adds a depth bias, which is set in beginDraw and has to be taken back
// after the draw because it is device state shared with whatever is drawn next.
const char* const kP3 =
    "in vec4 vDiffuse;\n"
    "in vec4 vTex0;\n"
    "uniform sampler2D s0;\n"
    "void main() { gfxColour = texture(s0, vTex0.xy) * vDiffuse; }\n";

class AdsPass : public enShaderPass {
public:
    AdsPass() : enShaderPass(1, kSlots) { setPixelProgram({gfxPixelShaderVersion(1, 1), kP3}); }
    const gfxVertexElement* vertexDeclaration() const override { return kBasicDeclaration; }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        rs.set(GFX_RS_ZWRITEENABLE, 1);
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        // With blending off, the alpha from the program does not mix the surface with what is
        // behind it; the blend factors below have no effect while this is 0.
        rs.set(GFX_RS_ALPHABLENDENABLE, 0);
        rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
        rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
        rs.set(GFX_RS_TEXTUREFACTOR, 0x00FFFFFF);
        ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TFACTOR);
        ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
        ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP);
        rs.set(GFX_RS_COLORWRITEENABLE, 15);
    }
    // Zeroes the bias a second time, at the level of the pass, under the same variant bit that
    // beginDraw tests.
    void clearStates(enPassContext& c) override {
        if (c.variant & 0x1) c.state->renderStates().set(GFX_RS_DEPTHBIAS, 0);
    }
    void beginDraw(enPassContext& c) override {
        // The record's texture replaces what is in stage 0 only if it can be found and has a
        // device texture; otherwise the existing binding stays. The cast relies on the record
        // being an enTextureParams, the type defaultParameters hands out.
        if (c.parameters) {
            enDrawTexture* t = enResourceServices::instance().textures().getTexture(static_cast<enTextureParams*>(c.parameters)->texture);
            if (gfxBaseTexture* d = t ? t->drawTexture() : nullptr) c.state->textures().set(0, d);
        }
        // The state takes an integer, so the float goes in as its bit pattern. The negative value
        // moves the depth slightly nearer, letting the surface win over a wall in the same plane.
        if (c.variant & 0x1) c.state->renderStates().set(GFX_RS_DEPTHBIAS, enFloatBits(-0.00001f));
    }
    void endDraw(enPassContext& c) override {
        if (c.variant & 0x1) c.state->renderStates().set(GFX_RS_DEPTHBIAS, 0);
    }

private:
    static constexpr uint8_t kSlots[1] = {0};
};

}  // namespace

enShaderAds::enShaderAds() { addPass(new AdsPass()); }

void enShaderAds::writeParameterDefaults(int32_t flags, int32_t variant, enPropertyList& properties) {
    (void)flags, (void)variant;
    enString value;
    if (!properties.readString("TextureResource", value)) properties.writeText("TextureResource", "");
}

void enShaderAds::readParameters(int32_t flags, int32_t variant, enModelInstance* owner, enShaderParams* record, enPropertyList& properties) {
    (void)flags, (void)variant, (void)owner;
    enString value;
    // A null record or a missing property leaves the record's texture as it was.
    if (!record || !properties.readString("TextureResource", value)) return;
    static_cast<enTextureParams*>(record)->texture = enResourceRef::fromPath(value.text());
}
