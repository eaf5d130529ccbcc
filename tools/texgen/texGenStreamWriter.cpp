// The texture-stream writer: little-endian fields in the order the shared format header lists.
#include "tools/texgen/texGenStreamWriter.h"

#include "engine/model/enTextureStreamFormat.h"

#include <cstring>

namespace {

// Serialises a stream by appending to one byte vector: numbers go through putInt, floats by their
// bit pattern, and the name's characters are inserted raw. The kind written in the header also
// selects the body, and a kind that matches no branch ends after those three integers.
void putInt(std::vector<uint8_t>& out, int32_t v) {
    const uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(u >> (8 * i)));
}

void putFloat(std::vector<uint8_t>& out, float f) {
    uint32_t u;
    // Copies the bits without converting the value, so 1.0f goes out as 00 00 80 3F.
    std::memcpy(&u, &f, 4);
    putInt(out, int32_t(u));
}

}  // namespace

void texGenWriteImage(const texGenImage& image, std::vector<uint8_t>& out) {
    putInt(out, image.flags);
    putInt(out, image.width);
    putInt(out, image.height);
    for (uint32_t word : image.pixels) putInt(out, int32_t(word));
}

std::vector<uint8_t> texGenWriteStream(const texGenStream& s) {
    namespace fmt = enTextureStreamFormat;
    std::vector<uint8_t> out;
    putInt(out, fmt::kMagic);
    putInt(out, fmt::kVersion);
    putInt(out, s.kind);
    if (s.kind == fmt::kTexture) {
        putFloat(out, s.uSpeed);
        putFloat(out, s.vSpeed);
        putFloat(out, s.stepDivisor);
        putInt(out, int32_t(s.images.size()));
        for (const texGenImage& image : s.images) texGenWriteImage(image, out);
    } else if (s.kind == fmt::kCubeTexture) {
        putInt(out, 0);
        // No face count is written, so the caller must supply exactly the faces the reader
        // expects.
        for (const texGenImage& image : s.images) texGenWriteImage(image, out);
    } else if (s.kind == fmt::kAnimated) {
        putInt(out, s.frameCount);
        putFloat(out, s.speedDivisor);
        putInt(out, s.startOffset);
        // The length goes first because the characters follow without a terminator.
        putInt(out, int32_t(s.baseName.size()));
        out.insert(out.end(), s.baseName.begin(), s.baseName.end());
    }
    return out;
}
