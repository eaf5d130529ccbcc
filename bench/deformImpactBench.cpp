// One impact on a 5,041-vertex mesh (snap, strength, move and darkening per vertex) against a plain
// loop computing the same squared distances (goal: within 2x of it).
#include "engine/model/enMeshDeformer.h"
#include "engine/model/enModel.h"
#include "tests/support/deformScenario.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int32_t kSide = 71;  // 5,041 vertices
}

static void BM_OneImpactOnFiveThousandVertices(benchmark::State& state) {
    enModel model;
    model.geometryRecord = sfTest::gridGeometry(kSide, 0.05f, 0xFFC8C8C8);
    const std::unique_ptr<enModelGeometry> rest = sfTest::gridGeometry(kSide, 0.05f, 0xFFC8C8C8);
    enMeshDeformer deformer;
    enImpactRecord impact;
    impact.position[0] = 0.3f, impact.position[2] = -0.2f;
    impact.direction[1] = -1.0f;
    impact.speed = 20.0f;
    const std::vector<enImpactRecord> list = {impact};
    for (auto _ : state) {
        deformer.deform(rest.get(), &model, &list, nullptr);
        benchmark::DoNotOptimize(model.geometryRecord->positions.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_OneImpactOnFiveThousandVertices);

// The same squared distances: one pass to find the nearest vertex, one to measure every vertex
// against it, as the impact's snap and spread do.
static void BM_PlainSquaredDistances(benchmark::State& state) {
    const std::unique_ptr<enModelGeometry> g = sfTest::gridGeometry(kSide, 0.05f, 0xFFC8C8C8);
    const std::vector<float>& p = g->positions;
    const size_t n = p.size() / 3;
    const float at[3] = {0.3f, 0.0f, -0.2f};
    for (auto _ : state) {
        size_t best = 0;
        float bestD2 = 1e30f;
        for (size_t i = 0; i < n; ++i) {
            const float dx = p[3 * i] - at[0], dy = p[3 * i + 1] - at[1], dz = p[3 * i + 2] - at[2];
            const float d2 = dx * dx + dy * dy + dz * dz;
            if (d2 < bestD2) bestD2 = d2, best = i;
        }
        float sum = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            const float dx = p[3 * i] - p[3 * best], dy = p[3 * i + 1] - p[3 * best + 1], dz = p[3 * i + 2] - p[3 * best + 2];
            sum += dx * dx + dy * dy + dz * dz;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_PlainSquaredDistances);
