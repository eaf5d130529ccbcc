// Broker reads and writes by key id.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/enBroker.h"

namespace {
// Times float reads, float writes and string reads on a broker local to each benchmark, cycling
// through 256 keys made up front so that building names stays out of the timed loops. The two read
// benchmarks give every key a value before timing starts; the write one begins with none set.
std::vector<enName> makeKeys(int n) {
    std::vector<enName> keys;
    for (int i = 0; i < n; ++i) keys.emplace_back(("Bench/Broker/Car" + std::to_string(i)).c_str());
    return keys;
}
}  // namespace

static void BM_BrokerReadFloat(benchmark::State& state) {
    enBroker broker;
    auto keys = makeKeys(256);
    for (size_t i = 0; i < keys.size(); ++i) broker.setFloat(keys[i], float(i));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(broker.getFloat(keys[i]));
        // The mask wraps 255 back to 0, which works only while the key count is a power of two.
        i = (i + 1) & 255;
    }
}
BENCHMARK(BM_BrokerReadFloat);

static void BM_BrokerWriteFloat(benchmark::State& state) {
    enBroker broker;
    auto keys = makeKeys(256);
    size_t i = 0;
    float v = 0;
    for (auto _ : state) {
        broker.setFloat(keys[i], v);
        v += 1.0f;
        i = (i + 1) & 255;
    }
}
BENCHMARK(BM_BrokerWriteFloat);

static void BM_BrokerReadString(benchmark::State& state) {
    enBroker broker;
    auto keys = makeKeys(256);
    for (auto& k : keys) broker.setString(k, "value");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(broker.getString(keys[i]));
        i = (i + 1) & 255;
    }
}
BENCHMARK(BM_BrokerReadString);
