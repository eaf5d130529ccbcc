// A texture stream described in memory and written out byte for byte in the reader's layout: a
// texture with its levels, a cube texture with its faces, or an animated texture. Tests write
// their fixture streams with it too.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// One image block: words are 0xAARRGGBB, rows top first.
struct texGenImage {
    int32_t flags = 0;  // enTextureStreamFormat::ImageFlags
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

struct texGenStream {
    int32_t kind = 1;  // enTextureStreamFormat::Kind
    // Kind 1: scroll values, then the levels largest first. Kind 2: the six faces.
    float uSpeed = 0.0f, vSpeed = 0.0f, stepDivisor = 1.0f;
    std::vector<texGenImage> images;
    // Kind 3.
    int32_t frameCount = 0;
    float speedDivisor = 1.0f;
    int32_t startOffset = 0;
    std::string baseName;
};

/// The stream's bytes: header, then the body of its kind.
std::vector<uint8_t> texGenWriteStream(const texGenStream& stream);
/// One image block alone (tests cut and alter them).
void texGenWriteImage(const texGenImage& image, std::vector<uint8_t>& out);
