// The entity volume's point test, over points around a placed default-sized volume. Goal: under 20 ns.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/enEntityVolume.h"

static void BM_EntityVolumeContains(benchmark::State& state) {
    enEntityVolume v;
    v.centre[0] = 1.0f, v.centre[1] = 2.0f, v.centre[2] = 3.0f;
    v.axis[0] = 0.6f, v.axis[2] = 0.8f;
    v.update();  // places the end planes about the centre
    std::vector<float> points;
    for (int i = 0; i < 1024; ++i)
        for (int k = 0; k < 3; ++k) points.push_back(v.centre[k] + std::sin(float(i * 3 + k) * 1.7f) * 0.5f);
    size_t i = 0, inside = 0;
    for (auto _ : state) {
        inside += v.containsPoint(&points[(i & 1023) * 3]);
        ++i;
    }
    benchmark::DoNotOptimize(inside);
}
BENCHMARK(BM_EntityVolumeContains);

BENCHMARK_MAIN();
