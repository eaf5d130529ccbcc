// The crowd sprites and tyre tracks on the recording back-end with its log off: 3,000 crowd sprites
// of two crowds over four textures added and drawn (goal: at most 0.3 ms), 64 track producers each
// given a point a tick on a landscape (goal: at most 0.5 ms a tick), and 64 full rings drawn on one
// receiver (goal: at most 0.5 ms).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enView.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "engine/render/enCrowdSpriteBatch.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/render/enTyreTracks.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/effectScene.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/renderBenchScene.h"

namespace {

// Times crowd sprites and tyre tracks on a recording device; each benchmark gives up with an error
// when the render system does not start. The crowd one passes runs of prepared sprite bytes to the
// shared batch, with FourFrames answering for the textures. The two track ones build a TrackScene
// and step its producers many times before timing, so the loops start from rings already in use.
// That scene sits in an inner block so its producers are gone before the entity manager is
// cleared.
gfxSystem* quietRecording() {
    auto* s = new gfxRecordingSystem({testAdapter()});
    s->log()->enabled = false;
    return s;
}

// Resets view 0, gives it a 640 by 480 viewport and hands it to the scene renderer, so the render
// system must have started first.
void placeCamera() {
    enView& v = enViewSet::instance().view(0);
    v.reset();
    v.setViewport(0, 0, 640, 480);
    v.storePrevious();
    enRenderSystem::instance().sceneRenderer->setCamera(&v);
}

/// Frames 0 to 3 each on their own texture.
class FourFrames : public enCrowd {
public:
    // The range test comes before the cast to size_t, so a negative frame gives an empty reference
    // and not a huge index.
    enResourceRef frameTexture(int32_t f) const override { return f >= 0 && f < 4 ? textures[size_t(f)] : enResourceRef(); }
    // Returns false and leaves out untouched for a frame outside 0 to 3. The second field
    // alternates: 0 for frames 0 and 2, 1 for frames 1 and 3.
    bool frameEntry(int32_t f, Frame& out) const override {
        if (f < 0 || f >= 4) return false;
        out = {f, uint8_t(f & 1), 0xFF808080u};
        return true;
    }
    enName crowdName() const override { return enName("Bench"); }
    std::array<enResourceRef, 4> textures = {enResourceRef::fromPath("bench\\c0"), enResourceRef::fromPath("bench\\c1"),
                                             enResourceRef::fromPath("bench\\c2"), enResourceRef::fromPath("bench\\c3")};
};

// Gives the same texture whatever name is asked for, so all 64 producers share it.
struct OneTexture : enTyreTrackSurfaces {
    void trackTexture(enName, enResourceRef& out) const override { out = texture; }
    enResourceRef texture = enResourceRef::fromPath("bench\\track");
};

/// A 60 by 60 landscape of cells of 1 receiving tracks, and 64 producers.
struct TrackScene {
    explicit TrackScene(sfTest::RenderBenchScene& scene) {
        // Must be added under the same path that OneTexture hands out.
        scene.resources->textures.add("bench\\track", 1, 1, {0xFF202020});
        auto* ground = new sfTest::EffectModel();
        // From -30, 60 cells of 1 reach 30 on both axes. That holds every circle in step: the
        // widest has radius 3 + 0.35 * 63 = 25.05 round (-3, -3), so it reaches no further than
        // -28.05.
        ground->grid = sfTest::flatGrid(-30, -30, 1.0f, 60, 0.0f, [](int, int) { return false; });
        scene.resources->addModel("bench\\ground", ground);
        receiver = sfTest::modelEgg("landscape", "bench\\ground", 0, 0, 0);
        receiver->part3d()->setTrackSettings(enTyreTracks::create())->receivesTracks = true;
        receiver->setDrawPriority(1);
        for (int i = 0; i < 64; ++i) {
            producers.emplace_back(enTyreTracks::create());
            producers.back()->producesTracks = true;
        }
    }
    /// Producer i on its own circle, at step k; the strength changes now and then so segments commit.
    void step(int k) {
        for (size_t i = 0; i < producers.size(); ++i) {
            // A step is 0.05 radians, so a lap takes about 126 steps; producer 0 moves about 0.15
            // a step and producer 63 about 1.25.
            const float a = 0.05f * float(k), r = 3.0f + 0.35f * float(i % 64);
            // The second argument is the unit tangent of the circle, the way the point is moving:
            // at a = 0 the point is (r - 3, 0, -3) and the tangent is +z.
            enTyreTrackPoint p = enTyreTrackPoint::across({r * std::cos(a) - 3.0f, 0.0f, r * std::sin(a) - 3.0f}, {-std::sin(a), 0, std::cos(a)}, 3.0f);
            producers[i]->addPoint(p, &surfaces);
        }
    }
    enEgg* receiver = nullptr;
    std::vector<std::unique_ptr<enTyreTracks>> producers;
    OneTexture surfaces;
};

}  // namespace

static void BM_ThreeThousandCrowdSpritesAddedAndDrawn(benchmark::State& state) {
    sfTest::RenderBenchScene scene(&quietRecording);
    if (!scene.started()) {
        state.SkipWithError("the render system did not start");
        return;
    }
    FourFrames crowd;
    for (int t = 0; t < 4; ++t) scene.resources->textures.add(crowd.textures[size_t(t)].getName(), 1, 1, {0xFF808080});
    // Two crowd lists of 1,500 sprites, sorted by frame as the impostor batches sort them, in runs of 25.
    std::vector<std::vector<uint8_t>> lists(2);
    for (auto& list : lists)
        for (int i = 0; i < 1500; ++i) {
            enCrowdSprite s;
            // Rows of 50 sprites, 0.5 apart in height: sprite 60 stands at x = 10, y = 0.5.
            s.x = float(i % 50), s.y = 0.5f * float(i / 50), s.z = -20.0f;
            s.left = -0.5f, s.right = 0.5f, s.bottom = 0.0f, s.top = 2.0f;
            // Sprites 0 to 374 get frame 0, 375 to 749 frame 1, and so on to frame 3. As 375 is a
            // multiple of the run length 25, no run mixes two frames.
            s.frame = i / 375;
            // The list holds the sprites as raw bytes, end to end, while addRun below is given its
            // start and count in sprites.
            const auto* b = reinterpret_cast<const uint8_t*>(&s);
            list.insert(list.end(), b, b + sizeof s);
        }
    enRenderSystem& rs = enRenderSystem::instance();
    placeCamera();
    for (auto _ : state) {
        rs.crowdSprites->beginFrame();
        // 60 runs from each list, 120 a frame, all added between beginFrame and draw.
        for (const auto& list : lists)
            for (int32_t first = 0; first < 1500; first += 25) rs.crowdSprites->addRun(&crowd, &list, first, 25, nullptr);
        rs.crowdSprites->draw();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 3000);
}
BENCHMARK(BM_ThreeThousandCrowdSpritesAddedAndDrawn)->Unit(benchmark::kMicrosecond);

static void BM_SixtyFourTrackProducersAddAPointATick(benchmark::State& state) {
    sfTest::RenderBenchScene scene(&quietRecording);
    if (!scene.started()) {
        state.SkipWithError("the render system did not start");
        return;
    }
    {
        TrackScene tracks(scene);
        int k = 0;
        for (int i = 0; i < 400; ++i) tracks.step(k++);  // full rings first
        // k carries on from 400, so the timed points continue the circles without a jump.
        for (auto _ : state) tracks.step(k++);
        state.SetItemsProcessed(int64_t(state.iterations()) * 64);
    }
    enEggManager::instance().clear();
}
BENCHMARK(BM_SixtyFourTrackProducersAddAPointATick)->Unit(benchmark::kMicrosecond);

static void BM_SixtyFourFullTrackRingsDrawnOnAReceiver(benchmark::State& state) {
    sfTest::RenderBenchScene scene(&quietRecording);
    if (!scene.started()) {
        state.SkipWithError("the render system did not start");
        return;
    }
    {
        TrackScene tracks(scene);
        for (int k = 0; k < 800; ++k) tracks.step(k);
        int64_t full = 0;
        // Counts the rings filled to capacity. The counter shows whether the draw really had 64
        // full rings; a lower figure means less work was timed.
        for (const auto& p : tracks.producers) full += p->mainRing()->used() == p->mainRing()->capacity();
        placeCamera();
        enTyreTrackManager& manager = enTyreTrackManager::instance();
        // No points are added here, so each pass draws the same rings.
        for (auto _ : state) manager.draw(tracks.receiver->part3d());
        state.counters["full rings"] = double(full);
        state.SetItemsProcessed(int64_t(state.iterations()) * 64);
    }
    enEggManager::instance().clear();
}
BENCHMARK(BM_SixtyFourFullTrackRingsDrawnOnAReceiver)->Unit(benchmark::kMicrosecond);

