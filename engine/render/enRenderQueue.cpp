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

namespace {
// Items are sorted in this many runs at once: a count that the next item of the same digit reads
// waits for the store before it, and four runs keep four such chains going side by side.
constexpr int kParts = 4;

// One stable counting pass of the words by their digit of `width` bits at `shift`. Each part of the
// input has its own counts, placed after those of the earlier parts for every digit, so the parts
// can be scattered side by side and still leave equal digits in input order.
void countingPass(const uint64_t* in, uint64_t* out, size_t n, int shift, int width, uint32_t* counts) {
    const size_t buckets = size_t(1) << width;
    const uint64_t mask = buckets - 1;
    const size_t part = n / kParts;
    std::fill(counts, counts + kParts * buckets, 0u);
    for (int p = 0; p < kParts; ++p) {
        const size_t begin = size_t(p) * part, end = p == kParts - 1 ? n : begin + part;
        uint32_t* h = counts + size_t(p) * buckets;
        for (size_t i = begin; i < end; ++i) ++h[(in[i] >> shift) & mask];
    }
    uint32_t offset = 0;
    for (size_t k = 0; k < buckets; ++k) {
        for (int p = 0; p < kParts; ++p) {
            uint32_t& c = counts[size_t(p) * buckets + k];
            const uint32_t here = c;
            c = offset;
            offset += here;
        }
    }
    uint32_t* c0 = counts;
    uint32_t* c1 = counts + buckets;
    uint32_t* c2 = counts + 2 * buckets;
    uint32_t* c3 = counts + 3 * buckets;
    const uint64_t* in1 = in + part;
    const uint64_t* in2 = in + 2 * part;
    const uint64_t* in3 = in + 3 * part;
    for (size_t j = 0; j < part; ++j) {
        const uint64_t w0 = in[j], w1 = in1[j], w2 = in2[j], w3 = in3[j];
        out[c0[(w0 >> shift) & mask]++] = w0;
        out[c1[(w1 >> shift) & mask]++] = w1;
        out[c2[(w2 >> shift) & mask]++] = w2;
        out[c3[(w3 >> shift) & mask]++] = w3;
    }
    for (size_t i = kParts * part; i < n; ++i) out[c3[(in[i] >> shift) & mask]++] = in[i];
}
}  // namespace

void enRenderQueue::flush() {
    for (std::vector<Entry>& b : m_buckets) {
        if (b.empty()) continue;
        // Drawing queues nothing new, but a node that did must not move the entries being drawn.
        m_scratch.swap(b);
        const size_t n = m_scratch.size();
        const Entry* entries = m_scratch.data();
        uint64_t varying = 0;
        const uint64_t firstKey = entries[0].key;
        for (size_t i = 0; i < n; ++i) varying |= entries[i].key ^ firstKey;
        // Bits every key shares cannot change the order: the runs of bits that vary are packed side by
        // side, high runs above low ones, into a shorter key that sorts the same way. A short gap of
        // shared bits is carried along, as one run fewer costs less than the bits.
        struct Run {
            int shift, width, at;
        };
        Run runs[32];
        int runCount = 0, bits = 0;
        for (int bit = 0; bit < 64;) {
            if (!((varying >> bit) & 1)) {
                ++bit;
                continue;
            }
            int end = bit;
            while (end < 64 && ((varying >> end) & 1)) ++end;
            Run* last = runCount > 0 ? &runs[runCount - 1] : nullptr;
            if (last && bit - (last->shift + last->width) <= 4) {
                bits += end - (last->shift + last->width);
                last->width = end - last->shift;
            } else {
                runs[runCount++] = {bit, end - bit, bits};
                bits += end - bit;
            }
            bit = end;
        }
        if (bits <= 32) {
            // A stable least-significant-digit radix sort of words holding the packed key above the
            // entry's index: equal keys keep their order of arrival, so the same scene always draws
            // the same way. Digits of at most 8 bits.
            if (m_words.size() < n) m_words.resize(n), m_wordsScratch.resize(n);
            uint64_t* words = m_words.data();
            uint64_t* spare = m_wordsScratch.data();
            for (size_t i = 0; i < n; ++i) {
                const uint64_t key = entries[i].key;
                uint64_t packed = 0;
                for (int r = 0; r < runCount; ++r)
                    packed |= ((key >> runs[r].shift) & ((uint64_t(1) << runs[r].width) - 1)) << runs[r].at;
                words[i] = packed << 32 | uint64_t(i);
            }
            const int digits = (bits + 7) / 8;
            const int width = digits ? (bits + digits - 1) / digits : 0;
            for (int d = 0; d < digits; ++d) {
                countingPass(words, spare, n, 32 + d * width, width, m_counts);
                std::swap(words, spare);
            }
            for (size_t i = 0; i < n; ++i) {
                // The entries are read out of order: the one a few places on is fetched ahead.
                if (i + 8 < n) __builtin_prefetch(&entries[uint32_t(words[i + 8])]);
                const Entry& e = entries[uint32_t(words[i])];
                if (e.instance) e.node->drawPass(*e.instance, e.pass);
            }
            m_scratch.clear();
            // The bucket takes its own room back unless drawing queued new items into it: kept room
            // spares the next frame's adds from growing it again.
            if (b.empty()) b.swap(m_scratch);
            continue;
        }
        // Keys that vary in more than 32 bits: the whole keys, by the bytes that vary.
        m_order.resize(n);
        m_orderScratch.resize(n);
        for (size_t i = 0; i < n; ++i) m_order[i] = {entries[i].key, uint32_t(i)};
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
        for (size_t i = 0; i < n; ++i) {
            if (i + 8 < n) __builtin_prefetch(&entries[m_order[i + 8].index]);
            const Entry& e = entries[m_order[i].index];
            if (e.instance) e.node->drawPass(*e.instance, e.pass);
        }
        m_scratch.clear();
        if (b.empty()) b.swap(m_scratch);
    }
}

void enRenderQueue::clear() {
    for (std::vector<Entry>& b : m_buckets) b.clear();
    m_counter = 0;
}
