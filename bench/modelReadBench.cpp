// Reading the sample track's model file (3 MB: ground, road, plane tree, landscape grid) against one
// fread of the same file. Goal: the whole read within 3x of the fread. The two largest chunks are also
// read alone, from the generator's bytes, and the water pass run alone, to show where the time goes.
// glibc may give the freed model's heap back to the system after some iterations; every read then
// faults its 8 MB in again (about 2,000 faults, several milliseconds). For steady figures run with
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456:glibc.malloc.mmap_threshold=33554432.
#include <benchmark/benchmark.h>


#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/enByteCursor.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelFileReader.h"
#include "engine/physics/enBspFileTree.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "tests/support/quietStdout.h"
#include "tools/modelgen/mdlFileWriter.h"
#include "tools/modelgen/mdlGenContent.h"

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

// One chunk body of the sample track as the generator writes it.
const std::vector<uint8_t>& trackChunk(void (*write)(mdlBytes&, const enModelDescription&)) {
    static const enModelDescription track = mdlGenTrack();
    static std::vector<std::pair<void (*)(mdlBytes&, const enModelDescription&), std::vector<uint8_t>>> made;
    for (const auto& m : made)
        if (m.first == write) return m.second;
    mdlBytes out;
    write(out, track);
    made.emplace_back(write, std::move(out.bytes));
    return made.back().second;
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

static void BM_LoadTrackPlaneTreeChunk(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = trackChunk(mdlWritePlaneTree);
    const sfTest::QuietStdout quiet;
    for (auto _ : state) {
        enByteCursor in(bytes.data(), bytes.size(), "sampletrack.dx");
        std::unique_ptr<enBspFileTree> tree = enBspFileTree::load(in);
        if (!tree) {
            state.SkipWithError("the plane tree did not read");
            break;
        }
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_LoadTrackPlaneTreeChunk)->Unit(benchmark::kMicrosecond);

static void BM_LoadTrackLandscapeChunk(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = trackChunk(mdlWriteLandscape);
    const sfTest::QuietStdout quiet;
    for (auto _ : state) {
        enByteCursor in(bytes.data(), bytes.size(), "sampletrack.dx");
        std::unique_ptr<enLandTriangleGrid> grid = enLandTriangleGrid::load(in);
        if (!grid) {
            state.SkipWithError("the landscape did not read");
            break;
        }
        benchmark::DoNotOptimize(grid.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_LoadTrackLandscapeChunk)->Unit(benchmark::kMicrosecond);

static void BM_ColourTrackWater(benchmark::State& state) {
    // The water pass again over the read track: the landscape's edge normals are worked out by then.
    const sfTest::QuietStdout quiet;
    std::unique_ptr<enModel> m = enModelFileReader().read(trackPath().c_str());
    if (!m) {
        state.SkipWithError("the track did not read");
        return;
    }
    for (auto _ : state) enModelFileReader::colourWater(*m);
    benchmark::DoNotOptimize(m.get());
}
BENCHMARK(BM_ColourTrackWater)->Unit(benchmark::kMicrosecond);
