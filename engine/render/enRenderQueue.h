// The sorted item queue: one item per material pass of each drawable node handed in while
// entities are drawn, drawn by key at each draw-priority change and view end, so items of one
// shader and texture follow one another and translucent ones go far to near.
#pragma once
#include "engine/core/enBoundingSphere.h"

#include <cstdint>
#include <vector>

class enDrawableNode;
class enModelInstance;
class enView;

class enRenderQueue {
public:
    struct Entry {
        uint64_t key;
        enModelInstance* instance;
        enDrawableNode* node;
        int32_t pass;
    };
    enum Bucket { kOpaque, kOpaqueLate, kTransparent, kBuckets };

    /// The object whose items follow: its sphere (the squared radius fifth), and its depth in 0..1
    /// from the view (the distance in front of the view plus the radius, over the far distance).
    void setCurrentObject(const enView* view, const enBoundingSphere& sphere);
    /// Queues `count` items of the node, one per pass, keyed by its material's flags and shader
    /// type and its texture.
    void add(enModelInstance* instance, enDrawableNode* node, int32_t count);
    /// Sorts each bucket by key (equal keys keep their order) and draws each item through its node; empties it.
    void flush();
    /// Empties every bucket without drawing; the submission counter restarts.
    void clear();

    /// Translucent keys: pass in bits 61-63, 0x3fff less the depth scaled to 14 bits in 47-60, the
    /// submission counter (at most 0x7fff) in 32-46, the shader key in 16-31, the texture key in 0-15.
    static uint64_t translucentKey(int32_t pass, float depth, uint32_t counter, uint32_t shaderKey, uint32_t textureKey) {
        const float d = depth < 0.0f ? 0.0f : depth > 1.0f ? 1.0f : depth;
        const uint64_t inverted = uint64_t(0x3fff - int32_t(d * 16383.0f)) & 0x3fff;
        return uint64_t(uint32_t(pass) & 7) << 61 | inverted << 47 | uint64_t(counter < 0x7fff ? counter : 0x7fff) << 32 |
               uint64_t(shaderKey & 0xffff) << 16 | uint64_t(textureKey & 0xffff);
    }
    /// Opaque keys: the decal flag (bit 8) in bit 32, the pass in 29-31, the shader key in 16-28, the texture key in 0-15.
    static uint64_t opaqueKey(int32_t pass, bool decal, uint32_t shaderKey, uint32_t textureKey) {
        return uint64_t(decal ? 1 : 0) << 32 | uint64_t(uint32_t(pass) & 7) << 29 | uint64_t(shaderKey & 0x1fff) << 16 | uint64_t(textureKey & 0xffff);
    }

    float depth() const { return m_depth; }
    const enBoundingSphere& currentSphere() const { return m_sphere; }
    const std::vector<Entry>& bucket(Bucket b) const { return m_buckets[b]; }
    /// While counting, each translucent node's items raise the submission counter once (sort groups).
    void setCounting(bool on) { m_counting = on; }
    /// A sort group starts its own count from 0.
    void restartCounter() { m_counter = 0; }
    uint32_t counter() const { return m_counter; }

private:
    enBoundingSphere m_sphere;
    float m_depth = 0.0f;
    uint32_t m_counter = 0;
    bool m_counting = false;
    std::vector<Entry> m_buckets[kBuckets];
    std::vector<Entry> m_scratch;
    struct SortKey {
        uint64_t key;
        uint32_t index;
    };
    std::vector<SortKey> m_order, m_orderScratch;
    // Packed key above entry index, for keys that vary in at most 32 bits; counts of four parts of 256.
    std::vector<uint64_t> m_words, m_wordsScratch;
    uint32_t m_counts[4 * 256];
};
