// enRecordPool and the three shared pools, made during static initialisation.
#include "engine/core/enBlockPools.h"

#include <new>

#include "engine/core/enCollisionPlane.h"
#include "engine/core/enLineTest.h"

namespace {
// Rounded up so every block of a chunk is aligned for the records it holds.
size_t aligned(size_t n) {
    const size_t a = alignof(std::max_align_t);
    return (n + a - 1) / a * a;
}
}  // namespace

enRecordPool::enRecordPool(size_t blockSize, Construct construct)
    : m_blockSize(aligned(blockSize ? blockSize : 1)), m_construct(construct) {}

void enRecordPool::addChunk() {
    auto chunk = std::make_unique<unsigned char[]>(m_blockSize * kChunkBlocks);
    for (size_t i = kChunkBlocks; i-- > 0;) {
        void* block = chunk.get() + i * m_blockSize;
        if (m_construct) m_construct(block);
        m_free.push_back(block);
    }
    m_chunks.push_back(std::move(chunk));
}

void* enRecordPool::take() {
    if (m_free.empty()) addChunk();
    void* block = m_free.back();
    m_free.pop_back();
    return block;
}

void enRecordPool::giveBack(void* block) {
    if (block) m_free.push_back(block);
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

enRecordPool& enLineTestPool() {
    if (!g_lineTests)
        g_lineTests = new enRecordPool(sizeof(enLineTest), [](void* block) { new (block) enLineTest(); });
    return *g_lineTests;
}

enRecordPool& enPlanePool() {
    if (!g_planes) g_planes = new enRecordPool(sizeof(enCollisionPlane), [](void* block) { new (block) enCollisionPlane(); });
    return *g_planes;
}

namespace {
// The pools exist before the entry function, as the collision code expects.
[[maybe_unused]] const bool g_poolsMade = (enPointPool(), enLineTestPool(), enPlanePool(), true);
}  // namespace
