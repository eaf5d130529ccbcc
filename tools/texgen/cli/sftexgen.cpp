// sftexgen: writes the game's painted textures under a data folder (default "data").
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/texgen/texGenContent.h"

// Builds every texture in memory, then writes each one below the root folder, creating parent
// folders as needed. The first failed write ends the run with exit code 1, leaving the files
// already written in place.
int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : "data";
    const std::vector<texGenFile> files = texGenMakeContent();
    for (const texGenFile& f : files) {
        const std::filesystem::path path = root / f.path;
        std::error_code error;
        // The error code only prevents an exception; a folder that could not be made shows up as a
        // failed stream below.
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
        if (!out) {
            std::printf("sftexgen: could not write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("sftexgen: wrote %zu files under %s\n", files.size(), root.c_str());
    return 0;
}
