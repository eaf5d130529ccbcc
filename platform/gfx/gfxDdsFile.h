// A ".dds" image file held in memory: its header checked against the bytes, and each mip level
// decoded on the CPU into A8R8G8B8 words (uncompressed layouts by their bit masks, DXT1, DXT3 and
// DXT5 blocks).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class gfxDdsFile {
public:
    /// Reads the header and finds every level in `bytes` (not copied: they must outlive the
    /// object). False, with one line naming `source` and the fault, when anything does not fit.
    bool parse(const void* bytes, size_t size, const char* source);

    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    uint32_t levels() const { return uint32_t(m_levels.size()); }
    /// The file's format: a device format code for uncompressed layouts that have one, the
    /// four-character code for DXT files, A8R8G8B8 for other uncompressed layouts.
    uint32_t format() const { return m_format; }

    /// Level `level` as width x height words, rows top first; pixels equal to `colourKey`
    /// (when not 0) become transparent black. False for a level past the last.
    bool decodeLevel(uint32_t level, uint32_t colourKey, std::vector<uint32_t>& out) const;

    static constexpr uint32_t kDxt1 = 0x31545844u;  // "DXT1"
    static constexpr uint32_t kDxt3 = 0x33545844u;
    static constexpr uint32_t kDxt5 = 0x35545844u;
    static constexpr uint32_t kMaxSide = 16384;

private:
    struct Level {
        size_t offset = 0, size = 0;
        uint32_t width = 0, height = 0;
    };
    struct Mask {
        uint32_t mask = 0;
        int shift = 0, bits = 0;
    };
    uint32_t channel(uint32_t raw, const Mask& m, uint32_t absent) const;

    const uint8_t* m_bytes = nullptr;
    uint32_t m_width = 0, m_height = 0;
    uint32_t m_format = 0;
    uint32_t m_fourCC = 0;  // 0 for uncompressed layouts
    uint32_t m_bytesPerPixel = 0;
    bool m_luminance = false;
    Mask m_red, m_green, m_blue, m_alpha;
    std::vector<Level> m_levels;
};
