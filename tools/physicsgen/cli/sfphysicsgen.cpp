// sfphysicsgen: writes the physics sample scene and profile under a data folder (default "data").
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/physicsgen/gaPhysicsContent.h"

// Makes all the content in memory before touching the disk, so a failed generation leaves existing
// files as they were.
int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : "data";
    std::vector<gaContentFile> files;
    if (!gaPhysicsMakeContent(files)) {
        std::printf("sfphysicsgen: the content could not be made\n");
        return 1;
    }
    for (const gaContentFile& f : files) {
        const std::filesystem::path path = root / f.path;
        std::error_code error;
        // The error is not read: without its folder the stream below fails to open, and the check
        // after the write reports it.
        std::filesystem::create_directories(path.parent_path(), error);
        // Binary keeps line ends unconverted, so the bytes match on every platform.
        std::ofstream out(path, std::ios::binary);
        out.write(f.text.data(), std::streamsize(f.text.size()));
        if (!out) {
            std::printf("sfphysicsgen: could not write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("sfphysicsgen: wrote %zu files under %s\n", files.size(), root.c_str());
    return 0;
}
