// One secondary buffer of the sound device, shared by the sample cache's pools; silenced when let go.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/sndDevice.h"

class wsDsBuffer {
public:
    explicit wsDsBuffer(sndDevice* device) : m_device(device) {}
    ~wsDsBuffer() { release(); }
    wsDsBuffer(const wsDsBuffer&) = delete;
    wsDsBuffer& operator=(const wsDsBuffer&) = delete;

    /// A static buffer with volume, pan and frequency controls, made silent.
    bool create(const sndFormat& format, uint32_t size);
    /// Plays the other's sample memory.
    bool duplicate(wsDsBuffer& other);
    /// Copies the whole sample in, silenced.
    bool fill(const uint8_t* data, uint32_t size);

    sndBuffer* buffer() const { return m_buffer.get(); }
    uint32_t size() const { return m_size; }
    uint32_t sampleRate() const { return m_rate; }

private:
    void release();

    sndDevice* m_device;
    std::unique_ptr<sndBuffer> m_buffer;
    uint32_t m_size = 0;
    uint32_t m_rate = 0;
};
