// The ".dds" reader: header fields by their file offsets, level sizes summed against the bytes,
// and the block and mask decoders.
#include "platform/gfx/gfxDdsFile.h"

#include "platform/gfx/gfxTypes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kMagic = 0x20534444u;  // "DDS "
constexpr size_t kDataOffset = 128;       // magic and the 124-byte header
constexpr uint32_t kFlagMipCount = 0x20000;
constexpr uint32_t kPfAlphaPixels = 0x1, kPfAlpha = 0x2, kPfFourCC = 0x4, kPfRgb = 0x40, kPfLuminance = 0x20000;
constexpr uint32_t kCaps2Cube = 0x200, kCaps2Volume = 0x200000;

// Copies through memcpy because the offset need not be aligned for a 32-bit read. There is no
// bounds check here: parse makes sure of 128 bytes first.
uint32_t at(const uint8_t* p, size_t offset) {
    uint32_t v;
    std::memcpy(&v, p + offset, 4);
    return v;
}

// The test on m itself ends the loop for an empty mask, which gives 0.
int lowestBit(uint32_t m) {
    int s = 0;
    while (m && !(m & 1u)) {
        m >>= 1;
        ++s;
    }
    return s;
}

// Each m &= m - 1 clears the lowest set bit, so the loop runs once per set bit.
int bitCount(uint32_t m) {
    int n = 0;
    for (; m; m &= m - 1) ++n;
    return n;
}

/// The four colours of a DXT colour block (the 565 ends widened); `allowThree` gives the DXT1
/// form with a transparent fourth colour when the first end is not above the second.
void blockColours(const uint8_t* b, bool allowThree, uint32_t out[4]) {
    const uint32_t c0 = uint32_t(b[0] | (b[1] << 8)), c1 = uint32_t(b[2] | (b[3] << 8));
    uint32_t r[4], g[4], bl[4];
    // The top bits of each channel are repeated below it so that full scale stays full: red 31
    // becomes 248 | 7 = 255, where a plain shift would stop at 248.
    auto expand = [](uint32_t c, uint32_t& rr, uint32_t& gg, uint32_t& bb) {
        rr = ((c >> 11) & 31) << 3 | ((c >> 13) & 7);
        gg = ((c >> 5) & 63) << 2 | ((c >> 9) & 3);
        bb = (c & 31) << 3 | ((c >> 2) & 7);
    };
    expand(c0, r[0], g[0], bl[0]);
    expand(c1, r[1], g[1], bl[1]);
    // The order of the two ends, compared as raw 565 values, selects the mode; equal ends also
    // take the three-colour form.
    const bool three = allowThree && c0 <= c1;
    if (three) {
        r[2] = (r[0] + r[1]) / 2, g[2] = (g[0] + g[1]) / 2, bl[2] = (bl[0] + bl[1]) / 2;
        r[3] = g[3] = bl[3] = 0;
    } else {
        r[2] = (2 * r[0] + r[1]) / 3, g[2] = (2 * g[0] + g[1]) / 3, bl[2] = (2 * bl[0] + bl[1]) / 3;
        r[3] = (r[0] + 2 * r[1]) / 3, g[3] = (g[0] + 2 * g[1]) / 3, bl[3] = (bl[0] + 2 * bl[1]) / 3;
    }
    for (int i = 0; i < 4; ++i) out[i] = 0xFF000000u | (r[i] << 16) | (g[i] << 8) | bl[i];
    // Clears the opaque alpha the loop above gave this entry, leaving transparent black.
    if (three) out[3] = 0;
}

/// The eight alpha values of a DXT5 alpha block.
void blockAlphas(const uint8_t* b, uint32_t out[8]) {
    const uint32_t a0 = b[0], a1 = b[1];
    out[0] = a0, out[1] = a1;
    // With a0 above a1 there are six steps between the ends: 255 and 0 give 218 for out[2].
    // Otherwise there are four steps plus fixed 0 and 255: 0 and 255 give 51 for out[2].
    if (a0 > a1) {
        for (uint32_t i = 1; i < 7; ++i) out[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (uint32_t i = 1; i < 5; ++i) out[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        out[6] = 0, out[7] = 255;
    }
}

}  // namespace

// Checks run from the header inwards, and each level is recorded only once its bytes are known to
// fit. decodeLevel relies on that and reads without further bounds checks. Any failure empties
// m_levels, so a reused object can't serve levels of an earlier file.
bool gfxDdsFile::parse(const void* data, size_t size, const char* source) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_bytes = p;
    m_levels.clear();
    const char* name = source ? source : "?";
    auto fault = [&](const char* what) {
        std::printf("gfxDdsFile: %s: %s\n", name, what);
        m_levels.clear();
        return false;
    };
    if (!p || size < kDataOffset) return fault("shorter than a header");
    if (at(p, 0) != kMagic) return fault("no DDS signature");
    if (at(p, 4) != 124 || at(p, 76) != 32) return fault("header sizes are not 124 and 32");
    const uint32_t flags = at(p, 8);
    m_height = at(p, 12);
    m_width = at(p, 16);
    const uint32_t mipCount = at(p, 28);
    const uint32_t pfFlags = at(p, 80);
    const uint32_t caps2 = at(p, 112);
    if (m_width == 0 || m_height == 0 || m_width > kMaxSide || m_height > kMaxSide) return fault("width or height is 0 or above 16384");
    if (caps2 & (kCaps2Cube | kCaps2Volume)) return fault("a cube or volume file is not a 2D texture");
    // A missing flag or a count of 0 both mean the top level alone.
    uint32_t levels = (flags & kFlagMipCount) && mipCount > 0 ? mipCount : 1;
    if (levels > gfxMipLevels(m_width, m_height, 0)) return fault("more mip levels than the chain has");

    m_fourCC = 0;
    m_luminance = false;
    size_t blockBytes = 0;
    if (pfFlags & kPfFourCC) {
        m_fourCC = at(p, 84);
        if (m_fourCC == kDxt1) blockBytes = 8;
        else if (m_fourCC == kDxt3 || m_fourCC == kDxt5) blockBytes = 16;
        else return fault("a compressed format other than DXT1, DXT3 and DXT5");
        m_format = m_fourCC;
        m_bytesPerPixel = 0;
    } else {
        const uint32_t bits = at(p, 88);
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return fault("a pixel size other than 8, 16, 24 and 32 bits");
        if (!(pfFlags & (kPfRgb | kPfLuminance | kPfAlpha))) return fault("a pixel format that is neither colour, luminance nor alpha");
        m_bytesPerPixel = bits / 8;
        m_luminance = (pfFlags & kPfLuminance) != 0;
        // Trims mask bits outside the pixel, so a 16-bit layout with 0xFFFF8000 keeps 0x8000. At
        // 32 bits the trim is skipped, since shifting a 32-bit value by 32 is undefined.
        auto mask = [&](uint32_t m) {
            if (bits < 32) m &= (1u << bits) - 1u;
            return Mask{m, lowestBit(m), bitCount(m)};
        };
        // Luminance travels in the red mask, and decodeLevel copies it to green and blue. Channels
        // the flags don't announce get an empty mask, whatever the header holds there.
        m_red = mask(pfFlags & (kPfRgb | kPfLuminance) ? at(p, 92) : 0);
        m_green = mask(pfFlags & kPfRgb ? at(p, 96) : 0);
        m_blue = mask(pfFlags & kPfRgb ? at(p, 100) : 0);
        m_alpha = mask(pfFlags & (kPfAlphaPixels | kPfAlpha) ? at(p, 104) : 0);
        // All four masks must match exactly, so a layout with alpha never passes for its X
        // variant.
        auto is = [&](uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
            return m_red.mask == r && m_green.mask == g && m_blue.mask == b && m_alpha.mask == a && !m_luminance;
        };
        // This only picks the code that format() reports. decodeLevel works from the masks, so
        // layouts that match none of these still decode.
        if (bits == 32 && is(0xFF0000, 0xFF00, 0xFF, 0xFF000000u)) m_format = GFX_FMT_A8R8G8B8;
        else if (bits == 32 && is(0xFF0000, 0xFF00, 0xFF, 0)) m_format = GFX_FMT_X8R8G8B8;
        else if (bits == 24 && is(0xFF0000, 0xFF00, 0xFF, 0)) m_format = GFX_FMT_R8G8B8;
        else if (bits == 16 && is(0xF800, 0x7E0, 0x1F, 0)) m_format = GFX_FMT_R5G6B5;
        else if (bits == 16 && is(0x7C00, 0x3E0, 0x1F, 0x8000)) m_format = GFX_FMT_A1R5G5B5;
        else if (bits == 16 && is(0x7C00, 0x3E0, 0x1F, 0)) m_format = GFX_FMT_X1R5G5B5;
        else if (bits == 16 && is(0xF00, 0xF0, 0xF, 0xF000)) m_format = GFX_FMT_A4R4G4B4;
        else if (bits == 8 && is(0, 0, 0, 0xFF)) m_format = GFX_FMT_A8;
        else m_format = GFX_FMT_A8R8G8B8;
    }

    size_t offset = kDataOffset;
    uint32_t w = m_width, h = m_height;
    for (uint32_t l = 0; l < levels; ++l) {
        Level level;
        level.width = w;
        level.height = h;
        level.offset = offset;
        // Compressed sizes round up to whole 4x4 blocks: a 10x6 DXT1 level takes 3 * 2 * 8 = 48
        // bytes. Uncompressed rows are counted without padding.
        level.size = blockBytes ? size_t((w + 3) / 4) * ((h + 3) / 4) * blockBytes : size_t(w) * h * m_bytesPerPixel;
        // Comparing with the bytes left can't wrap: offset starts at 128, which size has already
        // been checked against, and grows only by levels that fitted.
        if (level.size > size - offset) {
            char what[96];
            std::snprintf(what, sizeof what, "mip level %u (%ux%u) runs past the end of the file", l, w, h);
            return fault(what);
        }
        offset += level.size;
        m_levels.push_back(level);
        // Each side halves rounding down but stays at least 1, so 8x2 goes to 4x1, 2x1 and 1x1.
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    return true;
}

// Brings a masked field to 8 bits. Wider fields keep their top 8 bits; narrower ones are moved to
// the top and repeated downwards, so 4-bit 0xA becomes 0xA0, then 0xAA. An empty mask yields
// absent, which lets missing alpha read as opaque and missing colour as 0.
uint32_t gfxDdsFile::channel(uint32_t raw, const Mask& m, uint32_t absent) const {
    if (m.bits == 0) return absent;
    uint32_t v = (raw & m.mask) >> m.shift;
    if (m.bits >= 8) return (v >> (m.bits - 8)) & 0xFF;
    uint32_t out = v << (8 - m.bits);
    for (int have = m.bits; have < 8; have += m.bits) out |= out >> have;
    return out & 0xFF;
}

bool gfxDdsFile::decodeLevel(uint32_t index, uint32_t colourKey, std::vector<uint32_t>& out) const {
    // Also refuses every index after a failed parse, when the level list is empty.
    if (index >= m_levels.size()) return false;
    const Level& l = m_levels[index];
    const uint8_t* s = m_bytes + l.offset;
    out.assign(size_t(l.width) * l.height, 0);
    if (m_fourCC) {
        const uint32_t bw = (l.width + 3) / 4, bh = (l.height + 3) / 4;
        const size_t blockBytes = m_fourCC == kDxt1 ? 8 : 16;
        for (uint32_t by = 0; by < bh; ++by) {
            for (uint32_t bx = 0; bx < bw; ++bx) {
                const uint8_t* b = s + (size_t(by) * bw + bx) * blockBytes;
                // DXT3 and DXT5 blocks hold 8 bytes of alpha before the colour half; a DXT1 block
                // is the colour half alone.
                const uint8_t* colour = m_fourCC == kDxt1 ? b : b + 8;
                uint32_t colours[4], alphas[8];
                blockColours(colour, m_fourCC == kDxt1, colours);
                if (m_fourCC == kDxt5) blockAlphas(b, alphas);
                // Two bits per pixel, the first pixel lowest: pixel 5 of the block uses bits 10
                // and 11.
                const uint32_t indices = uint32_t(colour[4]) | uint32_t(colour[5]) << 8 | uint32_t(colour[6]) << 16 | uint32_t(colour[7]) << 24;
                // Sixteen 3-bit indices fill 48 bits and cross byte borders, so the six bytes are
                // joined into one word before any is taken out.
                uint64_t alphaBits = 0;
                if (m_fourCC == kDxt5)
                    for (int i = 0; i < 6; ++i) alphaBits |= uint64_t(b[2 + i]) << (8 * i);
                for (uint32_t py = 0; py < 4; ++py) {
                    for (uint32_t px = 0; px < 4; ++px) {
                        const uint32_t x = bx * 4 + px, y = by * 4 + py;
                        // Blocks at the right and bottom edges can reach past the level. At width
                        // 10 the third block covers x 8 to 11, and 10 and 11 are dropped.
                        if (x >= l.width || y >= l.height) continue;
                        const uint32_t i = py * 4 + px;
                        uint32_t c = colours[(indices >> (2 * i)) & 3];
                        if (m_fourCC == kDxt3) {
                            // Two pixels share a byte, the even one in the low half: pixel 5 is
                            // the high half of b[2]. Multiplying by 17 spreads 0 to 15 over 0 to
                            // 255.
                            const uint32_t a4 = (b[i / 2] >> (4 * (i & 1))) & 0xF;
                            c = (c & 0xFFFFFFu) | ((a4 * 17) << 24);
                        } else if (m_fourCC == kDxt5) {
                            c = (c & 0xFFFFFFu) | (alphas[(alphaBits >> (3 * i)) & 7] << 24);
                        }
                        out[size_t(y) * l.width + x] = c;
                    }
                }
            }
        }
    } else {
        const size_t bpp = m_bytesPerPixel;
        for (size_t i = 0, n = out.size(); i < n; ++i) {
            uint32_t raw = 0;
            // Builds the pixel lowest byte first, the order the masks refer to, for any size from
            // 1 to 4 bytes.
            for (size_t k = 0; k < bpp; ++k) raw |= uint32_t(s[i * bpp + k]) << (8 * k);
            const uint32_t a = channel(raw, m_alpha, 0xFF);
            const uint32_t r = channel(raw, m_red, 0);
            const uint32_t g = m_luminance ? r : channel(raw, m_green, 0);
            const uint32_t b = m_luminance ? r : channel(raw, m_blue, 0);
            out[i] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    // The key is compared after decoding and with alpha included, so 0xFFFF00FF clears opaque
    // magenta but not a half-transparent one.
    if (colourKey)
        for (uint32_t& c : out)
            if (c == colourKey) c = 0;
    return true;
}
