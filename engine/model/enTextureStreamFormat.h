// The texture stream ".dxt": magic, version, kinds, image flags and the sizes of its fixed
// fields. The reader and the content generator's writer both use this header, so they agree.
#pragma once
#include <cstddef>
#include <cstdint>

// Every number is a little-endian int32 or float32.
//   header:        magic, version, kind
//   kind 1 body:   u speed, v speed, step divisor (float32), image count n, n image blocks (largest first)
//   kind 2 body:   one unused int32, six image blocks (+x, -x, +y, -y, +z, -z)
//   kind 3 body:   frame count, speed divisor (float32), start frame offset, name length L, L name bytes
//   image block:   image flags, width w, height h, w x h pixels of bytes B, G, R, A, rows top first
namespace enTextureStreamFormat {
constexpr int32_t kMagic = 0xFEED;
constexpr int32_t kVersion = 7;

enum Kind : int32_t { kNoKind = 0, kTexture = 1, kCubeTexture = 2, kAnimated = 3 };

/// Image flags of a block.
enum ImageFlags : int32_t { kNormalMap = 1 << 0, kDuDvMap = 1 << 1, kNoFiltering = 1 << 3 };

constexpr size_t kHeaderBytes = 12;
constexpr size_t kScrollBytes = 12;
constexpr size_t kImageHeaderBytes = 12;
constexpr size_t kCubeFaces = 6;
constexpr size_t kAnimatedFixedBytes = 16;  // frame count, speed divisor, start offset, name length
constexpr size_t kPixelBytes = 4;

/// A side above this is refused by the reader (and never written).
constexpr int32_t kMaxSide = 8192;
/// Frames of an animated texture: each one interns a name, so the count has a ceiling.
constexpr int32_t kMaxFrames = 4096;
/// The step and speed divisors when the stream holds none.
constexpr float kDefaultDivisor = 1.0f;
}  // namespace enTextureStreamFormat
