// Pixel-row conversions between the stored colour formats and A8R8G8B8 words.
#include "platform/gfx/gfxPixelRows.h"

#include "platform/gfx/gfxTypes.h"

#include <cstring>

namespace {

// Each format has a decoding case and an encoding case that mirror each other, with
// gfxCanConvertPixels listing the formats both accept. Callers ask it first and may then ignore
// the row results, so a new format has to be added to all three switches. Narrow unsigned fields
// are widened by bit repetition and narrowed by dropping low bits, so a field that is decoded and
// encoded again keeps its value. Signed fields change between two's complement and biased form on
// the way.
uint16_t load16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
void store16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
// memcpy allows any alignment and reads in the host's byte order, while load16 puts the low byte
// first on any host.
uint32_t load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

/// An n-bit field widened to 8 bits by repeating its top bits (0x1F becomes 0xFF).
uint32_t widen(uint32_t v, int bits) {
    // The mask lets callers pass a shifted pixel with the higher fields still in it.
    v &= (1u << bits) - 1u;
    uint32_t out = v << (8 - bits);
    // The 5-bit value 0x10 becomes 0x80, then 0x80 | 0x04 = 0x84; the 4-bit value 0x9 becomes
    // 0x99.
    for (int have = bits; have < 8; have += bits) out |= out >> have;
    return out & 0xFFu;
}

uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

/// A biased byte (value + 128) as a signed 16-bit value covering the whole range.
uint32_t biasedTo16(uint32_t biased) {
    const int s = int(biased & 0xFF) - 128;
    int v = s * 32767 / 127;
    // The scale is set so that 255 reaches 32767, which takes biased 0 to -33025, below the 16-bit
    // range; it is held at -32768. Biased 128 gives exactly 0.
    if (v < -32768) v = -32768;
    return uint32_t(v) & 0xFFFFu;
}
// Keeps the high byte and flips its sign bit: 0x7FFF gives 0xFF, 0 gives 0x80 and 0x8000 gives 0.
uint32_t biasedFrom16(uint32_t v16) { return ((v16 >> 8) ^ 0x80u) & 0xFFu; }

}  // namespace

bool gfxCanConvertPixels(uint32_t format) {
    switch (format) {
    case GFX_FMT_A8R8G8B8: case GFX_FMT_X8R8G8B8: case GFX_FMT_R8G8B8: case GFX_FMT_R5G6B5: case GFX_FMT_X1R5G5B5:
    case GFX_FMT_A1R5G5B5: case GFX_FMT_A4R4G4B4: case GFX_FMT_X4R4G4B4: case GFX_FMT_A8: case GFX_FMT_V8U8:
    case GFX_FMT_Q8W8V8U8: case GFX_FMT_V16U16:
        return true;
    default: return false;
    }
}

bool gfxDecodeRow(uint32_t format, const uint8_t* s, uint32_t count, uint32_t* out) {
    switch (format) {
    case GFX_FMT_A8R8G8B8: std::memcpy(out, s, size_t(count) * 4); return true;
    case GFX_FMT_X8R8G8B8:
        // The unused byte may hold anything, so it is overwritten to make the pixel opaque.
        for (uint32_t i = 0; i < count; ++i) out[i] = load32(s + 4 * i) | 0xFF000000u;
        return true;
    case GFX_FMT_R8G8B8:
        // Blue is the first byte in memory and red the third.
        for (uint32_t i = 0; i < count; ++i) out[i] = argb(0xFF, s[3 * i + 2], s[3 * i + 1], s[3 * i]);
        return true;
    case GFX_FMT_R5G6B5:
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t v = load16(s + 2 * i);
            out[i] = argb(0xFF, widen(v >> 11, 5), widen(v >> 5, 6), widen(v, 5));
        }
        return true;
    case GFX_FMT_X1R5G5B5: case GFX_FMT_A1R5G5B5:
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t v = load16(s + 2 * i);
            // The single alpha bit becomes fully opaque or fully clear; the X format ignores it.
            const uint32_t a = format == GFX_FMT_X1R5G5B5 || (v & 0x8000u) ? 0xFFu : 0u;
            out[i] = argb(a, widen(v >> 10, 5), widen(v >> 5, 5), widen(v, 5));
        }
        return true;
    case GFX_FMT_A4R4G4B4: case GFX_FMT_X4R4G4B4:
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t v = load16(s + 2 * i);
            const uint32_t a = format == GFX_FMT_X4R4G4B4 ? 0xFFu : widen(v >> 12, 4);
            out[i] = argb(a, widen(v >> 8, 4), widen(v >> 4, 4), widen(v, 4));
        }
        return true;
    case GFX_FMT_A8:
        // The colour bits come out as 0: byte 0x40 becomes 0x40000000.
        for (uint32_t i = 0; i < count; ++i) out[i] = uint32_t(s[i]) << 24;
        return true;
    case GFX_FMT_V8U8:
        // Flipping the top bit adds 128 to a signed byte: -128 becomes 0, 0 becomes 0x80 and 127
        // becomes 0xFF.
        for (uint32_t i = 0; i < count; ++i) out[i] = argb(0xFF, 0x80, s[2 * i + 1] ^ 0x80u, s[2 * i] ^ 0x80u);
        return true;
    case GFX_FMT_Q8W8V8U8:
        // One XOR biases all four channels, as it carries nothing between bytes.
        for (uint32_t i = 0; i < count; ++i) out[i] = load32(s + 4 * i) ^ 0x80808080u;
        return true;
    case GFX_FMT_V16U16:
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t v = load32(s + 4 * i);
            out[i] = argb(0xFF, 0x80, biasedFrom16(v >> 16), biasedFrom16(v & 0xFFFFu));
        }
        return true;
    default: return false;
    }
}

// Low bits are cut without rounding or dithering, so 0x87 stored in 5 bits is 0x10. The caller
// provides room for `count` pixels of the target format.
bool gfxEncodeRow(uint32_t format, const uint32_t* w, uint32_t count, uint8_t* d) {
    switch (format) {
    case GFX_FMT_A8R8G8B8: std::memcpy(d, w, size_t(count) * 4); return true;
    case GFX_FMT_X8R8G8B8:
        for (uint32_t i = 0; i < count; ++i) store32(d + 4 * i, w[i] | 0xFF000000u);
        return true;
    case GFX_FMT_R8G8B8:
        for (uint32_t i = 0; i < count; ++i) {
            d[3 * i] = uint8_t(w[i]);
            d[3 * i + 1] = uint8_t(w[i] >> 8);
            d[3 * i + 2] = uint8_t(w[i] >> 16);
        }
        return true;
    case GFX_FMT_R5G6B5:
        // Each shift drops a channel's top bits straight into its field: 0xFFFF8040 becomes
        // 0xFC08.
        for (uint32_t i = 0; i < count; ++i)
            store16(d + 2 * i, ((w[i] >> 8) & 0xF800u) | ((w[i] >> 5) & 0x07E0u) | ((w[i] >> 3) & 0x001Fu));
        return true;
    case GFX_FMT_X1R5G5B5: case GFX_FMT_A1R5G5B5:
        for (uint32_t i = 0; i < count; ++i) {
            // Alpha of 0x80 and above sets the bit, anything lower clears it.
            const uint32_t a = format == GFX_FMT_X1R5G5B5 || (w[i] >> 31) ? 0x8000u : 0u;
            store16(d + 2 * i, a | ((w[i] >> 9) & 0x7C00u) | ((w[i] >> 6) & 0x03E0u) | ((w[i] >> 3) & 0x001Fu));
        }
        return true;
    case GFX_FMT_A4R4G4B4: case GFX_FMT_X4R4G4B4:
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t a = format == GFX_FMT_X4R4G4B4 ? 0xF000u : (w[i] >> 16) & 0xF000u;
            store16(d + 2 * i, a | ((w[i] >> 12) & 0x0F00u) | ((w[i] >> 8) & 0x00F0u) | ((w[i] >> 4) & 0x000Fu));
        }
        return true;
    case GFX_FMT_A8:
        for (uint32_t i = 0; i < count; ++i) d[i] = uint8_t(w[i] >> 24);
        return true;
    case GFX_FMT_V8U8:
        for (uint32_t i = 0; i < count; ++i) {
            // The cast keeps only the low byte, blue, which carries U; the XOR takes the bias off
            // again.
            d[2 * i] = uint8_t(w[i] ^ 0x80u);
            d[2 * i + 1] = uint8_t((w[i] >> 8) ^ 0x80u);
        }
        return true;
    case GFX_FMT_Q8W8V8U8:
        for (uint32_t i = 0; i < count; ++i) store32(d + 4 * i, w[i] ^ 0x80808080u);
        return true;
    case GFX_FMT_V16U16:
        // biasedTo16 masks its argument, so the channels above need no clearing. Red and alpha are
        // dropped.
        for (uint32_t i = 0; i < count; ++i) store32(d + 4 * i, biasedTo16(w[i]) | (biasedTo16(w[i] >> 8) << 16));
        return true;
    default: return false;
    }
}
