// The shared append-only vertex buffer with DISCARD on wrap and NOOVERWRITE otherwise.
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicVertexBuffer.h"

// Turns kind bits into usage and pool, and hands out ranges of one device vertex buffer. For
// dynamic kinds the write offset carries over from lock to lock in bytes, because the stride may
// change between them; other kinds lock where the caller says. The constructor drops the result of
// create(), so a failed creation shows only as a null buffer() and null from lock().
void enUsageOfKind(uint32_t kind, uint32_t& usage, uint32_t& pool) {
    usage = 0;
    pool = GFX_POOL_MANAGED;
    if (kind & 0x2) {
        usage = GFX_USAGE_DYNAMIC;
        pool = GFX_POOL_DEFAULT;
    }
    if (kind & 0x4) usage |= GFX_USAGE_WRITEONLY;
    // Tested last because system memory must override the default pool of the dynamic kinds.
    if (!(kind & 0x1)) {
        usage |= GFX_USAGE_SOFTWAREPROCESSING;
        pool = GFX_POOL_SYSTEMMEM;
    }
}

enDynamicVertexBuffer::enDynamicVertexBuffer(gfxDevice* device, uint32_t size, uint32_t kind)
    : m_device(device), m_size(size), m_kind(kind) {
    create();
}

enDynamicVertexBuffer::~enDynamicVertexBuffer() { release(); }

gfxResult enDynamicVertexBuffer::create() {
    m_buffer = nullptr;
    m_lastStart = 0;
    if (!m_device) return GFX_ERR_INVALIDCALL;
    uint32_t usage, pool;
    enUsageOfKind(m_kind, usage, pool);
    gfxResult r = m_device->createVertexBuffer(m_size, usage, 0, pool, &m_buffer);
    if (gfxFailed(r)) m_buffer = nullptr;
    return r;
}

void enDynamicVertexBuffer::align(uint32_t stride) {
    if (stride == 0) return;
    uint64_t aligned = uint64_t(stride) * ((uint64_t(m_writeOffset) + stride - 1) / stride);
    if (aligned >= m_size) {
        m_state |= kWrapPending;
        m_writeOffset = 0;
    } else {
        m_writeOffset = uint32_t(aligned);
    }
}

void* enDynamicVertexBuffer::lock(uint32_t stride, uint32_t count, uint32_t& start) {
    const uint64_t bytes = uint64_t(stride) * count;
    m_lastStart = 0;
    // A zero stride makes bytes zero and is refused here, before the divisions by stride below.
    if (bytes > m_size || bytes == 0 || !m_buffer || locked()) return nullptr;
    uint64_t offset;
    uint32_t flags;
    if (m_kind & 0x2) {
        start = 0;
        // The range is reported as a vertex number, so its offset must be a multiple of the
        // stride: offset 100 with stride 32 becomes 128.
        uint64_t aligned = uint64_t(stride) * ((uint64_t(m_writeOffset) + stride - 1) / stride);
        // Ending exactly at the size also discards. In 1024 bytes, from aligned offset 128 with
        // stride 32, 27 vertices end at 992 and are appended, while 28 end at 1024 and go to
        // offset 0.
        if ((m_state & kWrapPending) || aligned + bytes >= m_size) {
            m_state &= ~kWrapPending;
            offset = 0;
            flags = GFX_LOCK_DISCARD;
        } else {
            offset = aligned;
            flags = GFX_LOCK_NOOVERWRITE;
        }
    } else {
        offset = uint64_t(start) * stride;
        flags = 0;
        if (offset + bytes > m_size) return nullptr;  // a range past the end of a static buffer
    }
    void* out = nullptr;
    if (gfxFailed(m_buffer->lock(uint32_t(offset), uint32_t(bytes), &out, flags)) || !out) return nullptr;
    m_state |= kLocked;
    start = m_lastStart = uint32_t(offset / stride);
    m_writeOffset = uint32_t(offset + bytes);
    return out;
}

void enDynamicVertexBuffer::unlock() {
    if (!locked()) return;
    m_buffer->unlock();
    m_state &= ~kLocked;
}

void enDynamicVertexBuffer::release() {
    if (!m_buffer) return;
    unlock();
    m_buffer->release();
    m_buffer = nullptr;
}
