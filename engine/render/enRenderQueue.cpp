// The render queue's keys, sort and drawing.
#include "engine/render/enRenderQueue.h"

#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enView.h"
#include "engine/render/enDrawableNode.h"
#include "engine/render/enShaderParams.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderType.h"

#include <algorithm>
#include <cmath>

void enRenderQueue::setCurrentObject(const enView* view, const enBoundingSphere& sphere) {
    m_sphere = sphere;
    float depth = 0.0f;
    if (view) {
        const enMatrix44& c = view->transform;
        const enVector3 d{sphere.x - c.m[3][0], sphere.y - c.m[3][1], sphere.z - c.m[3][2]};
        // Row 2 points back, so its negation is the distance in front of the camera.
        depth = -enVector3::dot(c.row(2), d) + sphere.radius;
    }
    const enEnvironment* e = enGraphicsHooks::instance().draw->environment();
    const float far = std::max(e ? e->farDistance : 0.0f, 0.01f);
    depth /= far;
    m_depth = std::isnan(depth) ? 0.0f : std::clamp(depth, 0.0f, 1.0f);
}

void enRenderQueue::add(enModelInstance* instance, enDrawableNode* node, int32_t count) {
    if (!node) return;
    const enShaderInstance* row = node->material();
    const int32_t flags = row ? row->flags : 0;
    const uint32_t shaderKey = row && row->shaderType() ? row->shaderType()->key() : 0;
    const uint32_t textureKey = node->textureKey();
    const bool translucent = flags & EN_SHADER_BLENDED;
    for (int32_t i = 0; i < count; ++i) {
        if (translucent) {
            m_buckets[kTransparent].push_back({translucentKey(i, m_depth, m_counter, shaderKey, textureKey), instance, node, i});
        } else {
            const uint64_t key = opaqueKey(i, flags & EN_SHADER_DECAL, shaderKey, textureKey);
            m_buckets[(flags & EN_SHADER_CUTOUT) ? kOpaqueLate : kOpaque].push_back({key, instance, node, i});
        }
    }
    if (translucent && m_counting && count > 0) ++m_counter;
}

void enRenderQueue::flush() {
    for (std::vector<Entry>& b : m_buckets) {
        if (b.empty()) continue;
        // Drawing queues nothing new, but a node that did must not move the entries being drawn.
        m_scratch.swap(b);
        const size_t n = m_scratch.size();
        m_order.resize(n);
        m_orderScratch.resize(n);
        for (size_t i = 0; i < n; ++i) m_order[i] = {m_scratch[i].key, uint32_t(i)};
        // A stable least-significant-digit radix sort by bytes: equal keys keep their order of
        // arrival, so the same scene always draws the same way. Bytes every key shares are skipped.
        uint64_t varying = 0;
        const uint64_t firstKey = m_order[0].key;
        for (const SortKey& k : m_order) varying |= k.key ^ firstKey;
        int shifts[8];
        int digits = 0;
        for (int d = 0; d < 8; ++d)
            if ((varying >> (8 * d)) & 0xFF) shifts[digits++] = 8 * d;
        // Every digit's counts in one pass; the order of the keys does not change them.
        uint32_t counts[8][256];
        for (int d = 0; d < digits; ++d) std::fill(counts[d], counts[d] + 256, 0u);
        for (const SortKey& k : m_order)
            for (int d = 0; d < digits; ++d) ++counts[d][(k.key >> shifts[d]) & 0xFF];
        for (int d = 0; d < digits; ++d) {
            uint32_t offset = 0;
            for (uint32_t& c : counts[d]) {
                const uint32_t here = c;
                c = offset;
                offset += here;
            }
            const int shift = shifts[d];
            for (const SortKey& k : m_order) m_orderScratch[counts[d][(k.key >> shift) & 0xFF]++] = k;
            m_order.swap(m_orderScratch);
        }
        for (const SortKey& k : m_order) {
            const Entry& e = m_scratch[k.index];
            if (e.instance) e.node->drawPass(*e.instance, e.pass);
        }
        m_scratch.clear();
    }
}

void enRenderQueue::clear() {
    for (std::vector<Entry>& b : m_buckets) b.clear();
    m_counter = 0;
}
