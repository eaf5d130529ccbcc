// A PNG writer over zlib: RGB rows without filters, one IDAT chunk.
#include "tests/support/pngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Builds the whole PNG in memory and writes it in one go: rows are repacked, compressed as one
// block and wrapped in chunks whose numbers go out high byte first.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// The length counts the body alone, while the CRC also covers the four type letters.
void chunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& body) {
    put32(file, uint32_t(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    file.insert(file.end(), typed.begin(), typed.end());
    put32(file, uint32_t(crc32(0L, typed.data(), uInt(typed.size()))));
}

}  // namespace

bool writePng(const std::string& path, const void* pixels, uint32_t width, uint32_t height, uint32_t pitch) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(height) * (width * 3 + 1));
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const uint8_t* row = static_cast<const uint8_t*>(pixels) + size_t(y) * pitch;
        for (uint32_t x = 0; x < width; ++x) {
            // Pixels are stored blue, green, red, alpha; bytes 2, 1, 0 give RGB and alpha is
            // dropped.
            raw.push_back(row[x * 4 + 2]);
            raw.push_back(row[x * 4 + 1]);
            raw.push_back(row[x * 4 + 0]);
        }
    }
    // Starts as the worst-case size; compress() replaces it with the real one, hence the resize.
    uLongf packed = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(packed);
    if (compress(z.data(), &packed, raw.data(), uLong(raw.size())) != Z_OK) return false;
    z.resize(packed);
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", z);
    chunk(file, "IEND", {});
    std::error_code ec;
    // An error here is ignored, since fopen then fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose comes first so the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}
