// Collision queries and one view's traversal on the sample track read from data/: isInside of the
// ground's plane tree under the road and verges, the solid pieces of a 2 m segment through the
// ground, four wheel segments through the kerb's indexed tree, the car's hulls moved and asked for a
// point, and the track's scene graph walked into the render queue for the start camera. Goals: the
// tree queries and the hull update each under 2 us; the traversal under 50 us.
#include <benchmark/benchmark.h>


#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enBlockPools.h"
#include "engine/core/enLineTest.h"
#include "engine/physics/enBspFileTree.h"
#include "engine/physics/enBspIndexTree.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "engine/physics/enSegmentQuery.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enModelFileReader.h"
#include "engine/render/enRenderQueue.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/collisionFixtures.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/modelScene.h"
#include "tests/support/quietStdout.h"

namespace {
std::string graphics(const char* file) { return std::string(SF_SOURCE_DIR) + "/data/all/graphics/" + file; }

std::unique_ptr<enModel> readQuietly(const std::string& path) { return sfTest::readModelQuietly(path); }

struct Track {
    std::unique_ptr<enModel> track = readQuietly(graphics("course/sampletrack/sampletrack.dx"));
    std::unique_ptr<enModel> kerb = readQuietly(graphics("course/sampletrack/kerb.dx"));
    std::unique_ptr<enModel> car = readQuietly(graphics("vehicles/samplecar/car.dx"));
    // Points along the start straight and its verges, each with the ground's height under it.
    std::vector<std::array<float, 3>> points;
    bool ok = false;
    Track() {
        if (!track || !track->collision || !track->collision->nodeTree || !track->landscape) return;
        if (!kerb || !kerb->collision || !kerb->collision->indexTree) return;
        if (!car || !car->collision || !car->collision->entityCollision) return;
        for (int i = 0; i < 256; ++i) {
            const float x = -380.0f + std::fmod(float(i) * 37.31f, 760.0f), z = -240.0f + std::fmod(float(i) * 23.7f, 40.0f);
            const auto hits = track->landscape->verticalHits(x, z);
            if (hits.empty()) continue;
            points.push_back({x, hits[0].point[1], z});
        }
        ok = !points.empty();
    }
    enBspFileTree& ground() { return *track->collision->nodeTree; }
};

Track& track() {
    static Track t;
    return t;
}

gfxRecordingSystem* g_system = nullptr;
gfxSystem* recording() {
    g_system = new gfxRecordingSystem({testAdapter()});
    return g_system;
}
}  // namespace

static void BM_TrackIsInside(benchmark::State& state) {
    Track& t = track();
    if (!t.ok) return state.SkipWithError("the sample track did not read");
    size_t i = 0, inside = 0;
    for (auto _ : state) {
        const auto& p = t.points[i++ % t.points.size()];
        const float q[3] = {p[0], p[1] - 0.3f, p[2]};
        inside += t.ground().isInside(q);
    }
    state.counters["inside"] = double(inside) / double(state.iterations());
}
BENCHMARK(BM_TrackIsInside)->Unit(benchmark::kNanosecond);

static void BM_TrackClipSegmentThroughGround(benchmark::State& state) {
    Track& t = track();
    if (!t.ok) return state.SkipWithError("the sample track did not read");
    size_t i = 0, pieces = 0;
    std::vector<enLineTest*> out;
    for (auto _ : state) {
        const auto& p = t.points[i++ % t.points.size()];
        const float a[3] = {p[0], p[1] + 1.0f, p[2]}, b[3] = {p[0] + 0.2f, p[1] - 1.0f, p[2] + 0.1f};
        enLineTest line;
        line.set(a, b);
        out.clear();
        t.ground().clipSegment(line, out);
        pieces += out.size();
        enPointPool().releaseAll();
        enLineTestPool().releaseAll();
    }
    state.counters["pieces"] = double(pieces) / double(state.iterations());
}
BENCHMARK(BM_TrackClipSegmentThroughGround)->Unit(benchmark::kNanosecond);

static void BM_KerbFourWheelSegments(benchmark::State& state) {
    Track& t = track();
    if (!t.ok) return state.SkipWithError("the sample track did not read");
    enBspIndexTree& kerb = *t.kerb->collision->indexTree;
    std::vector<enSegmentQuery> wheels(4);
    size_t i = 0, hits = 0;
    // Four segments 1 m long from above the kerb's 12 m length down through it, a wheel base apart.
    const float offsets[4][2] = {{-0.3f, 1.385f}, {0.3f, 1.385f}, {-0.3f, -1.385f}, {0.3f, -1.385f}};
    for (auto _ : state) {
        const float along = std::fmod(float(i++) * 0.37f, 8.0f) - 4.0f;
        for (int w = 0; w < 4; ++w) {
            const float a[3] = {offsets[w][0], 0.8f, along + offsets[w][1]}, b[3] = {offsets[w][0], -0.2f, along + offsets[w][1]};
            wheels[size_t(w)].set(a, b);
            wheels[size_t(w)].clearHit();
        }
        kerb.firstHits(wheels);
        for (const enSegmentQuery& w : wheels) hits += w.hit;
    }
    state.counters["hits"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_KerbFourWheelSegments)->Unit(benchmark::kNanosecond);

static void BM_CarHullsUpdateWorldAndContainsPoint(benchmark::State& state) {
    Track& t = track();
    if (!t.ok) return state.SkipWithError("the sample track did not read");
    std::unique_ptr<enEntityCollision> car = t.car->collision->entityCollision->copy();
    auto body = sfTest::placedBody({-300.0f, 0.95f, -217.0f});
    car->setOwner(body.get());
    const float p[3] = {-299.5f, 1.2f, -216.5f};
    size_t inside = 0;
    for (auto _ : state) {
        car->setChanged();
        car->first()->updateWorld();
        inside += car->containsPoint(p);
    }
    state.counters["inside"] = double(inside) / double(state.iterations());
}
BENCHMARK(BM_CarHullsUpdateWorldAndContainsPoint)->Unit(benchmark::kNanosecond);

static void BM_TrackTraversalForOneView(benchmark::State& state) {
    sfTest::ModelScene scene(&recording);
    if (!scene.started()) return state.SkipWithError("the recording device did not start");
    g_system->log()->enabled = false;
    // The real reader, as the game runs.
    enModelCache::setReader([](const char* path) { return readQuietly(path); });
    enEgg* land = scene.egg("Course\\sampletrack\\sampletrack");
    // The scene's start camera: behind car 0, looking down the straight (+x).
    enMatrix44 place = enMatrix44::identity();
    place.m[0][0] = 0.0f, place.m[0][2] = 1.0f;
    place.m[2][0] = -1.0f, place.m[2][2] = 0.0f;
    place.m[3][0] = -314.0f, place.m[3][1] = 3.95f, place.m[3][2] = -217.0f;
    enView& v = scene.camera(place);
    enSceneRenderer& r = *scene.rs().sceneRenderer;
    enRenderQueue& q = *scene.rs().renderQueue;
    r.setCamera(&v);
    r.drawPart3D(land);  // the first draw reads, finishes and binds the track
    q.flush();
    size_t items = 0;
    for (auto _ : state) {
        r.drawPart3D(land);
        items = 0;
        for (int b = 0; b < enRenderQueue::kBuckets; ++b) items += q.count(enRenderQueue::Bucket(b));
        q.clear();
    }
    state.counters["items"] = double(items);
}
BENCHMARK(BM_TrackTraversalForOneView)->Unit(benchmark::kMicrosecond);
