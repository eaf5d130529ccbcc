// enRecordPool and the three shared pools, made during static initialisation.
#include "engine/core/enBlockPools.h"

#include <new>
#include <type_traits>

#include "engine/core/enCollisionPlane.h"
#include "engine/core/enLineTest.h"

namespace {
// Rounded up so every block of a chunk is aligned for the records it holds.
size_t aligned(size_t n) {
    const size_t a = alignof(std::max_align_t);
    return (n + a - 1) / a * a;
}
}  // namespace

enRecordPool::enRecordPool(size_t blockSize, Construct construct, Construct reset)
    : m_blockSize(aligned(blockSize ? blockSize : 1)), m_construct(construct), m_reset(reset) {}

void enRecordPool::addChunk() {
    auto chunk = std::make_unique<unsigned char[]>(m_blockSize * kChunkBlocks);
    m_slots.reserve(m_slots.size() + kChunkBlocks);
    for (size_t i = 0; i < kChunkBlocks; ++i) {
        void* block = chunk.get() + i * m_blockSize;
        if (m_construct) m_construct(block);
        m_slots.push_back(block);
    }
    m_chunks.push_back(std::move(chunk));
}

void* enRecordPool::take() {
    ++s_changes;
    if (!m_free.empty()) {
        void* block = m_free.back();
        m_free.pop_back();
        return block;
    }
    if (m_position == m_slots.size()) addChunk();
    return m_slots[m_position++];
}

void enRecordPool::giveBack(void* block) {
    if (!block) return;
    ++s_changes;
    m_free.push_back(block);
}

void enRecordPool::releaseAll() {
    if (m_reset)
        for (size_t i = 0; i < m_position; ++i) m_reset(m_slots[i]);
    m_position = 0;
    m_free.clear();
}

namespace {
enRecordPool* g_points = nullptr;
enRecordPool* g_lineTests = nullptr;
enRecordPool* g_planes = nullptr;
}  // namespace

enRecordPool& enPointPool() {
    if (!g_points) g_points = new enRecordPool(3 * sizeof(float));
    return *g_points;
}

static_assert(std::is_trivially_destructible_v<enLineTest> && std::is_trivially_destructible_v<enCollisionPlane>);

enRecordPool& enLineTestPool() {
    // Both records are trivially destructible, so making one again over the old one resets it.
    const auto make = [](void* block) { new (block) enLineTest(); };
    if (!g_lineTests) g_lineTests = new enRecordPool(sizeof(enLineTest), make, make);
    return *g_lineTests;
}

enRecordPool& enPlanePool() {
    const auto make = [](void* block) { new (block) enCollisionPlane(); };
    if (!g_planes) g_planes = new enRecordPool(sizeof(enCollisionPlane), make, make);
    return *g_planes;
}

namespace {
// The pools exist before the entry function, as the collision code expects.
[[maybe_unused]] const bool g_poolsMade = (enPointPool(), enLineTestPool(), enPlanePool(), true);
}  // namespace
