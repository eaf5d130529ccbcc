// The render queue's object depth, storage, sort and drawing.
#include "engine/render/enRenderQueue.h"

#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enView.h"
#include "engine/render/enShaderParams.h"

#include <algorithm>
#include <cmath>
#include <cstring>

float enRenderQueue::objectDepth(const enView* view, const enBoundingSphere& sphere) {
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
    return std::isnan(depth) ? 0.0f : std::clamp(depth, 0.0f, 1.0f);
}

void enRenderQueue::grow(Lane& lane, uint32_t more) {
    const uint32_t capacity = std::max({lane.capacity * 2, lane.size + more, 256u});
    std::unique_ptr<uint64_t[]> keys(new uint64_t[capacity]);
    std::unique_ptr<Item[]> items(new Item[capacity]);
    if (lane.size) {
        std::memcpy(keys.get(), lane.keys.get(), lane.size * sizeof(uint64_t));
        std::copy(lane.items.get(), lane.items.get() + lane.size, items.get());
    }
    lane.keys = std::move(keys);
    lane.items = std::move(items);
    lane.capacity = capacity;
}

std::vector<enRenderQueue::Entry> enRenderQueue::bucket(Bucket b) const {
    const Lane& lane = m_lanes[b];
    std::vector<Entry> entries(lane.size);
    for (uint32_t i = 0; i < lane.size; ++i) entries[i] = {lane.keys[i], lane.items[i].instance, lane.items[i].node, lane.items[i].pass};
    return entries;
}

namespace {
// Items are sorted in this many runs at once: a count that the next item of the same digit reads
// waits for the store before it, and four runs keep four such chains going side by side.
constexpr int kParts = 4;

struct Run {
    int shift, width, at;
};

// Turns each per-part count of a digit into the place its first item goes: digits in order, and
// within a digit the parts in input order, so the parts scatter side by side and stay stable.
void placesFromCounts(uint32_t* counts, size_t buckets) {
    uint32_t offset = 0;
    for (size_t k = 0; k < buckets; ++k) {
        for (int p = 0; p < kParts; ++p) {
            uint32_t& c = counts[size_t(p) * buckets + k];
            const uint32_t here = c;
            c = offset;
            offset += here;
        }
    }
}

// The scatter of one stable counting pass, the four parts side by side.
void scatter(const uint64_t* in, uint64_t* out, size_t n, int shift, uint64_t mask, size_t buckets, uint32_t* counts) {
    const size_t part = n / kParts;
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

// One stable counting pass of the words by their digit of `width` bits at `shift`.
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
    placesFromCounts(counts, buckets);
    scatter(in, out, n, shift, mask, buckets, counts);
}

// Packs the varying runs of each key above its index, counting the first digit of every part.
template <int R>
void pack(const uint64_t* keys, uint64_t* words, size_t n, const Run* runs, int runCount, int width, uint32_t* counts) {
    const size_t buckets = size_t(1) << width;
    const uint64_t digitMask = buckets - 1;
    const size_t part = n / kParts;
    std::fill(counts, counts + kParts * buckets, 0u);
    uint64_t masks[32];
    for (int r = 0; r < runCount; ++r) masks[r] = (uint64_t(1) << runs[r].width) - 1;
    for (int p = 0; p < kParts; ++p) {
        const size_t begin = size_t(p) * part, end = p == kParts - 1 ? n : begin + part;
        uint32_t* h = counts + size_t(p) * buckets;
        for (size_t i = begin; i < end; ++i) {
            const uint64_t key = keys[i];
            uint64_t packed = 0;
            if constexpr (R > 0) {
                for (int r = 0; r < R; ++r) packed |= ((key >> runs[r].shift) & masks[r]) << runs[r].at;
            } else {
                for (int r = 0; r < runCount; ++r) packed |= ((key >> runs[r].shift) & masks[r]) << runs[r].at;
            }
            ++h[packed & digitMask];
            words[i] = packed << 32 | uint64_t(i);
        }
    }
}
}  // namespace

void enRenderQueue::flush() {
    for (Lane& lane : m_lanes) {
        if (lane.size == 0) continue;
        // Drawing queues nothing new, but a node that did must not move the items being drawn.
        std::swap(m_drawing, lane);
        sortAndDraw(m_drawing);
        m_drawing.size = 0;
        // The bucket takes its own room back unless drawing queued new items into it: kept room
        // spares the next frame's adds from growing it again.
        if (lane.size == 0) std::swap(m_drawing, lane);
    }
}

void enRenderQueue::sortAndDraw(const Lane& lane) {
    const size_t n = lane.size;
    const uint64_t* keys = lane.keys.get();
    const Item* items = lane.items.get();
    uint64_t varying = 0;
    const uint64_t firstKey = keys[0];
    for (size_t i = 0; i < n; ++i) varying |= keys[i] ^ firstKey;
    // Bits every key shares cannot change the order: the runs of bits that vary are packed side by
    // side, high runs above low ones, into a shorter key that sorts the same way. A short gap of
    // shared bits is carried along, as one run fewer costs less than the bits.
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
        // item's index: equal keys keep their order of arrival, so the same scene always draws the
        // same way. Digits of at most 8 bits.
        if (m_wordsRoom < n) {
            m_wordsRoom = std::max(n, 2 * m_wordsRoom);
            m_words.reset(new uint64_t[m_wordsRoom]);
            m_wordsScratch.reset(new uint64_t[m_wordsRoom]);
        }
        uint64_t* words = m_words.get();
        uint64_t* spare = m_wordsScratch.get();
        const int digits = (bits + 7) / 8;
        const int width = digits ? (bits + digits - 1) / digits : 0;
        switch (runCount) {
            case 1: pack<1>(keys, words, n, runs, runCount, width, m_counts); break;
            case 2: pack<2>(keys, words, n, runs, runCount, width, m_counts); break;
            case 3: pack<3>(keys, words, n, runs, runCount, width, m_counts); break;
            default: pack<0>(keys, words, n, runs, runCount, width, m_counts); break;
        }
        for (int d = 0; d < digits; ++d) {
            if (d == 0) {
                // The first digit was counted while packing.
                const size_t buckets = size_t(1) << width;
                placesFromCounts(m_counts, buckets);
                scatter(words, spare, n, 32, buckets - 1, buckets, m_counts);
            } else {
                countingPass(words, spare, n, 32 + d * width, width, m_counts);
            }
            std::swap(words, spare);
        }
        for (size_t i = 0; i < n; ++i) {
            // The items are read out of order: the one a few places on is fetched ahead.
            if (i + 8 < n) __builtin_prefetch(&items[uint32_t(words[i + 8])]);
            const Item& e = items[uint32_t(words[i])];
            if (e.instance) e.node->drawPass(*e.instance, e.pass);
        }
        return;
    }
    // Keys that vary in more than 32 bits: the whole keys, by the bytes that vary.
    m_order.resize(n);
    m_orderScratch.resize(n);
    for (size_t i = 0; i < n; ++i) m_order[i] = {keys[i], uint32_t(i)};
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
        if (i + 8 < n) __builtin_prefetch(&items[m_order[i + 8].index]);
        const Item& e = items[m_order[i].index];
        if (e.instance) e.node->drawPass(*e.instance, e.pass);
    }
}

void enRenderQueue::clear() {
    for (Lane& lane : m_lanes) lane.size = 0;
    m_counter = 0;
}
