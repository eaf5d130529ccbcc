// The layout of animation-set files ("dxa"): magic and version, the stored track-set header and
// animation entry with their field offsets, the packed key and the smallest size of each counted
// record; the reader and the data builder's writer both use it, so they always agree.
#pragma once
#include <cstddef>
#include <cstdint>

// Fields are little-endian int32 and IEEE float32; a vec3 is x, y, z; a short string is an int16
// byte count of 0 to 255 and the bytes, with no terminator.
//
// File: magic, version, the track section, the entry section.
// Track section: int32 kept as read, int32 track-set count, the track sets, then int32 translation
// count and that many vec3.
// Track set: short string name, the 36-byte header, int32 track count (the header's bone count)
// and per track an int32 key count (1 or more) and the 10-byte keys, int32 mask count (at least
// the bone count) and per mask a short string bone name and an int32 driven flag, int32 extra count
// and per extra a short string, an int32 and a float32.
// Entry section: int32 entry count, then per entry a short string name, the 40-byte entry, int32
// event count and per event a short string name and a float32 phase.
namespace enAnimSetFileFormat {
constexpr int32_t kMagic = 53261;  // 0xD00D, as the model file
constexpr int32_t kVersion = 3;
constexpr int32_t kShortStringLimit = 256;

// The 36-byte track-set header.
constexpr size_t kTrackHeaderBytes = 36;
constexpr size_t kTrackNameSlot = 0;  // overwritten with the interned name
constexpr size_t kTrackFrameCount = 4;
constexpr size_t kTrackBoneCount = 8;
constexpr size_t kTrackLooping = 12;  // one byte; bytes 13 to 35 are kept as read
constexpr size_t kTrackRestFrom = 13;

// The 40-byte animation entry.
constexpr size_t kEntryBytes = 40;
constexpr size_t kEntryMotion = 0;      // 3 x float32
constexpr size_t kEntryNameSlot = 12;   // overwritten with the interned name
constexpr size_t kEntryFrameCount = 16; // float32
constexpr size_t kEntryFramesPerSecond = 20;  // float32
constexpr size_t kEntryFurther = 24;    // int32
constexpr size_t kEntryRestFrom = 28;   // bytes 28 to 35 kept as read
constexpr size_t kEntryEventsSlot = 36; // overwritten with none

constexpr size_t kKeyBytes = 10;  // words P, Q, R, T, F

// The fewest bytes each counted record can take, so a count is checked before anything is made.
constexpr size_t kMinShortString = 2;
constexpr size_t kMinTrackSetBytes = kMinShortString + kTrackHeaderBytes + 4 + 4 + 4;
constexpr size_t kMinTrackBytes = 4 + kKeyBytes;
constexpr size_t kMinMaskBytes = kMinShortString + 4;
constexpr size_t kMinExtraBytes = kMinShortString + 4 + 4;
constexpr size_t kTranslationBytes = 12;
constexpr size_t kMinEntryBytes = kMinShortString + kEntryBytes + 4;
constexpr size_t kMinEventBytes = kMinShortString + 4;
}  // namespace enAnimSetFileFormat
