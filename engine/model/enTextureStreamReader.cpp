// enTextureStreamReader: the texture stream's body by kind, field by field.
#include "engine/model/enTextureStreamReader.h"

#include "engine/data/enFile.h"
#include "engine/model/enAnimatedTexture.h"
#include "engine/model/enCubeTexture.h"
#include "engine/model/enTexture.h"
#include "engine/model/enTextureStreamFormat.h"

#include <bit>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace fmt = enTextureStreamFormat;

// Reads a texture file front to back and builds the matching object. For a stream, readHeader has
// to run first and its kind goes to readTextureStream, which reads on from the same file position
// and calls readImageBlock for each picture; a whole image file skips the header and is kept as
// raw bytes. Errors go through fail, which prints one line with the path, cuts the text at 255
// characters and sets m_reported, so a refused header is not reported again as an unknown kind.
// Half-built objects are freed on the way out.
bool enTextureStreamReader::fail(const char* what, ...) {
    char text[256];
    va_list args;
    va_start(args, what);
    std::vsnprintf(text, sizeof text, what, args);
    va_end(args);
    std::printf("enTextureStreamReader: %s: %s\n", m_path, text);
    m_reported = true;
    return false;
}

bool enTextureStreamReader::readInt(int32_t& out) {
    out = 0;
    return m_file.readInt(&out);
}

bool enTextureStreamReader::readFloat(float& out) {
    out = 0.0f;
    return m_file.readFloat(&out);
}

uint32_t enTextureStreamReader::bytesLeft() {
    const uint32_t size = m_file.size(), at = m_file.tell();
    // A position at or past the end counts as nothing left. Without the test the unsigned
    // difference would wrap: size 10 and position 12 would give 4294967294 and let the size checks
    // pass.
    return at < size ? size - at : 0;
}

int32_t enTextureStreamReader::readHeader() {
    int32_t magic = 0, version = 0, kind = 0;
    if (!readInt(magic) || !readInt(version) || !readInt(kind)) {
        fail("shorter than the 12-byte header");
        return fmt::kNoKind;
    }
    if (magic != fmt::kMagic || version != fmt::kVersion) {
        fail("magic 0x%X version %d, not a texture stream of version %d", uint32_t(magic), version, fmt::kVersion);
        return fmt::kNoKind;
    }
    return kind;
}

std::unique_ptr<enTextureImage> enTextureStreamReader::readImageBlock(bool wholeFile) {
    auto image = std::make_unique<enTextureImage>();
    if (wholeFile) {
        const uint32_t size = m_file.size();
        if (!image->fileData.reallocate(size)) {
            fail("no memory for its %u bytes", size);
            return nullptr;
        }
        // The read asks for the full file size from the current position, so the file must still
        // stand at its start. An empty file skips the read and gives an image of 0 bytes.
        if (size && !m_file.read(image->fileData.data(), size)) {
            fail("could not read its %u bytes", size);
            return nullptr;
        }
        image->wholeFile = true;
        image->fileSize = size;
        return image;
    }
    int32_t flags = 0, w = 0, h = 0;
    if (!readInt(flags) || !readInt(w) || !readInt(h)) {
        fail("cut short in an image header");
        return nullptr;
    }
    // The limit also keeps the byte count within 32 bits: 8192 x 8192 x 4 is 268435456, so the
    // narrowing cast at the pixel read loses nothing. A side of 0 is allowed and gives an image
    // without pixels.
    if (w < 0 || h < 0 || w > fmt::kMaxSide || h > fmt::kMaxSide) {
        fail("image of %d x %d: sides must lie in 0 to %d", w, h, fmt::kMaxSide);
        return nullptr;
    }
    const uint64_t bytes = uint64_t(w) * uint64_t(h) * fmt::kPixelBytes;
    // Tested before the image is allocated, so a damaged header cannot claim memory for pixels the
    // file does not hold.
    if (bytes > bytesLeft()) {
        fail("image of %d x %d needs %llu bytes, %u are left", w, h, static_cast<unsigned long long>(bytes), bytesLeft());
        return nullptr;
    }
    image->imageFlags = flags;
    image->image = std::make_unique<enImage>(w, h);
    if (bytes && !m_file.read(image->image->pixels(), uint32_t(bytes))) {
        fail("cut short in the pixels of a %d x %d image", w, h);
        return nullptr;
    }
    // A pixel is one 32-bit value with alpha in the top byte. Bytes 10 20 30 FF (hex; B, G, R, A)
    // load as 0xFF302010 on a little-endian host; a big-endian host reads 0x102030FF and needs the
    // swap to get the same value.
    if constexpr (std::endian::native == std::endian::big) {
        uint32_t* p = image->image->pixels();
        for (uint64_t i = 0; i < bytes / 4; ++i) p[i] = __builtin_bswap32(p[i]);
    }
    return image;
}

std::unique_ptr<enTextureObject> enTextureStreamReader::readTextureStream(int32_t kind, bool wholeFile, const char* name) {
    const std::string textureName = name ? name : "";
    if (wholeFile) {
        std::unique_ptr<enTextureImage> image = readImageBlock(true);
        if (!image) return nullptr;
        image->name = textureName;
        auto texture = std::make_unique<enTexture>();
        texture->addImage(std::move(image));
        return texture;
    }
    if (kind == fmt::kTexture) {
        float u = 0.0f, v = 0.0f, divisor = fmt::kDefaultDivisor;
        int32_t count = 0;
        if (!readFloat(u) || !readFloat(v) || !readFloat(divisor) || !readInt(count)) {
            fail("cut short before its image count");
            return nullptr;
        }
        // Each block takes at least its 12-byte header, which bounds the count before the loop
        // starts: with 100 bytes left, 8 images (96 bytes) pass and 9 (108 bytes) are refused. A
        // count of 0 gives a texture without images.
        if (count < 0 || uint64_t(count) * fmt::kImageHeaderBytes > bytesLeft()) {
            fail("image count %d does not fit in the %u bytes left", count, bytesLeft());
            return nullptr;
        }
        auto texture = std::make_unique<enTexture>();
        texture->uSpeed = u;
        texture->vSpeed = v;
        texture->stepDivisor = divisor;
        for (int32_t i = 0; i < count; ++i) {
            std::unique_ptr<enTextureImage> image = readImageBlock(false);
            if (!image) return nullptr;
            image->name = textureName;
            texture->addImage(std::move(image));
        }
        return texture;
    }
    if (kind == fmt::kCubeTexture) {
        int32_t unused = 0;
        // The value is not used, but it must be read to bring the file to the first face.
        if (!readInt(unused)) {
            fail("cut short before its faces");
            return nullptr;
        }
        auto cube = std::make_unique<enCubeTexture>();
        for (size_t face = 0; face < fmt::kCubeFaces; ++face) {
            std::unique_ptr<enTextureImage> image = readImageBlock(false);
            if (!image) return nullptr;
            image->name = textureName;
            cube->setFace(face, std::move(image));
        }
        return cube;
    }
    if (kind == fmt::kAnimated) {
        int32_t frames = 0, offset = 0, length = 0;
        float divisor = fmt::kDefaultDivisor;
        if (!readInt(frames) || !readFloat(divisor) || !readInt(offset) || !readInt(length)) {
            fail("cut short in the animation header");
            return nullptr;
        }
        if (frames < 0 || frames > fmt::kMaxFrames) {
            fail("frame count %d lies outside 0 to %d", frames, fmt::kMaxFrames);
            return nullptr;
        }
        // Checked before the string is made, so its size cannot exceed what the file still holds.
        if (length < 0 || uint32_t(length) > bytesLeft()) {
            fail("base name of %d bytes does not fit in the %u bytes left", length, bytesLeft());
            return nullptr;
        }
        std::string base(size_t(length), '\0');
        if (length && !m_file.read(base.data(), uint32_t(length))) {
            fail("cut short in the base name");
            return nullptr;
        }
        // The seven bytes w, a, v, e, 0, x, x leave the base name wave.
        base.resize(std::char_traits<char>::length(base.c_str()));  // a stray zero ends the name
        return std::make_unique<enAnimatedTexture>(base.c_str(), frames, divisor, offset);
    }
    if (!m_reported) fail("kind %d is not 1, 2 or 3", kind);  // a bad header has said why already
    return nullptr;
}
