// The device state caches: every state, texture, transform, binding, target and viewport the
// renderer sets goes through them, so redundant sets never reach the device and each draw finds
// every state it did not set at its default (changes are recorded and restored at the next draw).
#pragma once
#include "engine/core/enName.h"
#include "platform/gfx/gfxDevice.h"

#include <cstdint>
#include <vector>

class enDeviceState;

/// One cached key: its value, its mode (0 set while not recording, 1 pending restore, 2 set
/// since the last commit) and its bucket (always 1 in the keyed caches).
template <class Value>
struct enCacheEntry {
    Value value{};
    uint8_t mode = 0;
    uint8_t bucket = 1;
};

/// The keyed caches' common part: entries, defaults, and per bucket a changed and a pending list.
template <class Value>
class enKeyedCache {
public:
    virtual ~enKeyedCache() = default;
    void commit(int bucket);
    /// Every key still pending back to its default, unrecorded.
    void restore();
    /// Every key that has a listed default back to it.
    void reset();
    size_t changedCount(int bucket) const { return m_changed[bucket & 1].size(); }
    size_t pendingCount(int bucket) const { return m_pending[bucket & 1].size(); }
    const Value& cached(uint32_t index) const { return m_entries[index].value; }
    uint8_t modeOf(uint32_t index) const { return m_entries[index].mode; }
    const Value& defaultOf(uint32_t index) const { return m_defaults[index]; }

protected:
    enKeyedCache(enDeviceState* state, gfxDevice* device, uint32_t keys, const Value& initial);
    /// Steps 1 to 3 of a set: records the change; true when the set must reach the device.
    bool record(uint32_t index, const Value& value);
    /// The cache's own set, by key.
    virtual gfxResult setKey(uint32_t index, const Value& value) = 0;
    void storeDefault(uint32_t index, const Value& value) {
        m_defaults[index] = value;
        m_defaultKeys.push_back(index);
    }

    enDeviceState* m_state;
    gfxDevice* m_device;
    std::vector<enCacheEntry<Value>> m_entries;
    std::vector<Value> m_defaults;
    std::vector<uint32_t> m_defaultKeys;  // the keys that have a listed default, in order
    std::vector<uint32_t> m_changed[2];
    std::vector<uint32_t> m_pending[2];
};

class enRenderStateCache : public enKeyedCache<uint32_t> {
public:
    static constexpr uint32_t kStates = 196;  // render states 0 to 195
    enRenderStateCache(enDeviceState* state, gfxDevice* device);
    /// Keys outside 0..195 are refused (GFX_ERR_INVALIDCALL) without touching the device.
    gfxResult set(uint32_t state, uint32_t value);
    /// The defaults, with the program-wide COLORWRITEENABLE default as it is now.
    void reset();
    /// Sets or clears alpha writes in the program-wide COLORWRITEENABLE default and applies it.
    void setAlphaWrite(bool on);
    static uint32_t colourWriteDefault();

private:
    void applyDefaults(bool store);
    gfxResult setKey(uint32_t index, const uint32_t& value) override { return set(index, value); }
};

class enTextureStageCache : public enKeyedCache<uint32_t> {
public:
    static constexpr uint32_t kTypes = 29;  // texture-stage types 0 to 28
    enTextureStageCache(enDeviceState* state, gfxDevice* device);
    gfxResult set(uint32_t stage, uint32_t type, uint32_t value);

private:
    void applyDefaults(bool store);
    gfxResult setKey(uint32_t index, const uint32_t& value) override { return set(index / kTypes, index % kTypes, value); }
};

class enSamplerStateCache : public enKeyedCache<uint32_t> {
public:
    static constexpr uint32_t kTypes = 14;  // sampler types 0 to 13
    enSamplerStateCache(enDeviceState* state, gfxDevice* device);
    gfxResult set(uint32_t sampler, uint32_t type, uint32_t value);

private:
    void applyDefaults(bool store);
    gfxResult setKey(uint32_t index, const uint32_t& value) override { return set(index / kTypes, index % kTypes, value); }
};

struct enCachedMatrix {
    gfxMatrix m;
    bool operator==(const enCachedMatrix& o) const;
};

class enTransformCache : public enKeyedCache<enCachedMatrix> {
public:
    static constexpr uint32_t kTypes = 272;
    enTransformCache(enDeviceState* state, gfxDevice* device);
    gfxResult set(uint32_t type, const gfxMatrix& matrix);
    const gfxMatrix& get(uint32_t type) const { return m_entries[type < kTypes ? type : 0].value.m; }

private:
    void applyDefaults(bool store);
    gfxResult setKey(uint32_t index, const enCachedMatrix& value) override { return set(index, value.m); }
};

/// Textures of the 8 stages: no lists, never restored.
class enTextureCache {
public:
    enTextureCache(enDeviceState* state, gfxDevice* device);
    gfxResult set(uint32_t stage, gfxBaseTexture* texture);
    gfxBaseTexture* get(uint32_t stage) const { return stage < GFX_MAX_STAGES ? m_slots[stage].value : nullptr; }
    void reset();

private:
    enDeviceState* m_state;
    gfxDevice* m_device;
    enCacheEntry<gfxBaseTexture*> m_slots[GFX_MAX_STAGES];
};

/// Stream 0, indices, shaders, vertex format, viewport, targets and software processing; the
/// viewport and targets belong to bucket 0, the rest to bucket 1.
class enBindingCache {
public:
    enBindingCache(enDeviceState* state, gfxDevice* device);
    ~enBindingCache();

    gfxResult setStreamSource(uint32_t stream, gfxVertexBuffer* buffer, uint32_t offset, uint32_t stride);
    gfxResult setIndices(gfxIndexBuffer* buffer);
    gfxResult setVertexShader(gfxVertexShader* shader);
    gfxResult setVertexDeclaration(gfxVertexDeclaration* declaration);
    gfxResult setFVF(uint32_t fvf);
    gfxResult setPixelShader(gfxPixelShader* shader);
    gfxResult setViewport(const gfxViewport& viewport);
    gfxResult setRenderTarget(uint32_t index, gfxSurface* surface);
    gfxResult setDepthStencil(gfxSurface* surface);
    gfxResult setSoftwareVertexProcessing(bool on);

    void commit(int bucket);
    void restore();
    /// Bindings back to none and the default FVF.
    void resetBindings();
    /// Render target, depth surface and the recomputed default viewport back.
    void resetTargets();
    void releaseTargets();
    void captureTargets();
    /// 640 by 480, or the size of render target 0 when there is one.
    gfxViewport defaultViewport();

    gfxVertexBuffer* stream() const { return m_stream.buffer; }
    uint32_t streamOffset() const { return m_stream.offset; }
    uint32_t streamStride() const { return m_stream.stride; }
    gfxIndexBuffer* indices() const { return m_indices.value; }
    uint32_t fvf() const { return m_format.fvf; }
    gfxVertexDeclaration* declaration() const { return m_format.declaration; }
    gfxVertexShader* vertexShader() const { return m_vertexShader.value; }
    gfxPixelShader* pixelShader() const { return m_pixelShader.value; }
    const gfxViewport& viewport() const { return m_viewport.value; }
    gfxSurface* renderTarget() const { return m_target.value; }
    gfxSurface* depthStencil() const { return m_depth.value; }
    gfxSurface* defaultTarget() const { return m_defaultTarget; }
    gfxSurface* defaultDepth() const { return m_defaultDepth; }

    static constexpr uint32_t kDefaultFvf = GFX_FVF_XYZ;

private:
    template <class T>
    struct Slot {
        T value{};
        uint8_t mode = 0;
    };
    struct Stream {
        gfxVertexBuffer* buffer = nullptr;
        uint32_t offset = 0, stride = 0;
        uint8_t mode = 0;
    };
    struct Format {
        uint32_t fvf = 0;
        gfxVertexDeclaration* declaration = nullptr;
        bool usesDeclaration = false;
        uint8_t mode = 0;
    };
    uint8_t recordingMode() const;
    bool filter() const;

    enDeviceState* m_state;
    gfxDevice* m_device;
    Stream m_stream;
    Slot<gfxIndexBuffer*> m_indices;
    Slot<gfxVertexShader*> m_vertexShader;
    Format m_format;
    Slot<gfxPixelShader*> m_pixelShader;
    Slot<gfxViewport> m_viewport;
    Slot<gfxSurface*> m_target;
    Slot<gfxSurface*> m_depth;
    Slot<bool> m_software;
    gfxSurface* m_defaultTarget = nullptr;  // referenced
    gfxSurface* m_defaultDepth = nullptr;   // referenced
};

class enDeviceState {
public:
    /// Creates the six caches and applies every default unfiltered.
    explicit enDeviceState(gfxDevice* device);
    ~enDeviceState();
    enDeviceState(const enDeviceState&) = delete;
    enDeviceState& operator=(const enDeviceState&) = delete;

    void openBucket(int bucket);
    /// material 0 (none) commits and forgets; the same material and pass again answers false.
    bool beginMaterial(enName material, int pass);
    void applyChanges();
    void resetAll();
    void resetAllUnfiltered();
    gfxResult setRenderTarget(uint32_t index, gfxSurface* surface) { return m_bindings->setRenderTarget(index, surface); }
    gfxResult setDepthStencil(gfxSurface* surface) { return m_bindings->setDepthStencil(surface); }
    void releaseTargets() { m_bindings->releaseTargets(); }
    void captureTargets() { m_bindings->captureTargets(); }

    bool filter() const { return m_filter; }
    void setFilter(bool on) { m_filter = on; }
    int recordingMode() const { return m_recordingMode; }
    void setRecordingMode(int mode) { m_recordingMode = mode; }
    gfxDevice* device() const { return m_device; }
    enName currentMaterial() const { return m_material; }
    int currentPass() const { return m_pass; }

    enRenderStateCache& renderStates() { return *m_renderStates; }
    enTextureStageCache& stageStates() { return *m_stageStates; }
    enTransformCache& transforms() { return *m_transforms; }
    enTextureCache& textures() { return *m_textures; }
    enBindingCache& bindings() { return *m_bindings; }
    enSamplerStateCache& samplers() { return *m_samplers; }

private:
    bool m_filter = true;
    int m_recordingMode = 2;
    gfxDevice* m_device;
    enRenderStateCache* m_renderStates = nullptr;
    enTextureStageCache* m_stageStates = nullptr;
    enTransformCache* m_transforms = nullptr;
    enTextureCache* m_textures = nullptr;
    enBindingCache* m_bindings = nullptr;
    enSamplerStateCache* m_samplers = nullptr;
    enName m_material;
    int m_pass = -1;
};

// ---- the keyed caches' hot path, inline so a set costs a compare and at most one append ----

template <class Value>
enKeyedCache<Value>::enKeyedCache(enDeviceState* state, gfxDevice* device, uint32_t keys, const Value& initial)
    : m_state(state), m_device(device), m_entries(keys), m_defaults(keys, initial) {
    for (auto& e : m_entries) e.value = initial;
    for (auto& l : m_changed) l.reserve(64);
    for (auto& l : m_pending) l.reserve(64);
}

template <class Value>
inline bool enKeyedCache<Value>::record(uint32_t index, const Value& value) {
    enCacheEntry<Value>& e = m_entries[index];
    const int mode = m_state->recordingMode();
    if (mode == 2 && e.mode != 2) m_changed[e.bucket].push_back(index);
    e.mode = uint8_t(mode);
    if (m_state->filter() && e.value == value) return false;
    e.value = value;
    return true;
}

template <class Value>
void enKeyedCache<Value>::restore() {
    m_state->setRecordingMode(0);
    for (int b = 0; b < 2; ++b) {
        // A set never appends while not recording, so the list stays as walked.
        for (uint32_t key : m_pending[b])
            if (m_entries[key].mode == 1) setKey(key, m_defaults[key]);
        m_pending[b].clear();
    }
    m_state->setRecordingMode(2);
}

template <class Value>
void enKeyedCache<Value>::reset() {
    for (uint32_t key : m_defaultKeys) setKey(key, m_defaults[key]);
}

template <class Value>
void enKeyedCache<Value>::commit(int bucket) {
    std::vector<uint32_t>& pending = m_pending[bucket & 1];
    std::vector<uint32_t>& changed = m_changed[bucket & 1];
    for (size_t i = 0; i < pending.size();) {
        if (m_entries[pending[i]].mode == 2) {
            pending[i] = pending.back();
            pending.pop_back();
        } else {
            ++i;
        }
    }
    for (uint32_t key : changed) {
        pending.push_back(key);
        m_entries[key].mode = 1;
    }
    changed.clear();
}
