// sfanimgen: writes the generated animation sets, image banks, figure models, their textures, the
// hint list and the figures scene under a data folder (default "data").
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/animgen/anmGenContent.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : "data";
    const std::vector<anmGenFile> files = anmGenMakeContent();
    for (const anmGenFile& f : files) {
        const std::filesystem::path path = root / f.path;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
        if (!out) {
            std::printf("sfanimgen: could not write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("sfanimgen: wrote %zu files under %s\n", files.size(), root.c_str());
    return 0;
}
