// The reader that turns an open texture file into a texture object: a whole image file becomes
// a texture of one whole-file image; a texture stream becomes a texture with its levels, a cube
// texture with its faces, or an animated texture. Every count and size is checked against the
// bytes left; a stream that is cut short or out of range fails with one line naming the file.
#pragma once
#include <cstdint>
#include <memory>

class enFile;
class enTextureObject;
struct enTextureImage;

class enTextureStreamReader {
public:
    /// `path` names the file in messages (not copied: it must outlive the reader).
    enTextureStreamReader(enFile& file, const char* path) : m_file(file), m_path(path ? path : "?") {}

    /// Magic, version and kind: the kind, or 0 when the magic or version differ or the header is short.
    int32_t readHeader();
    /// The object of the stream's body (or of the whole file), named `name`; null on failure.
    std::unique_ptr<enTextureObject> readTextureStream(int32_t kind, bool wholeFile, const char* name);
    /// The whole file as one image, or one image block; null on failure.
    std::unique_ptr<enTextureImage> readImageBlock(bool wholeFile);

private:
    bool readInt(int32_t& out);
    bool readFloat(float& out);
    uint32_t bytesLeft();
    bool fail(const char* what, ...) __attribute__((format(printf, 2, 3)));

    enFile& m_file;
    const char* m_path;
    bool m_reported = false;  // one line per file
};
