// Plane-tree queries on a synthetic ground of 4,800 triangles (the track's tree layout: vertical splits,
// one triangle column per convex leaf): isInside, the solid pieces of a 2 m segment through the ground,
// and four wheel rays through an indexed tree. Goal: each under 2 us (wheel rays under 1 us).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/enBlockPools.h"
#include "engine/core/enLineTest.h"
#include "engine/physics/enBspFileTree.h"
#include "engine/physics/enBspIndexTree.h"
#include "engine/physics/enSegmentQuery.h"
#include "tests/support/collisionFixtures.h"

namespace {
// Both trees are built from the one height field, so field.heightAt gives the surface that either
// tree should report, and queries can be placed a known distance above or below it.
struct Ground {
    sfTest::Heightfield field = sfTest::rollingGround(60, 40, 8.0f);
    std::unique_ptr<enBspFileTree> tree;
    std::unique_ptr<enBspIndexTree> index;
    std::vector<std::array<float, 2>> points;
    Ground() {
        tree = sfTest::loadTree(sfTest::groundTreeSpec(field));
        std::vector<enBspIndexNode> nodes;
        std::vector<float> planes;
        sfTest::groundIndexTree(field, nodes, planes);
        index = sfTest::loadIndexTree(nodes, planes);
        // The remainders keep x in 5 to 475 and z in 5 to 315, a margin inside the 480 by 320
        // ground that leaves room for the wheel offsets below. For i = 13, x is 485.03 - 470 + 5 =
        // 20.03 and z is 308.1 + 5 = 313.1.
        for (int i = 0; i < 256; ++i)
            points.push_back({std::fmod(float(i) * 37.31f, 470.0f) + 5.0f, std::fmod(float(i) * 23.7f, 310.0f) + 5.0f});
    }
};

// Built on the first call and then shared, so the trees are loaded once however often the
// benchmarks are run, and outside their timed loops.
Ground& ground() {
    static Ground g;
    return g;
}
}  // namespace

static void BM_TreeIsInside(benchmark::State& state) {
    Ground& g = ground();
    size_t i = 0, inside = 0;
    for (auto _ : state) {
        // The mask wraps i over the 256 points and works only while their number is that power of
        // two.
        const auto& p = g.points[i++ & 255];
        // The height lookup is inside the timed loop, so its cost is part of the figure.
        const float q[3] = {p[0], g.field.heightAt(p[0], p[1]) - 0.3f, p[1]};
        inside += g.tree->isInside(q);
    }
    state.counters["inside"] = double(inside) / double(state.iterations());
}
BENCHMARK(BM_TreeIsInside)->Unit(benchmark::kNanosecond);

static void BM_TreeClipSegmentThroughGround(benchmark::State& state) {
    Ground& g = ground();
    size_t i = 0, pieces = 0;
    std::vector<enLineTest*> out;
    for (auto _ : state) {
        const auto& p = g.points[i++ & 255];
        const float h = g.field.heightAt(p[0], p[1]);
        const float a[3] = {p[0], h + 1.0f, p[1]}, b[3] = {p[0] + 0.2f, h - 1.0f, p[1] + 0.1f};
        enLineTest line;
        line.set(a, b);
        out.clear();
        g.tree->clipSegment(line, out);
        pieces += out.size();
        // Both pools are emptied on each pass so that they don't grow with the iteration count.
        // The pieces are counted first, and out is cleared before the next query.
        enPointPool().releaseAll();
        enLineTestPool().releaseAll();
    }
    state.counters["pieces"] = double(pieces) / double(state.iterations());
}
BENCHMARK(BM_TreeClipSegmentThroughGround)->Unit(benchmark::kNanosecond);

// Uses the same points and segment as the clip benchmark above, so the two times can be compared.
static void BM_TreeAllHitsThroughGround(benchmark::State& state) {
    Ground& g = ground();
    size_t i = 0, hits = 0;
    std::vector<enSegmentQuery> out;
    for (auto _ : state) {
        const auto& p = g.points[i++ & 255];
        const float h = g.field.heightAt(p[0], p[1]);
        const float a[3] = {p[0], h + 1.0f, p[1]}, b[3] = {p[0] + 0.2f, h - 1.0f, p[1] + 0.1f};
        g.tree->allHits(nullptr, true, a, b, out);
        hits += out.size();
    }
    state.counters["records"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_TreeAllHitsThroughGround)->Unit(benchmark::kNanosecond);

static void BM_IndexTreeFourWheelRays(benchmark::State& state) {
    Ground& g = ground();
    size_t i = 0, hits = 0;
    std::vector<enSegmentQuery> wheels(4);
    const float offsets[4][2] = {{-1.03f, 1.385f}, {1.03f, 1.385f}, {-1.03f, -1.385f}, {1.03f, -1.385f}};
    for (auto _ : state) {
        const auto& p = g.points[i++ & 255];
        for (int w = 0; w < 4; ++w) {
            const float x = p[0] + offsets[w][0], z = p[1] + offsets[w][1];
            // Each wheel takes the height under itself, not under the car's centre, so on a slope
            // too its ray starts 0.8 above the surface and ends 0.2 below it.
            const float h = g.field.heightAt(x, z);
            const float a[3] = {x, h + 0.8f, z}, b[3] = {x, h - 0.2f, z};
            wheels[size_t(w)].set(a, b);
            // The four queries are reused, so the last pass's hit is cleared before w.hit is
            // summed again.
            wheels[size_t(w)].clearHit();
        }
        g.index->firstHits(wheels);
        for (const enSegmentQuery& w : wheels) hits += w.hit;
    }
    state.counters["hits"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_IndexTreeFourWheelRays)->Unit(benchmark::kNanosecond);
