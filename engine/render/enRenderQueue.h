// The sorted item queue: one item per material pass of each drawable node handed in while
// entities are drawn, drawn by key at each draw-priority change and view end, so items of one
// shader and texture follow one another and translucent ones go far to near.
#pragma once
#include "engine/core/enBoundingSphere.h"
#include "engine/render/enDrawableNode.h"
#include "engine/render/enShaderInstance.h"

#include <cstdint>
#include <memory>
#include <vector>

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
    void setCurrentObject(const enView* view, const enBoundingSphere& sphere) {
        // Field by field: a sphere the caller has just made is read back from the stores that made it.
        m_sphere.x = sphere.x;
        m_sphere.y = sphere.y;
        m_sphere.z = sphere.z;
        m_sphere.radius = sphere.radius;
        m_sphere.radiusSquared = sphere.radiusSquared;
        m_depth = objectDepth(view, m_sphere);
    }
    /// Queues `count` items of the node, one per pass, keyed by its material's flags and shader
    /// type and its texture.
    void add(enModelInstance* instance, enDrawableNode* node, int32_t count) {
        if (!node) return;
        const enShaderInstance* row = node->material();
        const enShaderType* type = row ? row->shaderType() : nullptr;
        addItems(instance, node, count, row ? row->flags : 0, type ? type->key() : 0, node->textureKey());
    }
    /// The same with the material's flags, the shader type's key and the texture key already known.
    void addItems(enModelInstance* instance, enDrawableNode* node, int32_t count, int32_t flags, uint32_t shaderKey, uint32_t textureKey) {
        if (count <= 0) return;
        const bool translucent = flags & EN_SHADER_BLENDED;
        Lane& lane = m_lanes[translucent ? kTransparent : (flags & EN_SHADER_CUTOUT) ? kOpaqueLate : kOpaque];
        if (lane.size + uint32_t(count) > lane.capacity) grow(lane, uint32_t(count));
        uint64_t* keys = lane.keys.get() + lane.size;
        Item* items = lane.items.get() + lane.size;
        lane.size += uint32_t(count);
        if (translucent) {
            // Every item's key but its pass bits is the same.
            const uint64_t base = translucentKey(0, m_depth, m_counter, shaderKey, textureKey);
            for (int32_t i = 0; i < count; ++i) {
                keys[i] = base | uint64_t(uint32_t(i) & 7) << 61;
                items[i] = {instance, node, i};
            }
            if (m_counting) ++m_counter;
        } else {
            const uint64_t base = opaqueKey(0, flags & EN_SHADER_DECAL, shaderKey, textureKey);
            for (int32_t i = 0; i < count; ++i) {
                keys[i] = base | uint64_t(uint32_t(i) & 7) << 29;
                items[i] = {instance, node, i};
            }
        }
    }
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
    /// A copy of the bucket's items in their order of arrival.
    std::vector<Entry> bucket(Bucket b) const;
    size_t count(Bucket b) const { return m_lanes[b].size; }
    /// While counting, each translucent node's items raise the submission counter once (sort groups).
    void setCounting(bool on) { m_counting = on; }
    /// A sort group starts its own count from 0.
    void restartCounter() { m_counter = 0; }
    uint32_t counter() const { return m_counter; }

private:
    struct Item {
        enModelInstance* instance;
        enDrawableNode* node;
        int32_t pass;
    };
    /// One bucket: the keys side by side (the sort reads only them) and the items they draw.
    struct Lane {
        std::unique_ptr<uint64_t[]> keys;
        std::unique_ptr<Item[]> items;
        uint32_t size = 0, capacity = 0;
    };
    static float objectDepth(const enView* view, const enBoundingSphere& sphere);
    static void grow(Lane& lane, uint32_t more);
    /// Sorts the lane's keys stably and draws its items in that order.
    void sortAndDraw(const Lane& lane);

    enBoundingSphere m_sphere;
    float m_depth = 0.0f;
    uint32_t m_counter = 0;
    bool m_counting = false;
    Lane m_lanes[kBuckets];
    Lane m_drawing;
    struct SortKey {
        uint64_t key;
        uint32_t index;
    };
    std::vector<SortKey> m_order, m_orderScratch;
    // Packed key above item index, for keys that vary in at most 32 bits; counts of four parts of 256.
    std::unique_ptr<uint64_t[]> m_words, m_wordsScratch;
    size_t m_wordsRoom = 0;
    uint32_t m_counts[4 * 256];
};
