// Process-wide pools of fixed-size records for the collision code: points, line tests and planes.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

/// Blocks of one size kept on a free stack; a chunk of 128 is added when none is free. Blocks are
/// never handed back to the system before exit.
class enRecordPool {
public:
    using Construct = void (*)(void* block);
    enRecordPool(size_t blockSize, Construct construct = nullptr);
    enRecordPool(const enRecordPool&) = delete;
    enRecordPool& operator=(const enRecordPool&) = delete;

    void* take();
    void giveBack(void* block);
    size_t chunkCount() const { return m_chunks.size(); }
    size_t freeCount() const { return m_free.size(); }
    size_t blockSize() const { return m_blockSize; }

    static constexpr size_t kChunkBlocks = 128;

private:
    void addChunk();
    size_t m_blockSize;
    Construct m_construct;
    std::vector<std::unique_ptr<unsigned char[]>> m_chunks;
    std::vector<void*> m_free;
};

/// Points of three floats.
enRecordPool& enPointPool();
/// enLineTest records; new blocks are default line tests.
enRecordPool& enLineTestPool();
/// enCollisionPlane records.
enRecordPool& enPlanePool();
