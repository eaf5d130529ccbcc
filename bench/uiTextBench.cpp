// Text lookups in the built-in tables against a plain scan of the same rows: the last row of the
// language-7 table (read first) and a miss, which runs through both tables.
#include <benchmark/benchmark.h>

#include "engine/ui/gaLocal.h"
#include "engine/ui/gaLocalTables.h"

namespace {
// What any lookup must at least do: one pass over the rows, group first, then the id.
const char* plainScan(const gaLocalTextRow* rows, int group, int id) {
    for (; rows->group != gaLocalTables::kEnd; ++rows)
        if (rows->group == group && rows->id == id) return rows->text;
    return nullptr;
}

const char* plainLookup(int group, int id) {
    if (const char* t = plainScan(gaLocalTables::kAmericanTexts, group, id)) return t;
    return plainScan(gaLocalTables::kBaseTexts, group, id);
}

// The last row of the American table, and a group neither table has.
constexpr int kLateGroup = 764, kLateId = 7, kMissGroup = 999, kMissId = 0;

void lookUp(benchmark::State& state, int group, int id) {
    const gaLocal& local = gaLocal::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(group);
        benchmark::DoNotOptimize(id);
        benchmark::DoNotOptimize(local.text(group, id));
    }
}

void scan(benchmark::State& state, int group, int id) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(group);
        benchmark::DoNotOptimize(id);
        benchmark::DoNotOptimize(plainLookup(group, id));
    }
}
}  // namespace

static void BM_TextLateRow(benchmark::State& state) { lookUp(state, kLateGroup, kLateId); }
static void BM_PlainScanLateRow(benchmark::State& state) { scan(state, kLateGroup, kLateId); }
static void BM_TextMiss(benchmark::State& state) { lookUp(state, kMissGroup, kMissId); }
static void BM_PlainScanMiss(benchmark::State& state) { scan(state, kMissGroup, kMissId); }
// Goal: each lookup within 1.2x of its plain scan.
BENCHMARK(BM_TextLateRow);
BENCHMARK(BM_PlainScanLateRow);
BENCHMARK(BM_TextMiss);
BENCHMARK(BM_PlainScanMiss);
