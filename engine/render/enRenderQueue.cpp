// The render queue's keys, sort and drawing.
#include "engine/render/enRenderQueue.h"

#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enView.h"
#include "engine/render/enMeshNode.h"
#include "engine/render/enModelInstance.h"
#include "engine/render/enShaderParams.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderType.h"

#include <algorithm>
#include <cmath>

void enRenderQueue::setCurrentObject(enModelInstance* instance, const enBoundingSphere& sphere) {
    m_instance = instance;
    m_sphere = sphere;
    float depth = 0.0f;
    if (instance && instance->view) {
        const enMatrix44& c = instance->view->transform;
        const enVector3 d{sphere.x - c.m[3][0], sphere.y - c.m[3][1], sphere.z - c.m[3][2]};
        // Row 2 points back, so its negation is the distance in front of the camera.
        depth = -enVector3::dot(c.row(2), d) + sphere.radius;
    }
    const enEnvironment* e = enGraphicsHooks::instance().draw->environment();
    const float far = std::max(e ? e->farDistance : 0.0f, 0.01f);
    depth /= far;
    m_depth = std::isnan(depth) ? 0.0f : std::clamp(depth, 0.0f, 1.0f);
}

uint64_t enRenderQueue::translucentKey(int32_t pass, float depth, uint32_t counter, uint32_t shaderKey, uint32_t textureKey) {
    const uint64_t inverted = uint64_t(0x3fff - int32_t(std::clamp(depth, 0.0f, 1.0f) * 16383.0f)) & 0x3fff;
    return uint64_t(uint32_t(pass) & 7) << 61 | inverted << 47 | uint64_t(std::min<uint32_t>(counter, 0x7fff)) << 32 |
           uint64_t(shaderKey & 0xffff) << 16 | uint64_t(textureKey & 0xffff);
}

uint64_t enRenderQueue::opaqueKey(int32_t pass, bool decal, uint32_t shaderKey, uint32_t textureKey) {
    return uint64_t(decal ? 1 : 0) << 32 | uint64_t(uint32_t(pass) & 7) << 29 | uint64_t(shaderKey & 0x1fff) << 16 | uint64_t(textureKey & 0xffff);
}

void enRenderQueue::add(enModelInstance* instance, enMeshNode* node, int32_t count) {
    if (!node) return;
    const enShaderInstance* row = node->row();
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
        // Ties keep their order of arrival, so the same scene always draws the same way.
        std::stable_sort(b.begin(), b.end(), [](const Entry& x, const Entry& y) { return x.key < y.key; });
        // Drawing may queue nothing new into this bucket; swap so a re-entrant add cannot move it.
        m_scratch.swap(b);
        for (const Entry& e : m_scratch)
            if (e.instance) e.node->drawQueued(*e.instance, e.batch);
        m_scratch.clear();
    }
}

void enRenderQueue::clear() {
    for (std::vector<Entry>& b : m_buckets) b.clear();
    m_counter = 0;
}
