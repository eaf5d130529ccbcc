// enImageBankFileReader: the header, the code map and the pictures with their parts, each count
// and length checked before use, and every code's picture checked against the pictures read.
#include "engine/model/enImageBankFileReader.h"

#include "engine/core/enByteCursor.h"
#include "engine/data/enFile.h"
#include "engine/model/enImageBank.h"
#include "engine/model/enImageBankFileFormat.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace fmt = enImageBankFileFormat;

namespace {

// Turns the bytes of an image bank into an enImageBank, taking them in file order: header, code
// map, then pictures with their parts. read loads the file and hands its bytes to readBytes, which
// pulls each value through one cursor and gives up at the first thing that does not fit, after a
// line with the path and offset is printed. The code map precedes the pictures in the file, so its
// pairs wait in a local list until the picture count is known. The bank under construction is held
// by a unique_ptr, so a refusal releases it and the caller gets a complete bank or null.
bool bad(const char* path, const enByteCursor& c, const char* what, ...) __attribute__((format(printf, 3, 4)));
bool bad(const char* path, const enByteCursor& c, const char* what, ...) {
    char text[256];
    va_list args;
    va_start(args, what);
    std::vsnprintf(text, sizeof text, what, args);
    va_end(args);
    std::printf("enImageBankFileReader: %s: %s (offset %zu)\n", path, text, c.offset());
    return false;
}

}  // namespace

std::unique_ptr<enImageBank> enImageBankFileReader::readBytes(const void* data, size_t size, const char* path) {
    if (!path) path = "";
    const std::string whole(path);
    // The folder keeps its trailing separator so that a name can be appended directly: "a/b.dxb"
    // gives "a/", and a path with no separator gives an empty folder.
    const size_t cut = whole.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : whole.substr(0, cut + 1);
    enByteCursor c(data, size, path);
    const int32_t magic = c.int32(), version = c.int32();
    // The comma runs bad for its printed line and drops its false, so the function returns null.
    if (c.failed()) return bad(path, c, "the file is shorter than its header"), nullptr;
    if (magic != fmt::kMagic || version != fmt::kVersion)
        return bad(path, c, "magic %d and version %d are not %d and %d", int(magic), int(version), int(fmt::kMagic), int(fmt::kVersion)), nullptr;

    auto bank = std::make_unique<enImageBank>();
    const int32_t pairs = c.count(fmt::kPairBytes);
    if (pairs < 0) return bad(path, c, "the code-map count does not fit the file"), nullptr;
    // The vector is sized only after the count has passed its test; a negative count cast to
    // size_t would ask for an enormous block.
    std::vector<std::pair<int32_t, int32_t>> map(static_cast<size_t>(pairs));
    for (std::pair<int32_t, int32_t>& p : map) {
        p.first = c.int32();
        p.second = c.int32();
    }
    const int32_t pictures = c.count(fmt::kMinPictureBytes);
    if (pictures < 0) return bad(path, c, "the picture count does not fit the file"), nullptr;
    bank->pictures.resize(size_t(pictures));
    for (int32_t i = 0; i < pictures; ++i) {
        const int32_t parts = c.count(fmt::kMinPartBytes);
        if (parts < 0) return bad(path, c, "picture %d: the part count does not fit the file", int(i)), nullptr;
        for (int32_t k = 0; k < parts; ++k) {
            enImagePart part;
            part.tu0 = c.float32(), part.tv0 = c.float32(), part.tu1 = c.float32(), part.tv1 = c.float32();
            part.x0 = c.int32(), part.y0 = c.int32(), part.x1 = c.int32(), part.y1 = c.int32();
            std::string name;
            // The failed test here also covers the eight numbers read above, so a part cut short
            // is not added to its picture.
            if (!c.countedString(name) || c.failed()) return bad(path, c, "picture %d part %d: the texture name runs past the end", int(i), int(k)), nullptr;
            // An empty name must skip this step, or the bare folder would become a texture
            // reference.
            if (!name.empty()) part.fileTexture = enResourceRef::fromPath((folder + name).c_str());
            bank->pictures[size_t(i)].addPart(part);
        }
    }
    for (size_t i = 0; i < map.size(); ++i) {
        // Only the low 16 bits of each number count: a stored 65537 is code 1, and a picture of -1
        // becomes 65535, which the next test compares with the pictures read.
        const uint16_t code = uint16_t(uint32_t(map[i].first) & 0xFFFF), picture = uint16_t(uint32_t(map[i].second) & 0xFFFF);
        if (picture >= bank->pictures.size())
            return bad(path, c, "code %d maps to picture %d of %d", int(code), int(picture), int(bank->pictures.size())), nullptr;
        bank->codes[code] = picture;  // a later pair of the same code replaces the earlier
    }
    return bank;
}

std::unique_ptr<enImageBank> enImageBankFileReader::read(const char* path) {
    // A null path or a file that does not open returns null without a message from here; contents
    // that cannot be read are reported below.
    if (!path) return nullptr;
    enFile file;
    if (!file.open(path, false, true)) return nullptr;
    uint32_t length = 0;
    std::unique_ptr<char[]> bytes = file.readWhole(length);
    file.close();
    if (!bytes) {
        std::printf("enImageBankFileReader: %s: the file cannot be read\n", path);
        return nullptr;
    }
    return readBytes(bytes.get(), length, path);
}
