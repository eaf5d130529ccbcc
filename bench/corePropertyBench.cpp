// A behaviour's property list of 100 values: written, then read back in order.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

namespace {
// Times writing 100 named values under an XML node and reading them back by the same names. Both
// benchmarks fill their node through writeAll, and the read loop repeats its choice of type by i %
// 4, so a change to one switch needs the same change in the other.
std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < 100; ++i) out.push_back("Property " + std::to_string(i));
    return out;
}
void writeAll(enXmlNode& root, const std::vector<std::string>& n) {
    enPropertyList list(&root);
    const float v[3] = {1.0f, 2.5f, -3.0f};
    for (int i = 0; i < 100; ++i) {
        // Four types in turn, 25 values of each: 1 writes the int 1, 3 the vector, 4 the float
        // 2.0.
        switch (i % 4) {
            case 0: list.writeFloat(n[i].c_str(), float(i) * 0.5f); break;
            case 1: list.writeInt(n[i].c_str(), i); break;
            case 2: list.writeBool(n[i].c_str(), i & 1); break;
            default: list.writeVec3(n[i].c_str(), v); break;
        }
    }
}
}  // namespace

static void BM_PropertyWrite100(benchmark::State& state) {
    auto n = names();
    for (auto _ : state) {
        // A new root each pass, so the writes never meet names left by the pass before.
        enXmlNode root(enName("Behaviour"));
        writeAll(root, n);
        benchmark::DoNotOptimize(root.firstChild());
    }
}
BENCHMARK(BM_PropertyWrite100);

static void BM_PropertyRead100(benchmark::State& state) {
    auto n = names();
    enXmlNode root(enName("Behaviour"));
    writeAll(root, n);
    for (auto _ : state) {
        enPropertyList list(&root);
        float f, v[3];
        int32_t i32;
        bool b;
        for (int i = 0; i < 100; ++i) {
            switch (i % 4) {
                case 0: list.readFloat(n[i].c_str(), f); break;
                case 1: list.readInt(n[i].c_str(), i32); break;
                case 2: list.readBool(n[i].c_str(), b); break;
                default: list.readVec3(n[i].c_str(), v); break;
            }
        }
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_PropertyRead100);
