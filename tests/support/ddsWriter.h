// Writers of small ".dds" files for the image and texture tests: uncompressed by bit masks, or
// DXT blocks given as bytes, with the header fields a test may spoil afterwards.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sfTest {

struct DdsLayout {
    uint32_t width = 4, height = 4;
    uint32_t mipCount = 1;          // written with the mip-count flag when above 1
    uint32_t fourCC = 0;            // "DXT1" etc.; 0 for masks
    uint32_t bitCount = 32;
    uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};  // r, g, b, a (a 0: no alpha)
    uint32_t caps2 = 0;
    bool luminance = false;
};

/// Magic and header, then `data` as it is.
std::vector<uint8_t> ddsFile(const DdsLayout& layout, const std::vector<uint8_t>& data);
/// Words as 32-bit little-endian pixels.
std::vector<uint8_t> ddsWords(const std::vector<uint32_t>& words);
/// Byte offsets of header fields in the file, for spoiling them.
enum DdsOffset : size_t { kDdsHeaderSize = 4, kDdsHeight = 12, kDdsWidth = 16, kDdsMipCount = 28, kDdsPixelFormatSize = 76 };
void ddsPut(std::vector<uint8_t>& file, size_t offset, uint32_t value);

}  // namespace sfTest
