// sfmoviegen: writes the game's generated movies under a data folder (default "data").
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/moviegen/mediaGenMovie.h"

// Makes the whole set of movies in memory first, and only then writes each one under the root
// folder, creating its parent folders on the way. The exit code is 1 as soon as the making or a
// write fails; files written before that stay on disk.
int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : "data";
    std::vector<mediaGenFile> files;
    if (!mediaGenMakeContent(files)) return 1;
    for (const mediaGenFile& f : files) {
        const std::filesystem::path path = root / f.path;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
        if (!out) {
            std::printf("sfmoviegen: could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("sfmoviegen: %s, %zu bytes\n", path.c_str(), f.bytes.size());
    }
    return 0;
}
