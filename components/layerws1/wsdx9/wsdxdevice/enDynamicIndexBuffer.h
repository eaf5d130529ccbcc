// The index-buffer twin of the dynamic vertex buffer, created by the index block pools.
#pragma once
#include "platform/gfx/gfxDevice.h"

#include <cstdint>

class enDynamicIndexBuffer {
public:
    /// capacity in indices; index size 2 or 4. Call create() to make the device buffer.
    enDynamicIndexBuffer(gfxDevice* device, uint32_t capacity, uint32_t indexSize, uint32_t kind);
    ~enDynamicIndexBuffer();
    enDynamicIndexBuffer(const enDynamicIndexBuffer&) = delete;
    enDynamicIndexBuffer& operator=(const enDynamicIndexBuffer&) = delete;

    gfxResult create();
    /// Dynamic kinds append (DISCARD on wrap); others lock at `start`. On success `start` is the first index.
    void* lock(uint32_t count, uint32_t& start);
    void unlock();
    void release();

    gfxIndexBuffer* buffer() const { return m_buffer; }
    uint32_t capacity() const { return m_capacity; }
    uint32_t indexSize() const { return m_indexSize; }
    uint32_t writePosition() const { return m_writePosition; }
    uint32_t lastStart() const { return m_lastStart; }
    uint32_t kind() const { return m_kind; }
    bool locked() const { return m_state & 0x1; }

private:
    gfxIndexBuffer* m_buffer = nullptr;
    gfxDevice* m_device;
    uint32_t m_capacity;
    uint32_t m_writePosition = 0;
    uint32_t m_indexSize;
    uint32_t m_lastStart = 0;
    uint32_t m_kind;
    uint32_t m_state = 0;  // 0x1 locked, 0x2 wrap pending
};
