// The header values of the data archive "data.sma" in its standard and its altered form.
#pragma once
#include <cstdint>

// The altered form replaces the three signatures and stores the compressed size (central entry and
// local header) and the local-header offset (central entry) exclusive-or'd with one mask. The
// archive reader and the tests' archive writer share these values; the data builder writes the
// standard form.
namespace enArchiveFormat {
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kDataDescriptorSignature = 0x08074b50;

constexpr uint32_t kAlteredLocalSignature = 0x0a3d5f53;
constexpr uint32_t kAlteredCentralSignature = 0x0b2e5f53;
constexpr uint32_t kAlteredEndSignature = 0x0c1f5f53;
constexpr uint32_t kAlteredMask = 0x5a17c3e9;

constexpr uint32_t kLocalHeaderSize = 30;
constexpr uint32_t kCentralEntrySize = 46;
constexpr uint32_t kEndRecordSize = 22;
}  // namespace enArchiveFormat
