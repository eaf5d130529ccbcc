// Finding 10,000 data names (lower case, "\" separators) in a tree stored under mixed-case names,
// through the case-insensitive fallback, and the same names when they are stored exactly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/fs/fsFileSystem.h"
#include "tests/support/tempFolder.h"

namespace {

constexpr int kNames = 10000;

struct Tree {
    sfTest::TempFolder folder;
    std::vector<std::string> names;  // data names as the engine asks for them
    explicit Tree(bool mixedCase) {
        char path[256];
        for (int i = 0; i < kNames; ++i) {
            const int group = i % 50;
            std::snprintf(path, sizeof path, mixedCase ? "Data/PC/Graphics/Props%02d/Prop%05d.DDS" : "data/pc/graphics/props%02d/prop%05d.dds",
                          group, i);
            folder.write(path, "");
            std::snprintf(path, sizeof path, "\\data\\pc\\graphics\\props%02d\\prop%05d.dds", group, i);
            names.push_back(folder.path() + path);
        }
    }
};

void findAll(benchmark::State& state, const Tree& tree) {
    std::string found;
    for (auto _ : state) {
        int hits = 0;
        for (const std::string& name : tree.names) hits += fsFindPath(name.c_str(), found) ? 1 : 0;
        if (hits != kNames) state.SkipWithError("a name was not found");
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNames);
}

}  // namespace

static void BM_FindDataNamesCaseInsensitive(benchmark::State& state) {
    static const Tree tree(true);
    findAll(state, tree);
}
BENCHMARK(BM_FindDataNamesCaseInsensitive)->Unit(benchmark::kMillisecond);

static void BM_FindDataNamesExact(benchmark::State& state) {
    static const Tree tree(false);
    findAll(state, tree);
}
BENCHMARK(BM_FindDataNamesExact)->Unit(benchmark::kMillisecond);
