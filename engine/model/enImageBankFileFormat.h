// The layout of image-bank files ("dxb"): magic and version, the code map and the pictures with
// their parts, and the smallest size of each counted record; the reader and the data builder's
// writer both use it, so they always agree.
#pragma once
#include <cstddef>
#include <cstdint>

// Fields are little-endian int32 and IEEE float32; a counted string is an int32 byte count and the
// bytes (a count of 0 or less is empty), with no terminator.
//
// File: magic, version, int32 pair count and per pair an int32 code and an int32 picture index
// (each kept as its low 16 bits), int32 picture count and per picture an int32 part count and
// the parts. Part: texture rectangle tu0, tv0, tu1, tv1 (float32), position rectangle x0, y0, x1,
// y1 (int32), counted string texture name relative to the bank's folder.
namespace enImageBankFileFormat {
constexpr int32_t kMagic = 61441;  // 0xF001
constexpr int32_t kVersion = 8;

constexpr size_t kPairBytes = 8;
constexpr size_t kMinPictureBytes = 4;
constexpr size_t kMinPartBytes = 16 + 16 + 4;
}  // namespace enImageBankFileFormat
