// 500 car bodies drawn into the render queue on the recording device: per entity the model
// instance is prepared, the body culled by its sphere and its meshes queued, one item per pass.
// Goal: under 1 ms for the 500. The flush that draws them is measured beside it.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/enRenderQueue.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/modelScene.h"

namespace {

gfxRecordingSystem* g_system = nullptr;
gfxSystem* recording() {
    g_system = new gfxRecordingSystem({testAdapter()});
    return g_system;
}

/// A 4.5 by 1.5 by 2 m body in paint with a translucent glasshouse and two lamps.
enModelDescription carBody() {
    enModelDescription d;
    d.hasGeometry = true;
    const float body[3] = {0, 0.75f, 0}, bodyHalf[3] = {2.25f, 0.5f, 1.0f};
    const float glass[3] = {-0.2f, 1.45f, 0}, glassHalf[3] = {1.1f, 0.3f, 0.9f};
    const float lampA[3] = {2.2f, 0.8f, 0.7f}, lampB[3] = {2.2f, 0.8f, -0.7f}, lampHalf[3] = {0.05f, 0.1f, 0.15f};
    int32_t first = sfTest::appendBox(d, body, bodyHalf, 0xFFFFFFFF);
    d.root.children.push_back(sfTest::meshRecord(first, 24, 0, 36, "default", {"paint"}));
    first = sfTest::appendBox(d, glass, glassHalf, 0xFFFFFFFF);
    d.root.children.push_back(sfTest::meshRecord(first, 24, 36, 36, "treealpha", {"window"}));
    for (const float* lamp : {lampA, lampB}) {
        first = sfTest::appendBox(d, lamp, lampHalf, 0xFFFFFFFF);
        d.root.children.push_back(sfTest::meshRecord(first, 24, int32_t(d.indices.size()) - 36, 36, "carflat", {"paint"}));
    }
    d.hasBounds = true;
    d.bounds.centre[1] = 0.75f;
    d.bounds.radius = 2.6f;
    return d;
}

struct Cars {
    sfTest::ModelScene scene{&recording};
    std::vector<enEgg*> eggs;
    Cars() {
        g_system->log()->enabled = false;
        scene.addModel("vehicles\\samplecar\\car", carBody(), "vehicles\\samplecar\\");
        // The cars in a 25 by 20 grid, every one in view of a camera 200 m above looking down.
        enMatrix44 view = enMatrix44::identity();
        view.m[1][1] = 0.0f, view.m[1][2] = -1.0f;
        view.m[2][1] = 1.0f, view.m[2][2] = 0.0f;
        view.m[3][1] = 200.0f;
        view.m[3][2] = -76.0f;
        scene.camera(view);
        for (int i = 0; i < 500; ++i) {
            enMatrix44 place = enMatrix44::identity();
            place.m[3][0] = float(i % 25 - 12) * 6.0f;
            place.m[3][2] = -float(i / 25) * 8.0f;
            eggs.push_back(scene.egg("vehicles\\samplecar\\car", place));
        }
        enView& v = enViewSet::instance().view(0);
        scene.rs().sceneRenderer->setCamera(&v);
    }
};

}  // namespace

static void BM_FiveHundredBodiesIntoTheQueue(benchmark::State& state) {
    Cars c;
    enSceneRenderer& r = *c.scene.rs().sceneRenderer;
    enRenderQueue& q = *c.scene.rs().renderQueue;
    size_t items = 0;
    for (auto _ : state) {
        for (enEgg* e : c.eggs) r.drawPart3D(e);
        items = 0;
        for (int b = 0; b < enRenderQueue::kBuckets; ++b) items += q.count(enRenderQueue::Bucket(b));
        q.clear();
    }
    state.counters["items"] = double(items);
}
BENCHMARK(BM_FiveHundredBodiesIntoTheQueue)->Unit(benchmark::kMicrosecond);

static void BM_FiveHundredBodiesQueuedAndDrawn(benchmark::State& state) {
    Cars c;
    enSceneRenderer& r = *c.scene.rs().sceneRenderer;
    enRenderQueue& q = *c.scene.rs().renderQueue;
    for (auto _ : state) {
        for (enEgg* e : c.eggs) r.drawPart3D(e);
        q.flush();
    }
}
BENCHMARK(BM_FiveHundredBodiesQueuedAndDrawn)->Unit(benchmark::kMicrosecond);
