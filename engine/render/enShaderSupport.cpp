// The effect shaders' shared matrices, constant uploads and texture lookups.
#include "engine/render/enShaderSupport.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enMatrix44.h"
#include "engine/render/enOffscreenPasses.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/render/enDrawTexture.h"
#include "engine/render/enTextureLookup.h"
#include "engine/render/enTransformStack.h"

#include <cmath>
#include <cstring>

namespace {

// The copy length is the engine matrix's size, so both types must keep their sixteen floats in the
// same order; toDevice relies on the same match.
enMatrix44 toEngine(const gfxMatrix& m) {
    enMatrix44 e;
    std::memcpy(e.m, m.m, sizeof e.m);
    return e;
}

gfxMatrix toDevice(const enMatrix44& m) {
    gfxMatrix g;
    std::memcpy(g.m, m.m, sizeof g.m);
    return g;
}

// Null until a scene renderer exists, so both name lookups test the result before searching.
enOffscreenTargets* targets() {
    enSceneRenderer* r = enRenderSystem::instance().sceneRenderer;
    return r ? &r->offscreenPasses().targets() : nullptr;
}

}  // namespace

// With row vectors a acts first and b second. The result is a separate local, so m = enMultiply(m,
// b) works.
gfxMatrix enMultiply(const gfxMatrix& a, const gfxMatrix& b) {
    gfxMatrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

gfxMatrix enTransposed(const gfxMatrix& m) {
    gfxMatrix t;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) t.m[i][j] = m.m[j][i];
    return t;
}

// Goes through the engine type to use its similarity inverse; a projection or a non-uniform scale
// lies outside that form.
gfxMatrix enSimilarityInverse(const gfxMatrix& m) {
    enMatrix44 out;
    enMatrix44::invertSimilarity(toEngine(m), out);
    return toDevice(out);
}

gfxMatrix enWorldViewProjection(enDeviceState& s) {
    enTransformCache& t = s.transforms();
    return enMultiply(enMultiply(t.get(GFX_TS_WORLD), t.get(GFX_TS_VIEW)), t.get(GFX_TS_PROJECTION));
}

gfxMatrix enWorldView(enDeviceState& s) { return enMultiply(s.transforms().get(GFX_TS_WORLD), s.transforms().get(GFX_TS_VIEW)); }

gfxMatrix enCurrentCamera() {
    const enTransformStack* stack = enRenderSystem::instance().transformStack;
    return stack ? toDevice(stack->set(stack->currentSet()).camera) : gfxMatrix::identity();
}

// Fills reg to reg + 3. Transposed, the first register holds m[0][0], m[1][0], m[2][0], m[3][0],
// so a program gets each output component as one dot product, with the translation in w.
void enSetVertexMatrix(enDeviceState& s, uint32_t reg, const gfxMatrix& m, bool transpose) {
    const gfxMatrix up = transpose ? enTransposed(m) : m;
    s.device()->setVertexShaderConstantF(reg, &up.m[0][0], 4);
}

void enSetVertexVector(enDeviceState& s, uint32_t reg, float x, float y, float z, float w) {
    const float v[4] = {x, y, z, w};
    s.device()->setVertexShaderConstantF(reg, v, 1);
}

void enSetPixelVector(enDeviceState& s, uint32_t reg, float x, float y, float z, float w) {
    const float v[4] = {x, y, z, w};
    s.device()->setPixelShaderConstantF(reg, v, 1);
}

// Off-screen targets are searched first, so a target hides a manager texture of the same name.
gfxBaseTexture* enBoundTexture(const enResourceRef& name) {
    if (enOffscreenTargets* t = targets())
        if (gfxTexture* target = t->findColour(name)) return target;
    enDrawTexture* t = enResourceServices::instance().textures().getTexture(name);
    return t ? t->drawTexture() : nullptr;
}

// Asks the targets alone, so unlike enBoundTexture it doesn't touch the texture manager.
bool enOffscreenTargetExists(const enResourceRef& name) {
    enOffscreenTargets* t = targets();
    return t && t->findColour(name);
}

// 2.75 gives 0.75, and -0.25 gives 0.75 as well.
float enFraction(float x) {
    // Infinity less its own floor would be NaN, so non-finite input ends here as 0.
    if (!std::isfinite(x)) return 0.0f;
    if (x >= 0.0f) return x - std::floor(x);
    // 1 less the fractional part of -x; a whole number gives 1, which the lookups wrap.
    const float y = -x;
    return 1.0f - (y - std::floor(y));
}
