// The allocator behind buffer handles: element ranges carved out of large shared device buffers,
// free space kept in 16 size classes, freed neighbours merged, a buffer released with its last range.
#pragma once
#include "platform/gfx/gfxDevice.h"

#include <cstdint>
#include <list>

class enDynamicVertexBuffer;
class enDynamicIndexBuffer;

struct enBufferBlock {
    enDynamicVertexBuffer* vertexBuffer = nullptr;  // in a vertex pool
    enDynamicIndexBuffer* indexBuffer = nullptr;    // in an index pool
    uint32_t offset = 0;              // bytes from the buffer start
    uint32_t firstElementOffset = 0;  // the offset rounded up to a whole element when taken
    uint32_t size = 0;
    uint32_t elementSize = 0;
    uint32_t kind = 0;
    enBufferBlock* lower = nullptr;
    enBufferBlock* upper = nullptr;
    bool free = false;
    int sizeClass = 0;
    std::list<enBufferBlock*>::iterator position;
};

class enBufferBlockPool {
public:
    static constexpr uint32_t kVertexBufferSize = 0x100000;  // 1,048,576 bytes
    static constexpr uint32_t kIndexBufferSize = 0x80000;    // 524,288 bytes

    /// kind 0 vertex pool, 1 index pool.
    enBufferBlockPool(gfxDevice* device, int kind);
    ~enBufferBlockPool();
    enBufferBlockPool(const enBufferBlockPool&) = delete;
    enBufferBlockPool& operator=(const enBufferBlockPool&) = delete;

    /// count elements of elementSize bytes; none for a count of 0 or a size past 4 GB.
    enBufferBlock* allocate(uint32_t elementSize, uint32_t count, uint32_t usageKind, bool dedicated);
    void free(enBufferBlock* block);

    /// 0 for up to 2 bytes, 15 for everything above 32768.
    static int sizeClassOf(uint32_t bytes);
    /// Program-wide counters of blocks (free or in use) and buffers.
    static int blockCount();
    static int bufferCount();

    size_t freeBlocks(int sizeClass) const { return m_free[sizeClass].size(); }
    size_t usedBlocks(int sizeClass) const { return m_used[sizeClass].size(); }

private:
    void place(enBufferBlock* block, bool free, int sizeClass);
    void unplace(enBufferBlock* block);

    int m_kind;
    gfxDevice* m_device;
    std::list<enBufferBlock*> m_free[16];
    std::list<enBufferBlock*> m_used[16];
};
