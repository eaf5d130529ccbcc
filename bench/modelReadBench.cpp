// Reading the sample track's model file (2 MB: ground, road, landscape grid) against one fread of the
// same file. Goal: the whole read within 3x of the fread.
#include <benchmark/benchmark.h>


#include <cstdio>
#include <string>
#include <vector>

#include "engine/model/enModel.h"
#include "engine/model/enModelFileReader.h"
#include "tests/support/quietStdout.h"

namespace {
const std::string& trackPath() {
    static const std::string path = std::string(SF_SOURCE_DIR) + "/data/all/graphics/course/sampletrack/sampletrack.dx";
    return path;
}

std::vector<char> readAll() {
    std::vector<char> bytes;
    if (FILE* f = std::fopen(trackPath().c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        bytes.resize(size_t(std::ftell(f)));
        std::fseek(f, 0, SEEK_SET);
        if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
        std::fclose(f);
    }
    return bytes;
}
}  // namespace

static void BM_FreadTrackFile(benchmark::State& state) {
    size_t total = 0;
    for (auto _ : state) total += readAll().size();
    benchmark::DoNotOptimize(total);
    state.SetBytesProcessed(int64_t(total));
}
BENCHMARK(BM_FreadTrackFile)->Unit(benchmark::kMicrosecond);

static void BM_ReadTrackModel(benchmark::State& state) {
    const sfTest::QuietStdout quiet;  // the reader's material lines go to /dev/null while measuring
    size_t total = 0;
    for (auto _ : state) {
        std::unique_ptr<enModel> m = enModelFileReader().read(trackPath().c_str());
        if (!m) {
            state.SkipWithError("the track did not read");
            break;
        }
        total += m->fileSize;
    }
    benchmark::DoNotOptimize(total);
    state.SetBytesProcessed(int64_t(total));
}
BENCHMARK(BM_ReadTrackModel)->Unit(benchmark::kMicrosecond);
