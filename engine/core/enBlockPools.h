// Process-wide pools of fixed-size records for the collision code: points, line tests and planes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

/// Blocks of one size, handed out in the order they were made; a chunk of 128 is added when none is
/// free. A block given back alone is handed out again first. The owner of a whole query instead takes
/// every block back at once with releaseAll, so each query meets the same blocks in the same order.
/// Blocks are never handed back to the system before exit.
class enRecordPool {
public:
    using Construct = void (*)(void* block);
    /// `construct` makes a block's record when its chunk is made; `reset` returns a handed-out record
    /// to its default state at releaseAll (none: records keep what their last user left).
    enRecordPool(size_t blockSize, Construct construct = nullptr, Construct reset = nullptr);
    enRecordPool(const enRecordPool&) = delete;
    enRecordPool& operator=(const enRecordPool&) = delete;

    void* take();
    template <typename T> T* takeAs() { return static_cast<T*>(take()); }
    void giveBack(void* block);
    /// Every block is free again, and the next takes start from the first block made.
    void releaseAll();
    size_t chunkCount() const { return m_chunks.size(); }
    size_t freeCount() const { return m_free.size() + (m_slots.size() - m_position); }
    /// Blocks taken in order since the last releaseAll (blocks given back alone still count).
    size_t position() const { return m_position; }
    size_t blockSize() const { return m_blockSize; }

    static constexpr size_t kChunkBlocks = 128;
    /// Counts the takes and give-backs of every pool: while it stands still, no pool has handed out or
    /// taken back a block.
    static uint64_t changes() { return s_changes; }

private:
    static inline uint64_t s_changes = 0;
    void addChunk();
    size_t m_blockSize;
    Construct m_construct;
    Construct m_reset;
    std::vector<std::unique_ptr<unsigned char[]>> m_chunks;
    std::vector<void*> m_slots;  // every block, in the order made
    size_t m_position = 0;       // the next slot to hand out
    std::vector<void*> m_free;   // blocks given back alone
};

/// Points of three floats.
enRecordPool& enPointPool();
/// enLineTest records; new blocks are default line tests.
enRecordPool& enLineTestPool();
/// enCollisionPlane records.
enRecordPool& enPlanePool();
