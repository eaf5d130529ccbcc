// Interning: a new name, and the lookup of one that exists.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/enName.h"

static void BM_InternNewName(benchmark::State& state) {
    std::vector<std::string> texts;
    texts.reserve(2000000);
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (size_t(next) >= texts.size()) texts.push_back("Bench/New/Name/" + std::to_string(next));
        const char* text = texts[next++].c_str();
        state.ResumeTiming();
        benchmark::DoNotOptimize(enNamePool::instance().intern(0, text));
    }
}
BENCHMARK(BM_InternNewName)->Iterations(200000);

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
