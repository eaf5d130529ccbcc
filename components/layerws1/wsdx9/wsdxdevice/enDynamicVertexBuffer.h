// One device vertex buffer that drawers append to frame after frame: each lock takes the next free
// range without overwriting (NOOVERWRITE) and the whole buffer is discarded only when it is full.
#pragma once
#include "platform/gfx/gfxDevice.h"

#include <cstdint>

class enDynamicVertexBuffer {
public:
    /// kind: 0x1 hardware vertex processing, 0x2 dynamic, 0x4 write-only. Creates the buffer at once.
    enDynamicVertexBuffer(gfxDevice* device, uint32_t size, uint32_t kind);
    ~enDynamicVertexBuffer();
    enDynamicVertexBuffer(const enDynamicVertexBuffer&) = delete;
    enDynamicVertexBuffer& operator=(const enDynamicVertexBuffer&) = delete;

    gfxResult create();
    /// Rounds the write offset up to a whole vertex; reaching the end makes the next lock discard.
    void align(uint32_t stride);
    /// Dynamic kinds ignore `start` on entry; on success `start` is the first vertex of the range.
    void* lock(uint32_t stride, uint32_t count, uint32_t& start);
    void unlock();
    void release();

    gfxVertexBuffer* buffer() const { return m_buffer; }
    uint32_t size() const { return m_size; }
    uint32_t writeOffset() const { return m_writeOffset; }
    uint32_t lastStart() const { return m_lastStart; }
    uint32_t kind() const { return m_kind; }
    bool locked() const { return m_state & kLocked; }
    bool wrapPending() const { return m_state & kWrapPending; }

    static constexpr uint32_t kLocked = 0x1, kWrapPending = 0x2;

private:
    gfxVertexBuffer* m_buffer = nullptr;
    gfxDevice* m_device;
    uint32_t m_size;
    uint32_t m_writeOffset = 0;
    uint32_t m_lastStart = 0;
    uint32_t m_kind;
    uint32_t m_state = 0;
};

/// Usage and pool of a usage kind, shared by the vertex and index buffers of the pools.
void enUsageOfKind(uint32_t kind, uint32_t& usage, uint32_t& pool);
