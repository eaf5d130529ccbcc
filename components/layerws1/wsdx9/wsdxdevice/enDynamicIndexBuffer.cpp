// The index buffer of the block pools: appended with DISCARD on wrap, or locked at a given start.
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicIndexBuffer.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDynamicVertexBuffer.h"

// Hands out write ranges of one device index buffer, counted in indices and turned into bytes only
// for the device calls. The constructor just stores its arguments, any index size but 4 becoming
// 2, so create() must succeed before lock() can return a pointer. A successful lock() needs its
// unlock() before the next lock() is accepted.
enDynamicIndexBuffer::enDynamicIndexBuffer(gfxDevice* device, uint32_t capacity, uint32_t indexSize, uint32_t kind)
    : m_device(device), m_capacity(capacity), m_indexSize(indexSize == 4 ? 4 : 2), m_kind(kind) {}

enDynamicIndexBuffer::~enDynamicIndexBuffer() { release(); }

gfxResult enDynamicIndexBuffer::create() {
    if (!m_device || m_buffer) return GFX_ERR_INVALIDCALL;
    uint32_t usage, pool;
    enUsageOfKind(m_kind, usage, pool);
    // Multiplied in 64 bits so that an oversized capacity is refused instead of wrapping:
    // 0x80000000 indices of 4 bytes give 0x200000000.
    uint64_t bytes = uint64_t(m_capacity) * m_indexSize;
    if (bytes == 0 || bytes > 0xFFFFFFFFu) return GFX_ERR_INVALIDCALL;
    gfxResult r = m_device->createIndexBuffer(uint32_t(bytes), usage, m_indexSize == 2 ? GFX_FMT_INDEX16 : GFX_FMT_INDEX32, pool, &m_buffer);
    if (gfxFailed(r)) m_buffer = nullptr;
    m_state = 0;
    return r;
}

void* enDynamicIndexBuffer::lock(uint32_t count, uint32_t& start) {
    m_lastStart = 0;
    if (count > m_capacity || count == 0 || !m_buffer || locked()) return nullptr;
    uint32_t flags;
    if (m_kind & 0x2) {
        // A range that ends exactly at the capacity wraps too. With capacity 100 and write
        // position 60, 39 indices are appended at 60, while 40 start again at 0 with DISCARD.
        if ((m_state & 0x2) || uint64_t(m_writePosition) + count >= m_capacity) {
            m_writePosition = 0;
            m_state &= ~0x2u;
            flags = GFX_LOCK_DISCARD;
        } else {
            flags = GFX_LOCK_NOOVERWRITE;
        }
    } else {
        if (uint64_t(start) + count > m_capacity) return nullptr;  // past the end of the buffer
        m_writePosition = start;
        flags = 0;
    }
    void* out = nullptr;
    if (gfxFailed(m_buffer->lock(m_writePosition * m_indexSize, count * m_indexSize, &out, flags)) || !out) return nullptr;
    m_state |= 0x1;
    start = m_lastStart = m_writePosition;
    m_writePosition += count;
    return out;
}

void enDynamicIndexBuffer::unlock() {
    if (!locked()) return;
    m_buffer->unlock();
    m_state &= ~0x1u;
}

void enDynamicIndexBuffer::release() {
    if (!m_buffer) return;
    unlock();
    m_buffer->release();
    m_buffer = nullptr;
}
