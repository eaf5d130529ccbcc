// The ".dds" test writer: the 124-byte header laid out field by field.
#include "tests/support/ddsWriter.h"

namespace sfTest {

void ddsPut(std::vector<uint8_t>& f, size_t offset, uint32_t v) {
    // Grows the file with zeros when the field lies past its end; otherwise bytes are overwritten
    // in place.
    if (f.size() < offset + 4) f.resize(offset + 4, 0);
    // Lowest byte first: 124 is stored as 7C 00 00 00.
    for (int i = 0; i < 4; ++i) f[offset + size_t(i)] = uint8_t(v >> (8 * i));
}

std::vector<uint8_t> ddsFile(const DdsLayout& l, const std::vector<uint8_t>& data) {
    // Four bytes of magic plus the 124-byte header; fields not put below stay zero.
    std::vector<uint8_t> f(128, 0);
    ddsPut(f, 0, 0x20534444u);
    ddsPut(f, 4, 124);
    ddsPut(f, 8, 0x1007u | (l.mipCount > 1 ? 0x20000u : 0u));
    ddsPut(f, 12, l.height);
    ddsPut(f, 16, l.width);
    ddsPut(f, 28, l.mipCount);
    ddsPut(f, 76, 32);
    uint32_t pf = 0;
    // A fourCC wins over luminance, and alpha is flagged only for masked formats with a nonzero
    // fourth mask. The default layout gives 0x41.
    if (l.fourCC) pf = 0x4;
    else if (l.luminance) pf = 0x20000;
    else pf = 0x40;
    if (!l.fourCC && l.masks[3]) pf |= 0x1;
    ddsPut(f, 80, pf);
    ddsPut(f, 84, l.fourCC);
    if (!l.fourCC) {
        ddsPut(f, 88, l.bitCount);
        for (int i = 0; i < 4; ++i) ddsPut(f, 92 + 4 * size_t(i), l.masks[i]);
    }
    ddsPut(f, 108, 0x1000u);
    ddsPut(f, 112, l.caps2);
    f.insert(f.end(), data.begin(), data.end());
    return f;
}

std::vector<uint8_t> ddsWords(const std::vector<uint32_t>& words) {
    std::vector<uint8_t> out;
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(w >> (8 * i)));
    return out;
}

}  // namespace sfTest
