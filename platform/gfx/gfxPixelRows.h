// Rows of pixels turned between the devices' colour formats and 32-bit A8R8G8B8 words, the form
// every image helper works in.
#pragma once
#include <cstdint>

/// Signed formats (V8U8, Q8W8V8U8, V16U16) travel as biased bytes (value + 128), so filters and
/// unsigned formats treat them like any channel: U sits where blue does, V where green does, W
/// where red does and Q where alpha does. Missing channels decode as 0xFF (alpha, unsigned) or
/// 0x80 (signed zero).
bool gfxCanConvertPixels(uint32_t format);
/// False for a format without a conversion (nothing is written).
bool gfxDecodeRow(uint32_t format, const uint8_t* source, uint32_t count, uint32_t* out);
bool gfxEncodeRow(uint32_t format, const uint32_t* words, uint32_t count, uint8_t* out);
