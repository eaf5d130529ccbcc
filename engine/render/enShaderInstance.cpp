// The draw protocol on a material row.
#include "engine/render/enShaderInstance.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enShaderType.h"
#include "engine/render/enDrawTexture.h"
#include "engine/render/enTextureLookup.h"

#include <cstring>

namespace {

// Without a framework the version is 0, so passInHardware refuses each pass that has a vertex
// program.
uint32_t hardwareVertexVersion() {
    const enRenderSystem& rs = enRenderSystem::instance();
    return rs.framework ? rs.framework->hardwareVertexShaderVersion() : 0;
}

// Render states take 32-bit integers, so a float travels as its bit pattern: 1.0 becomes
// 0x3F800000, not 1.
uint32_t floatBits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

}  // namespace

// Bits inside a mask stay as the context has them, the rest come from the row. Row flags 0x11 and
// context flags 0x22 with mask 0xF0 give 0x01 | 0x20 = 0x21.
void enShaderInstance::mergeInto(enPassContext& c, int32_t flagMask, int32_t variantMask) const {
    c.flags = (flags & ~flagMask) | (c.flags & flagMask);
    c.variant = (variant & ~variantMask) | (c.variant & variantMask);
}

bool enShaderInstance::passInHardware(size_t index) const {
    const enShaderPass* p = shaderType() ? shaderType()->pass(index) : nullptr;
    if (!p || !p->hasVertexProgram()) return true;
    // The low 16 bits of a version token hold major and minor, so plain comparison orders them:
    // 1.1 is 0x0101 and 2.0 is 0x0200. The high half tells the kind of shader and is masked off.
    return (p->vertexShaderToken() & 0xFFFF) <= (hardwareVertexVersion() & 0xFFFF);
}

// A row without a shader type has no pass that could fail, so the answer is true.
bool enShaderInstance::allPassesInHardware() const {
    if (!shaderType()) return true;
    for (size_t i = 0; i < shaderType()->passCount(); ++i)
        if (!passInHardware(i)) return false;
    return true;
}

void enShaderInstance::createDeviceObjects() const {
    if (shaderType()) shaderType()->createDeviceObjects();
}

// The order matters: list textures first, then the pass's states, then beginDraw, which may
// replace a texture just bound (the noise and pick-up passes do), and last the fog and object
// bits, which must win over the pass's states.
void enShaderInstance::passBegin(size_t index, enPassContext& c, bool statesChanged) const {
    enShaderPass* p = shaderType() ? shaderType()->pass(index) : nullptr;
    if (!p || !c.state) return;
    enDeviceState& s = *c.state;
    if (!passInHardware(index)) s.bindings().setSoftwareVertexProcessing(true);
    s.bindings().setVertexShader(p->vertexShader());
    s.bindings().setVertexDeclaration(p->declaration());
    // Without a texture list the stages keep whatever the caller has bound.
    if (c.textures) {
        for (int stage = 0; stage < p->stageCount(); ++stage) {
            const uint8_t slot = p->textureSlot(stage);
            if (slot == enShaderPass::kNoTexture) {
                // An explicit null keeps an earlier draw's texture from staying on a stage that
                // should have none.
                s.textures().set(uint32_t(stage), nullptr);
                continue;
            }
            // A slot past the list is an empty reference, which gives the fallback texture.
            const enResourceRef ref = slot < c.textures->size() ? (*c.textures)[slot] : enResourceRef();
            enDrawTexture* t = enResourceServices::instance().textures().getTexture(ref);
            gfxBaseTexture* bound = t ? t->drawTexture() : nullptr;
            s.textures().set(uint32_t(stage), bound);
        }
    }
    if (p->pixelShader()) s.bindings().setPixelShader(p->pixelShader());
    if (statesChanged) p->applyStates(c);
    p->beginDraw(c);
    if (c.flags & EN_SHADER_FOG) {
        const enEnvironment* e = enGraphicsHooks::instance().draw->environment();
        if (e) {
            // The fog colour's channels are 0 to 1; each is scaled and truncated.
            const auto channel = [](float v) { return uint32_t(int32_t(v * 255.0f)) & 0xFF; };
            s.renderStates().set(GFX_RS_FOGENABLE, 1);
            // Alpha is fixed at 255 and the channels are packed as red, green, blue: (0.5, 0.5,
            // 1.0) becomes 0xFF7F7FFF, since 127.5 is cut to 127.
            s.renderStates().set(GFX_RS_FOGCOLOR, 0xFF000000u | channel(e->carried1[0]) << 16 | channel(e->carried1[1]) << 8 | channel(e->carried1[2]));
            s.renderStates().set(GFX_RS_FOGVERTEXMODE, 3);  // linear
            s.renderStates().set(GFX_RS_FOGSTART, floatBits(e->fogStart));
            s.renderStates().set(GFX_RS_FOGEND, floatBits(e->fogEnd));
        }
    }
    // These bits can only switch something off. They come after applyStates because passes such as
    // the light-mapped one turn depth testing and writing on there.
    if (c.flags & EN_SHADER_NO_DEPTH_TEST) s.renderStates().set(GFX_RS_ZENABLE, GFX_ZB_FALSE);
    if (c.flags & EN_SHADER_NO_DEPTH_WRITE) s.renderStates().set(GFX_RS_ZWRITEENABLE, 0);
    if (c.flags & EN_SHADER_TWO_SIDED) s.renderStates().set(GFX_RS_CULLMODE, GFX_CULL_NONE);
}

// Takes the same index and statesChanged as the matching passBegin, so that clearStates runs only
// where applyStates did. Both hooks do nothing unless a pass overrides them.
void enShaderInstance::passEnd(size_t index, enPassContext& c, bool statesChanged) const {
    enShaderPass* p = shaderType() ? shaderType()->pass(index) : nullptr;
    if (!p) return;
    if (statesChanged) p->clearStates(c);
    p->endDraw(c);
}
