// The sound device interface the sound layer plays through (its first operations; it grows with the sound layer).
#pragma once
#include <cstdint>
#include <memory>

/// What a sound buffer is made for: its length and PCM format.
struct sndBufferDesc {
    uint32_t bytes = 0;
    uint32_t sampleRate = 22050;
    uint16_t channels = 1;
    uint16_t bitsPerSample = 16;
    bool positional = false;  // a 3D voice
};

/// One playable buffer of samples.
class sndBuffer {
public:
    virtual ~sndBuffer() = default;
};

class sndDevice {
public:
    virtual ~sndDevice() = default;
    /// Opens the output; false when there is none.
    virtual bool start() = 0;
    virtual void stop() = 0;
    /// A new buffer owned by the caller; null when the device cannot make it.
    virtual std::unique_ptr<sndBuffer> createBuffer(const sndBufferDesc& desc) = 0;
};
