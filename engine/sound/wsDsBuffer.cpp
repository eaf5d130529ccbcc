// wsDsBuffer: creation, duplication and filling of a pooled buffer.
#include "engine/sound/wsDsBuffer.h"

// Does nothing on an empty wrapper; m_size and m_rate keep their old values.
void wsDsBuffer::release() {
    if (m_buffer) m_buffer->setVolume(SND_VOLUME_MIN);
    m_buffer.reset();
}

bool wsDsBuffer::create(const sndFormat& format, uint32_t size) {
    release();
    sndBufferDesc desc;
    desc.flags = SND_CAPS_GLOBALFOCUS | SND_CAPS_CTRLVOLUME | SND_CAPS_CTRLPAN | SND_CAPS_CTRLFREQUENCY | SND_CAPS_STATIC;
    desc.bytes = size;
    desc.format = format;
    if (!m_device || !sndSucceeded(m_device->createBuffer(desc, m_buffer))) return false;
    m_buffer->setVolume(SND_VOLUME_MIN);
    m_size = size;
    m_rate = format.samplesPerSec;
    return true;
}

// The old buffer is let go first, so other must be a different object. On failure this one is left
// without a buffer.
bool wsDsBuffer::duplicate(wsDsBuffer& other) {
    release();
    if (!m_device || !other.m_buffer || !sndSucceeded(m_device->duplicateBuffer(*other.m_buffer, m_buffer))) return false;
    m_size = other.m_size;
    m_rate = other.m_rate;
    return true;
}

// Data beyond the buffer is cut off: 1200 bytes into a buffer of 1000 writes 1000.
bool wsDsBuffer::fill(const uint8_t* data, uint32_t size) {
    if (!m_buffer) return false;
    m_buffer->setVolume(SND_VOLUME_MIN);
    return sndSucceeded(m_buffer->write(0, data, size < m_size ? size : m_size));
}
