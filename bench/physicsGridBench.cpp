// The landscape grid's three queries on a track-sized synthetic ground (1 x 0.6 km, 8 m triangles in
// 16 m cells), each against the loop over every triangle it replaces. Goal: at least 50x faster.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/physics/enLandTriangleGrid.h"
#include "tests/support/collisionFixtures.h"

namespace {
struct Track {
    // 125 by 75 squares of 8 m give 1000 by 600 m. The grid below is built from this member, so
    // ground must stay declared before it.
    sfTest::Heightfield ground = sfTest::rollingGround(125, 75, 8.0f);
    std::unique_ptr<enLandTriangleGrid> grid = sfTest::groundGrid(ground, 16.0f, {enName("road$surfacetype(tarmac)")});
    std::vector<std::array<float, 2>> points;
    Track() {
        // A fixed walk over the ground, so every run asks the same points.
        for (int i = 0; i < 1024; ++i)
            points.push_back({std::fmod(float(i) * 97.31f, 995.0f) + 2.0f, std::fmod(float(i) * 61.7f, 595.0f) + 2.0f});
    }
};

Track& track() {
    // Built on the first call and then shared by the benchmarks, which call this before their
    // timed loops, so building is not measured.
    static Track t;
    return t;
}

bool inXZ(const enLandTriangle& t, float x, float z) {
    const float* p = t.c0;
    const float* r = t.c2;
    // A downward normal means the corners run the other way round from above; swapping two of them
    // lets the same comparisons serve both cases.
    if (t.normal[1] < 0) std::swap(p, r);
    auto edge = [&](const float* a, const float* b) { return (b[0] - a[0]) * (a[2] - z) >= (b[2] - a[2]) * (a[0] - x); };
    return edge(p, t.c1) && edge(t.c1, r) && edge(r, p);
}
}  // namespace

static void BM_VerticalHitsGrid(benchmark::State& state) {
    Track& t = track();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The mask wraps the index and works because there are 1024 points, a power of two.
        const auto& p = t.points[i++ & 1023];
        hits += t.grid->verticalHits(p[0], p[1]).size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_VerticalHitsGrid)->Unit(benchmark::kNanosecond);

static void BM_VerticalHitsAllTriangles(benchmark::State& state) {
    Track& t = track();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& p = t.points[i++ & 1023];
        // A triangle with a normal y of 0 stands upright and has no single height at a point, so
        // it is not counted.
        for (const enLandTriangle& tri : t.grid->triangles())
            if (inXZ(tri, p[0], p[1]) && tri.normal[1] != 0.0f) ++hits;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_VerticalHitsAllTriangles)->Unit(benchmark::kNanosecond);

static void BM_TrianglesNearGrid(benchmark::State& state) {
    Track& t = track();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const auto& p = t.points[i++ & 1023];
        found += t.grid->trianglesNear(p[0], p[1], 2.0f).size();
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_TrianglesNearGrid)->Unit(benchmark::kNanosecond);

static void BM_TrianglesNearAllTriangles(benchmark::State& state) {
    Track& t = track();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const auto& p = t.points[i++ & 1023];
        // The cheapest whole-mesh form: containment or a corner within r.
        for (const enLandTriangle& tri : t.grid->triangles()) {
            bool near = inXZ(tri, p[0], p[1]);
            for (int k = 0; k < 3 && !near; ++k) {
                const float dx = tri.corner(k)[0] - p[0], dz = tri.corner(k)[2] - p[1];
                // Squared distance against 2 m squared avoids a square root. An edge passing
                // within 2 m while its corners are farther away is not counted, so this total may
                // differ from the grid's.
                near = dx * dx + dz * dz <= 4.0f;
            }
            found += near;
        }
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_TrianglesNearAllTriangles)->Unit(benchmark::kNanosecond);

static void BM_RayHitsGrid(benchmark::State& state) {
    Track& t = track();
    size_t i = 0, hits = 0;
    const float down[3] = {0, -1, 0};
    for (auto _ : state) {
        const auto& p = t.points[i++ & 1023];
        const float origin[3] = {p[0], 100.0f, p[1]};
        // The ray is vertical and covers one x and one z, so each is passed twice.
        hits += t.grid->rayHits(p[0], p[0], p[1], p[1], origin, down).size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RayHitsGrid)->Unit(benchmark::kNanosecond);

static void BM_RayHitsAllTriangles(benchmark::State& state) {
    Track& t = track();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& p = t.points[i++ & 1023];
        const float origin[3] = {p[0], 100.0f, p[1]};
        for (const enLandTriangle& tri : t.grid->triangles()) {
            // The dot product of the normal with the direction (0, -1, 0). Zero means the ray runs
            // parallel to the plane, and skipping it avoids a division by zero.
            const float denominator = -tri.normal[1];
            if (denominator == 0.0f) continue;
            // Distance down the ray to the triangle's plane. For flat ground at height 3, with
            // normal (0, 1, 0) and d = -3, it is -(100 - 3) / -1 = 97, so q lies at height 3.
            const float tv = -(tri.normal[0] * origin[0] + tri.normal[1] * origin[1] + tri.normal[2] * origin[2] + tri.d) / denominator;
            const float q[3] = {origin[0], origin[1] - tv, origin[2]};
            hits += tri.containsPoint(q);
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RayHitsAllTriangles)->Unit(benchmark::kNanosecond);
