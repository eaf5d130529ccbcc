// sfmodelgen: writes the generated models and the sample scene under a data folder (default "data").
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/modelgen/mdlGenContent.h"

// Builds all the generated files in memory, then writes them one by one below the folder named by
// the first argument. A file that cannot be opened ends the run with exit code 1, and those
// written before it stay.
int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : "data";
    const std::vector<mdlGenFile> files = mdlGenMakeContent();
    for (const mdlGenFile& f : files) {
        const std::filesystem::path path = root / f.path;
        std::error_code error;
        // The error code only keeps this from throwing; if the folder is missing, the open fails
        // and the stream test reports it.
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
        if (!out) {
            std::printf("sfmodelgen: could not write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("sfmodelgen: wrote %zu files under %s\n", files.size(), root.c_str());
    return 0;
}
