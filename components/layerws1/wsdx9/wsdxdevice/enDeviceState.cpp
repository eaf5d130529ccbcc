// The six device state caches, their defaults, commits and restores, and the device state over them.
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"

#include <cstring>

namespace {

// Sits in front of the device, drops state calls that would change nothing and returns leftover
// states to their defaults. In the binding cache a set marks its entry with the current recording
// mode, normally 2; commit lowers 2 to 1, and restore sends entries still at 1 back to their
// default, marked 0. So beginMaterial commits, the material sets what it needs, and applyChanges
// undoes what earlier drawing set and this material did not. openBucket commits too and forgets
// the current material. Textures stay outside this cycle and are cleared by resetAll.
constexpr uint32_t kOne = 0x3F800000u;    // 1.0f as a state word
// Float states travel as the raw bits of the float: 64 is 2 to the 6th, so the exponent field is
// 127 + 6 = 133, and 133 shifted left by 23 is 0x42800000.
constexpr uint32_t kSixtyFour = 0x42800000u;  // 64.0f

// The colour-write default is program-wide: the post-effects chain's alpha switch outlives devices.
uint32_t g_colourWriteDefault = GFX_COLORWRITE_RED | GFX_COLORWRITE_GREEN | GFX_COLORWRITE_BLUE;

struct StateValue {
    uint32_t state, value;
};

// Applied in this order: first table, second table, third table.
const StateValue kRenderDefaults1[] = {
    {GFX_RS_ALPHABLENDENABLE, 0}, {GFX_RS_ALPHAFUNC, GFX_CMP_ALWAYS}, {GFX_RS_DESTBLEND, GFX_BLEND_ZERO},
    {GFX_RS_SRCBLEND, GFX_BLEND_ZERO}, {GFX_RS_ZENABLE, GFX_ZB_TRUE}, {GFX_RS_ZFUNC, GFX_CMP_LESSEQUAL},
    {GFX_RS_ZWRITEENABLE, 1}, {GFX_RS_ALPHAREF, 0}, {GFX_RS_ALPHATESTENABLE, 0}, {GFX_RS_BLENDOP, GFX_BLENDOP_ADD},
    {GFX_RS_COLORWRITEENABLE, 7}, {GFX_RS_DITHERENABLE, 1}, {GFX_RS_FILLMODE, GFX_FILL_SOLID}, {GFX_RS_FOGDENSITY, kOne},
    {GFX_RS_FOGEND, kOne}, {GFX_RS_FOGSTART, kOne}, {GFX_RS_LASTPIXEL, 1}, {GFX_RS_SHADEMODE, GFX_SHADE_GOURAUD},
    {GFX_RS_STENCILENABLE, 0}, {GFX_RS_STENCILFAIL, GFX_STENCILOP_KEEP}, {GFX_RS_STENCILFUNC, GFX_CMP_ALWAYS},
    {GFX_RS_STENCILMASK, 0xFFFFFFFFu}, {GFX_RS_STENCILPASS, GFX_STENCILOP_KEEP}, {GFX_RS_STENCILREF, 0},
    {GFX_RS_STENCILWRITEMASK, 0xFFFFFFFFu}, {GFX_RS_STENCILZFAIL, GFX_STENCILOP_KEEP}, {GFX_RS_TEXTUREFACTOR, 0xFFFFFFFFu},
    {128, 0}, {129, 0}, {130, 0}, {131, 0}, {132, 0}, {133, 0}, {134, 0}, {135, 0}, {GFX_RS_DEPTHBIAS, 0},
};
// The three fog values repeat the first table with the same numbers, so a change to one of them
// must be made in both places; the later table wins.
const StateValue kRenderDefaults2[] = {
    {GFX_RS_FOGDENSITY, kOne}, {GFX_RS_FOGEND, kOne}, {GFX_RS_FOGSTART, kOne}, {GFX_RS_AMBIENT, 0},
    {GFX_RS_AMBIENTMATERIALSOURCE, GFX_MCS_MATERIAL}, {GFX_RS_CLIPPING, 1}, {GFX_RS_CLIPPLANEENABLE, 0},
    {GFX_RS_COLORVERTEX, 1}, {GFX_RS_DIFFUSEMATERIALSOURCE, GFX_MCS_COLOR1}, {GFX_RS_EMISSIVEMATERIALSOURCE, GFX_MCS_MATERIAL},
    {GFX_RS_FOGTABLEMODE, GFX_FOG_NONE}, {GFX_RS_FOGVERTEXMODE, GFX_FOG_NONE}, {GFX_RS_INDEXEDVERTEXBLENDENABLE, 0},
    {GFX_RS_LIGHTING, 0}, {GFX_RS_LOCALVIEWER, 1}, {GFX_RS_MULTISAMPLEANTIALIAS, 1}, {GFX_RS_MULTISAMPLEMASK, 0xFFFFFFFFu},
    {GFX_RS_NORMALIZENORMALS, 0}, {GFX_RS_PATCHEDGESTYLE, GFX_PATCHEDGE_DISCRETE}, {GFX_RS_POINTSCALE_A, kOne},
    {GFX_RS_POINTSCALE_B, kOne}, {GFX_RS_POINTSCALE_C, kOne}, {GFX_RS_POINTSCALEENABLE, 0}, {GFX_RS_POINTSIZE, kOne},
    {GFX_RS_POINTSIZE_MAX, kSixtyFour}, {GFX_RS_POINTSIZE_MIN, kOne}, {GFX_RS_POINTSPRITEENABLE, 0},
    {GFX_RS_RANGEFOGENABLE, 0}, {GFX_RS_SPECULARMATERIALSOURCE, GFX_MCS_COLOR2}, {GFX_RS_TWEENFACTOR, kOne},
    {GFX_RS_VERTEXBLEND, GFX_VBF_DISABLE},
};
const StateValue kRenderDefaults3[] = {
    {GFX_RS_CULLMODE, GFX_CULL_CCW}, {GFX_RS_DEBUGMONITORTOKEN, 0}, {GFX_RS_FOGENABLE, 0}, {GFX_RS_FOGCOLOR, 0},
    {GFX_RS_SPECULARENABLE, 0},
};

// Stage 0's table; the other stages disable colour and alpha.
const StateValue kStageDefaults[] = {
    {GFX_TSS_COLOROP, GFX_TOP_MODULATE}, {GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1}, {GFX_TSS_COLORARG1, GFX_TA_TEXTURE},
    {GFX_TSS_COLORARG2, GFX_TA_CURRENT}, {GFX_TSS_ALPHAARG1, GFX_TA_DIFFUSE}, {GFX_TSS_ALPHAARG2, GFX_TA_CURRENT},
    {GFX_TSS_BUMPENVMAT00, kOne}, {GFX_TSS_BUMPENVMAT01, kOne}, {GFX_TSS_BUMPENVMAT10, kOne}, {GFX_TSS_BUMPENVMAT11, kOne},
    {GFX_TSS_BUMPENVLSCALE, kOne}, {GFX_TSS_BUMPENVLOFFSET, kOne}, {GFX_TSS_TEXTURETRANSFORMFLAGS, GFX_TTFF_DISABLE},
    {GFX_TSS_COLORARG0, GFX_TA_CURRENT}, {GFX_TSS_ALPHAARG0, GFX_TA_CURRENT}, {GFX_TSS_RESULTARG, GFX_TA_CURRENT},
    {GFX_TSS_TEXCOORDINDEX, 0},
};

// Shared by all samplers. The zero LOD bias needs no float constant, as 0.0f is all zero bits.
const StateValue kSamplerDefaults[] = {
    {GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP}, {GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP}, {GFX_SAMP_BORDERCOLOR, 0},
    {GFX_SAMP_MAGFILTER, GFX_TEXF_POINT}, {GFX_SAMP_MINFILTER, GFX_TEXF_POINT}, {GFX_SAMP_MIPFILTER, GFX_TEXF_NONE},
    {GFX_SAMP_MIPMAPLODBIAS, 0}, {GFX_SAMP_MAXMIPLEVEL, 0}, {GFX_SAMP_MAXANISOTROPY, 1}, {GFX_SAMP_ADDRESSW, GFX_TADDRESS_WRAP},
};

/// The creation rule of every cache: defaults applied unfiltered while not recording, then
/// filtering and recording on.
struct ApplyingDefaults {
    enDeviceState* state;
    // Unfiltered, because a cached value may equal the default before the device was ever told:
    // the binding cache starts with a 640x480 viewport, and a filtered set of that size would
    // never be sent. Mode 0 marks the entries as defaults, which the binding cache's commit and
    // restore then pass over.
    explicit ApplyingDefaults(enDeviceState* s) : state(s) {
        s->setFilter(false);
        s->setRecordingMode(0);
    }
    // Sets fixed values rather than the earlier ones, so filtering is on again after each cache is
    // built. The scope object has to be declared before the defaults are applied and live until
    // they are done.
    ~ApplyingDefaults() {
        state->setFilter(true);
        state->setRecordingMode(2);
    }
};

}  // namespace

// ---- render states ----

enRenderStateCache::enRenderStateCache(enDeviceState* state, gfxDevice* device) : enKeyedCache(state, device, kStates, 0) {
    ApplyingDefaults scope(state);
    applyDefaults(true);
}

uint32_t enRenderStateCache::colourWriteDefault() { return g_colourWriteDefault; }

// With store set, each value also becomes the default that the cache later returns to; the set
// then brings entry and device in line.
void enRenderStateCache::applyDefaults(bool store) {
    auto apply = [&](const StateValue* list, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            // The 7 in the table is never sent; the program-wide mask takes its place, so a cache
            // built for a new device keeps an alpha switch made earlier.
            uint32_t value = list[i].state == GFX_RS_COLORWRITEENABLE ? g_colourWriteDefault : list[i].value;
            if (store) storeDefault(list[i].state, value);
            set(list[i].state, value);
        }
    };
    apply(kRenderDefaults1, sizeof kRenderDefaults1 / sizeof kRenderDefaults1[0]);
    apply(kRenderDefaults2, sizeof kRenderDefaults2 / sizeof kRenderDefaults2[0]);
    apply(kRenderDefaults3, sizeof kRenderDefaults3 / sizeof kRenderDefaults3[0]);
}

gfxResult enRenderStateCache::set(uint32_t state, uint32_t value) {
    if (state >= kStates) return GFX_ERR_INVALIDCALL;
    // A false from record ends the call as a success without touching the device.
    if (!record(state, value)) return GFX_OK;
    return m_device->setRenderState(state, value);
}

void enRenderStateCache::reset() {
    // The mask is program-wide and may have been changed through another cache, so this cache's
    // own default is refreshed before the base class resets to it.
    m_defaults[GFX_RS_COLORWRITEENABLE] = g_colourWriteDefault;
    enKeyedCache::reset();
}

void enRenderStateCache::setAlphaWrite(bool on) {
    if (on) g_colourWriteDefault |= GFX_COLORWRITE_ALPHA;
    else g_colourWriteDefault &= ~uint32_t(GFX_COLORWRITE_ALPHA);
    // The default moves along with the current value; otherwise the next return to defaults would
    // bring the old mask back.
    m_defaults[GFX_RS_COLORWRITEENABLE] = g_colourWriteDefault;
    set(GFX_RS_COLORWRITEENABLE, g_colourWriteDefault);
}

// ---- texture stages ----

enTextureStageCache::enTextureStageCache(enDeviceState* state, gfxDevice* device)
    : enKeyedCache(state, device, GFX_MAX_STAGES * kTypes, 0) {
    ApplyingDefaults scope(state);
    applyDefaults(true);
}

void enTextureStageCache::applyDefaults(bool store) {
    for (uint32_t stage = 0; stage < GFX_MAX_STAGES; ++stage) {
        for (const StateValue& sv : kStageDefaults) {
            uint32_t value = sv.value;
            // Stage 0 modulates texture with the current colour, and the later stages start
            // switched off. Stage 2, for example, gets GFX_TOP_DISABLE for both operations and
            // texture coordinate set 2.
            if (stage > 0 && (sv.state == GFX_TSS_COLOROP || sv.state == GFX_TSS_ALPHAOP)) value = GFX_TOP_DISABLE;
            if (sv.state == GFX_TSS_TEXCOORDINDEX) value = stage;
            if (store) storeDefault(stage * kTypes + sv.state, value);
            set(stage, sv.state, value);
        }
    }
}

gfxResult enTextureStageCache::set(uint32_t stage, uint32_t type, uint32_t value) {
    // Both ranges need checking because the key is flat: stage 0 with type kTypes would give the
    // same key as stage 1 with type 0 and overwrite that entry.
    if (stage >= GFX_MAX_STAGES || type >= kTypes) return GFX_ERR_INVALIDCALL;
    if (!record(stage * kTypes + type, value)) return GFX_OK;
    return m_device->setTextureStageState(stage, type, value);
}

// ---- samplers ----

enSamplerStateCache::enSamplerStateCache(enDeviceState* state, gfxDevice* device)
    : enKeyedCache(state, device, GFX_MAX_STAGES * kTypes, 0) {
    ApplyingDefaults scope(state);
    applyDefaults(true);
}

void enSamplerStateCache::applyDefaults(bool store) {
    // Unlike the texture stages, no value here depends on the index.
    for (uint32_t sampler = 0; sampler < GFX_MAX_STAGES; ++sampler) {
        for (const StateValue& sv : kSamplerDefaults) {
            if (store) storeDefault(sampler * kTypes + sv.state, sv.value);
            set(sampler, sv.state, sv.value);
        }
    }
}

gfxResult enSamplerStateCache::set(uint32_t sampler, uint32_t type, uint32_t value) {
    // The type is checked for the same reason as in the stage cache: one too large would fall into
    // the next sampler's entries.
    if (sampler >= GFX_MAX_STAGES || type >= kTypes) return GFX_ERR_INVALIDCALL;
    if (!record(sampler * kTypes + type, value)) return GFX_OK;
    return m_device->setSamplerState(sampler, type, value);
}

// ---- transforms ----

bool enCachedMatrix::operator==(const enCachedMatrix& o) const {
    // Word by word, as the device would see the 64 bytes.
    return std::memcmp(&m, &o.m, sizeof m) == 0;
}

enTransformCache::enTransformCache(enDeviceState* state, gfxDevice* device)
    : enKeyedCache(state, device, kTypes, enCachedMatrix{gfxMatrix::identity()}) {
    ApplyingDefaults scope(state);
    applyDefaults(true);
}

// Sends view, projection, 8 texture and 16 world matrices. Other types below kTypes are accepted
// by set but get no default from here.
void enTransformCache::applyDefaults(bool store) {
    const gfxMatrix id = gfxMatrix::identity();
    auto one = [&](uint32_t key) {
        if (store) storeDefault(key, enCachedMatrix{id});
        set(key, id);
    };
    one(GFX_TS_VIEW);
    one(GFX_TS_PROJECTION);
    for (uint32_t i = 0; i < 8; ++i) one(GFX_TS_TEXTURE0 + i);
    for (uint32_t i = 0; i < 16; ++i) one(GFX_TS_WORLD + i);
}

gfxResult enTransformCache::set(uint32_t type, const gfxMatrix& matrix) {
    if (type >= kTypes) return GFX_ERR_INVALIDCALL;
    // The wrapper brings the bitwise comparison, under which 0.0 and -0.0 are different values.
    if (!record(type, enCachedMatrix{matrix})) return GFX_OK;
    return m_device->setTransform(type, matrix);
}

// ---- textures ----

enTextureCache::enTextureCache(enDeviceState* state, gfxDevice* device) : m_state(state), m_device(device) {}

// Compares textures by address and has no commit or restore, so a texture stays bound until
// another set or a reset replaces it.
gfxResult enTextureCache::set(uint32_t stage, gfxBaseTexture* texture) {
    if (stage >= GFX_MAX_STAGES) return GFX_ERR_INVALIDCALL;
    enCacheEntry<gfxBaseTexture*>& e = m_slots[stage];
    e.mode = uint8_t(m_state->recordingMode());
    if (m_state->filter() && e.value == texture) return GFX_OK;
    e.value = texture;
    return m_device->setTexture(stage, texture);
}

// Goes through set, so with filtering on a stage that already holds null costs no device call.
void enTextureCache::reset() {
    for (uint32_t s = 0; s < GFX_MAX_STAGES; ++s) set(s, nullptr);
}

// ---- bindings ----

enBindingCache::enBindingCache(enDeviceState* state, gfxDevice* device) : m_state(state), m_device(device) {
    m_viewport.value = {0, 0, 640, 480, 0.0f, 1.0f};
    // Asks the device directly, outside the filter. It has to come before resetTargets, which
    // binds the captured surfaces and takes the viewport size from the target.
    captureTargets();
    ApplyingDefaults scope(state);
    resetBindings();
    resetTargets();
}

enBindingCache::~enBindingCache() { releaseTargets(); }

uint8_t enBindingCache::recordingMode() const { return uint8_t(m_state->recordingMode()); }
bool enBindingCache::filter() const { return m_state->filter(); }

gfxResult enBindingCache::setStreamSource(uint32_t stream, gfxVertexBuffer* buffer, uint32_t offset, uint32_t stride) {
    // The mark is set before the filter check, here and in the setters below. If a material sets
    // the buffer already bound, the call is dropped, but the mark goes from 1 back to 2; without
    // that, restore would unbind a buffer the material still needs.
    m_stream.mode = recordingMode();
    // Offset and stride count as well as the buffer, since another range of the same buffer is a
    // real change.
    if (filter() && m_stream.buffer == buffer && m_stream.offset == offset && m_stream.stride == stride) return GFX_OK;
    m_stream.buffer = buffer;
    m_stream.offset = offset;
    m_stream.stride = stride;
    return m_device->setStreamSource(stream, buffer, offset, stride);
}

gfxResult enBindingCache::setIndices(gfxIndexBuffer* buffer) {
    m_indices.mode = recordingMode();
    if (filter() && m_indices.value == buffer) return GFX_OK;
    m_indices.value = buffer;
    return m_device->setIndices(buffer);
}

gfxResult enBindingCache::setVertexShader(gfxVertexShader* shader) {
    m_vertexShader.mode = recordingMode();
    if (filter() && m_vertexShader.value == shader) return GFX_OK;
    m_vertexShader.value = shader;
    return m_device->setVertexShader(shader);
}

gfxResult enBindingCache::setVertexDeclaration(gfxVertexDeclaration* declaration) {
    m_format.mode = recordingMode();
    // The flag is part of the test because a declaration and an FVF replace each other on the
    // device. After setFVF(f) and setVertexDeclaration(d), a second setFVF(f) must be sent again,
    // and usesDeclaration makes sure it is.
    if (filter() && m_format.usesDeclaration && m_format.declaration == declaration) return GFX_OK;
    m_format.declaration = declaration;
    m_format.usesDeclaration = true;
    m_format.fvf = 0;  // setting one forgets the other
    return m_device->setVertexDeclaration(declaration);
}

gfxResult enBindingCache::setFVF(uint32_t fvf) {
    m_format.mode = recordingMode();
    if (filter() && !m_format.usesDeclaration && m_format.fvf == fvf) return GFX_OK;
    m_format.fvf = fvf;
    m_format.usesDeclaration = false;
    m_format.declaration = nullptr;
    return m_device->setFVF(fvf);
}

gfxResult enBindingCache::setPixelShader(gfxPixelShader* shader) {
    m_pixelShader.mode = recordingMode();
    if (filter() && m_pixelShader.value == shader) return GFX_OK;
    m_pixelShader.value = shader;
    return m_device->setPixelShader(shader);
}

gfxResult enBindingCache::setViewport(const gfxViewport& viewport) {
    m_viewport.mode = recordingMode();
    if (filter() && m_viewport.value == viewport) return GFX_OK;
    m_viewport.value = viewport;
    return m_device->setViewport(viewport);
}

gfxResult enBindingCache::setRenderTarget(uint32_t index, gfxSurface* surface) {
    m_target.mode = recordingMode();
    if (filter() && m_target.value == surface) return GFX_OK;
    // The device is asked before the cache is changed, unlike in the other setters, so after a
    // refusal a repeat of the call is not filtered out.
    gfxResult r = m_device->setRenderTarget(index, surface);
    if (r != GFX_OK) return r;  // a refused surface leaves the device's target and viewport as they were
    m_target.value = surface;
    // The device resets its viewport with a new target 0; the cache follows it.
    if (index == 0 && surface) {
        // Going from an 800x600 to a 256x256 target leaves {0, 0, 256, 256, 0, 1} in the cache.
        // With the old size still there, a following setViewport of 800x600 would be dropped
        // although the device had moved to 256x256.
        gfxSurfaceDesc d = surface->desc();
        m_viewport.value = {0, 0, d.width, d.height, 0.0f, 1.0f};
    }
    return r;
}

gfxResult enBindingCache::setDepthStencil(gfxSurface* surface) {
    m_depth.mode = recordingMode();
    if (filter() && m_depth.value == surface) return GFX_OK;
    m_depth.value = surface;
    return m_device->setDepthStencilSurface(surface);
}

gfxResult enBindingCache::setSoftwareVertexProcessing(bool on) {
    m_software.mode = recordingMode();
    if (filter() && m_software.value == on) return GFX_OK;
    m_software.value = on;
    return m_device->setSoftwareVertexProcessing(on);
}

// Bucket 0 covers the viewport and the targets, any other bucket the drawing bindings. A material
// begins with commit(1), so it never puts the render target up for restoring. Marks of 0 and 1
// stay as they are.
void enBindingCache::commit(int bucket) {
    auto promote = [](uint8_t& mode) {
        if (mode == 2) mode = 1;
    };
    if (bucket == 0) {
        promote(m_viewport.mode);
        promote(m_target.mode);
        promote(m_depth.mode);
    } else {
        promote(m_stream.mode);
        promote(m_indices.mode);
        promote(m_vertexShader.mode);
        promote(m_format.mode);
        promote(m_pixelShader.mode);
        promote(m_software.mode);
    }
}

void enBindingCache::restore() {
    // Mode 0 makes the setters below mark what they restore as default, so the next restore skips
    // it. The mode belongs to the shared device state and must be back at 2 before normal drawing
    // sets anything.
    m_state->setRecordingMode(0);
    if (m_stream.mode == 1) setStreamSource(0, nullptr, 0, 0);
    if (m_indices.mode == 1) setIndices(nullptr);
    if (m_vertexShader.mode == 1) setVertexShader(nullptr);
    // Also covers a declaration: setFVF clears it, so one call brings either format back to the
    // default.
    if (m_format.mode == 1) setFVF(kDefaultFvf);
    if (m_pixelShader.mode == 1) setPixelShader(nullptr);
    if (m_target.mode == 1 && m_defaultTarget) setRenderTarget(0, m_defaultTarget);
    if (m_depth.mode == 1 && m_defaultDepth) setDepthStencil(m_defaultDepth);
    // Has to follow the target, because defaultViewport measures the target bound at that moment
    // and setRenderTarget rewrites the cached viewport.
    if (m_viewport.mode == 1) setViewport(defaultViewport());
    if (m_software.mode == 1) setSoftwareVertexProcessing(false);
    m_state->setRecordingMode(2);
}

void enBindingCache::resetBindings() {
    setStreamSource(0, nullptr, 0, 0);
    setIndices(nullptr);
    setVertexShader(nullptr);
    setVertexDeclaration(nullptr);
    // Comes after the declaration because the later of the two wins; in the other order the format
    // would end as a null declaration.
    setFVF(kDefaultFvf);
    setPixelShader(nullptr);
}

// Target first, viewport last, as in restore. A surface that could not be captured is left out.
void enBindingCache::resetTargets() {
    if (m_defaultTarget) setRenderTarget(0, m_defaultTarget);
    if (m_defaultDepth) setDepthStencil(m_defaultDepth);
    setViewport(defaultViewport());
}

// The full area of the target now bound, not of the captured default: a 1024x768 target gives {0,
// 0, 1024, 768, 0, 1}. The 640x480 size serves only when no target is known.
gfxViewport enBindingCache::defaultViewport() {
    gfxViewport v{0, 0, 640, 480, 0.0f, 1.0f};
    if (m_target.value) {
        gfxSurfaceDesc d = m_target.value->desc();
        v.width = d.width;
        v.height = d.height;
    }
    return v;
}

void enBindingCache::releaseTargets() {
    // The current pointers are cleared first, while they can still be compared with the defaults.
    // A target set by someone else stays in the cache.
    if (m_target.value == m_defaultTarget) m_target.value = nullptr;
    if (m_depth.value == m_defaultDepth) m_depth.value = nullptr;
    gfxRebind(m_defaultTarget, static_cast<gfxSurface*>(nullptr));
    gfxRebind(m_defaultDepth, static_cast<gfxSurface*>(nullptr));
}

// Fills only what is null, so a second call keeps the surfaces it has, while a call after
// releaseTargets fetches them anew. If the device has none to give, the default stays null, and
// the code that binds it tests for that.
void enBindingCache::captureTargets() {
    if (!m_defaultTarget) {
        gfxSurface* s = nullptr;
        if (m_device->renderTarget(0, &s) == GFX_OK) m_defaultTarget = s;
    }
    if (!m_defaultDepth) {
        gfxSurface* s = nullptr;
        if (m_device->depthStencilSurface(&s) == GFX_OK) m_defaultDepth = s;
    }
    if (!m_target.value) m_target.value = m_defaultTarget;
    if (!m_depth.value) m_depth.value = m_defaultDepth;
}

// ---- the device state ----

enDeviceState::enDeviceState(gfxDevice* device) : m_device(device) {
    // The caches call back for the filter and recording mode while they are being built, so those
    // must work before the other cache pointers are set.
    m_renderStates = new enRenderStateCache(this, device);
    m_stageStates = new enTextureStageCache(this, device);
    m_transforms = new enTransformCache(this, device);
    m_textures = new enTextureCache(this, device);
    m_bindings = new enBindingCache(this, device);
    m_samplers = new enSamplerStateCache(this, device);
    // Needs all six caches. The texture cache sends nothing when built, so this is where its
    // stages are first set to null on the device.
    resetAllUnfiltered();
}

enDeviceState::~enDeviceState() {
    delete m_samplers;
    delete m_bindings;
    delete m_textures;
    delete m_transforms;
    delete m_stageStates;
    delete m_renderStates;
}

void enDeviceState::openBucket(int bucket) {
    m_renderStates->commit(bucket);
    m_stageStates->commit(bucket);
    m_transforms->commit(bucket);
    m_bindings->commit(bucket);
    m_samplers->commit(bucket);
    if (bucket == 0) {
        // A null name never counts as the current material, so this always goes on to commit(1);
        // bucket 0 thereby commits both groups of bindings.
        beginMaterial(enName(), 0);
    } else {
        // A bucket-1 drawer sets its states outside any material: the next draw of the material
        // begun last must set its own states again, not draw with the drawer's.
        m_material = enName();
        m_pass = -1;
    }
}

// False means the same material and pass are already current and nothing was committed. Going from
// pass 0 to pass 1 of one material answers true, as its states may differ.
bool enDeviceState::beginMaterial(enName material, int pass) {
    if (!material.isNull() && material == m_material && pass == m_pass) return false;
    m_renderStates->commit(1);
    m_stageStates->commit(1);
    m_transforms->commit(1);
    m_bindings->commit(1);
    m_samplers->commit(1);
    if (material.isNull()) {
        m_material = enName();
        // With no material remembered, the next beginMaterial answers true whatever it is given.
        m_pass = -1;
    } else {
        m_material = material;
        m_pass = pass;
    }
    return true;
}

// Belongs after the new material has set its states: those it set again are no longer marked 1 and
// stay, and only the leftovers cost device calls.
void enDeviceState::applyChanges() {
    m_renderStates->restore();
    m_stageStates->restore();
    m_transforms->restore();
    m_bindings->restore();
    m_samplers->restore();
}

void enDeviceState::resetAll() {
    // With mode 0 the defaults set below are not taken for a material's states, so a later commit
    // does not promote them.
    m_recordingMode = 0;
    m_textures->reset();
    m_renderStates->reset();
    m_stageStates->reset();
    m_bindings->resetBindings();
    m_transforms->reset();
    m_bindings->resetTargets();
    m_samplers->reset();
    m_recordingMode = 2;
}

// For when the cached values may not match the device: with the filter off, even a default the
// cache already holds is sent. Filtering is on afterwards, whatever it was before.
void enDeviceState::resetAllUnfiltered() {
    m_filter = false;
    resetAll();
    m_filter = true;
}
