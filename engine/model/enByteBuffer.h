// An owned run of bytes that may fail to grow: the whole-file images of textures live in one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

class enByteBuffer {
public:
    /// Frees the bytes held, then takes n new ones (not set); false, and empty, when they cannot be had.
    bool reallocate(size_t n);
    uint8_t* data() { return m_bytes.get(); }
    const uint8_t* data() const { return m_bytes.get(); }
    size_t size() const { return m_size; }

private:
    std::unique_ptr<uint8_t[]> m_bytes;
    size_t m_size = 0;
};
