// The game's painted textures: every file the generator writes under data/all/graphics/, by path
// and bytes, and the resource names the models use for them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct texGenFile {
    std::string path;  // below the data folder, "/" separated
    std::vector<uint8_t> bytes;
};

/// Every generated texture stream, in a fixed order, then one source picture in a "[gxi]" folder
/// and the ".gxi" beside each stream.
std::vector<texGenFile> texGenMakeContent();

/// The ".gxi" that stands beside a texture stream ("<name>.dxt" or "<name>.dds"): the same path
/// with ".gxi", holding one line naming the texture; false when `streamPath` is no stream.
bool texGenSourceMarker(const std::string& streamPath, std::string& markerPath, std::vector<uint8_t>& bytes);

/// Appends the ".gxi" of every stream among the files (any type with `path` and `bytes`).
template <class File>
void texGenAddSourceMarkers(std::vector<File>& files) {
    const size_t count = files.size();
    for (size_t i = 0; i < count; ++i) {
        File marker;
        if (texGenSourceMarker(files[i].path, marker.path, marker.bytes)) files.push_back(std::move(marker));
    }
}

/// An uncompressed 32-bit ".tga" of the pixels (0xAARRGGBB, top row first).
std::vector<uint8_t> texGenWriteTga(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);

/// The resource names (relative to graphics\) of the generated textures.
extern const char* const kTexGenTextureNames[];
extern const size_t kTexGenTextureCount;
