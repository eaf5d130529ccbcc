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

/// Every generated texture stream, in a fixed order.
std::vector<texGenFile> texGenMakeContent();

/// The resource names (relative to graphics\) of the generated textures.
extern const char* const kTexGenTextureNames[];
extern const size_t kTexGenTextureCount;
