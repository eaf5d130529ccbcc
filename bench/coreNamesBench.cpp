// Interning: a new name, and the lookup of one that exists.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/enName.h"

static void BM_InternNewName(benchmark::State& state) {
    // Texts made beforehand so the loop measures interning alone.
    static std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int i = 0; i < 5000; ++i) t.push_back("Bench/New/Name/" + std::to_string(i));
        return t;
    }();
    static size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(enNamePool::instance().intern(0, texts[next++ % texts.size()].c_str()));
    }
}
// 5,000 new names: the size of a loaded game's name table (6,600 ids are reserved).
BENCHMARK(BM_InternNewName)->Iterations(5000);

static void BM_LookUpExistingName(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i) {
        texts.push_back("Race/Car" + std::to_string(i % 16) + "/Key" + std::to_string(i));
        enName(texts.back().c_str());
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(enNamePool::instance().intern(0, texts[i].c_str()));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_LookUpExistingName);
