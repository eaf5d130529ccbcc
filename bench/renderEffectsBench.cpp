// The effects' hot paths on the recording back-end with its log off: one view's particle draw of
// 3,072 particles in 8 records (goal: at most 0.3 ms of CPU), the blob and projected shadows of 16
// casters onto one landscape (goal: at most 1 ms per view), and one frame's off-screen passes with
// 2 render layers and 16 shadow casters (goal: at most 2 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enRandom.h"
#include "engine/core/enView.h"
#include "engine/render/enOffscreenPasses.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/render/enParticleRequest.h"
#include "engine/render/enParticleSystem.h"
#include "engine/render/enProjectedShadows.h"
#include "engine/render/enRenderLayerList.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enShadowRequestRegistry.h"
#include "engine/render/enTransformStack.h"
#include "platform/gfx/null/gfxNullDevice.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/effectScene.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/renderBenchScene.h"

namespace {

// Handed to RenderBenchScene as the function that makes its graphics system. The log is switched
// off before the scene receives the system, so neither the set-up nor the timed draws spend time
// or memory on recording.
gfxSystem* quietRecording() {
    auto* s = new gfxRecordingSystem({testAdapter()});
    s->log()->enabled = false;
    return s;
}

// Needs a started scene, since it goes through the scene renderer. The rows are the camera's
// right, up and backward axes and its position: the view looks along the negative of row 2, so (0,
// 1, 0) looks straight down from a height of 30, with -z at the top of the picture.
void placeCamera() {
    enView& v = enViewSet::instance().view(0);
    v.reset();
    v.setViewport(0, 0, 640, 480);
    // Above the track looking down.
    const float rows[4][3] = {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 30, 0}};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k) v.transform.m[r][k] = rows[r][k];
    // Comes after the transform is written, so that the previous pose is this one too and the
    // camera doesn't move between frames.
    v.storePrevious();
    enRenderSystem::instance().sceneRenderer->setCamera(&v);
}

/// A landscape of 60 by 60 cells of 1 (7,200 triangles, half of them flagged) with its receiving
/// request, and 16 box casters standing on it with blob and projected shadows.
struct ShadowScene {
    // Textures and models are registered before the eggs that refer to them by path. The scene
    // passed in must outlive this object, because grid points to a model handed over to its
    // resources.
    explicit ShadowScene(sfTest::RenderBenchScene& scene) {
        scene.resources->textures.add("bench\\ground", 1, 1, {0xFFB0B0B0});
        scene.resources->textures.add("misc/shadow/shadow", 1, 1, {0x80000000});
        auto* track = new sfTest::EffectModel();
        track->addMesh("shader/sign", sfTest::groundQuad(-30, -30, 30, 30, 0), "bench\\ground");
        sfTest::EffectMesh& shadowMesh = track->addMesh("shader/makeshadow", sfTest::groundQuad(-30, -30, 30, 30, 2), "bench\\ground");
        // The switch name and choice 2 here match the switch added to the model just below; change
        // them together.
        shadowMesh.switchName = enName("rootswitch");
        shadowMesh.switchChoice = 2;
        track->addSwitch("rootswitch", 2);
        // Cells whose indices add up to an even number are flagged, as on a chessboard: (0, 0) is,
        // (0, 1) is not. That makes 3,600 of the 7,200 triangles, spread evenly, so every caster
        // has flagged and unflagged ones near it.
        track->grid = sfTest::flatGrid(-30, -30, 1.0f, 60, 0.0f, [](int ix, int iz) { return (ix + iz) % 2 == 0; });
        track->fitBox();
        scene.resources->addModel("bench\\track", track);
        grid = track;
        landscape = sfTest::modelEgg("landscape", "bench\\track", 0, 0, 0);
        // The landscape casts nothing (0) and receives (1); the casters below have it the other
        // way round, with both shadow kinds and 0 for receiving.
        landscape->part3d()->setShadow(enShadowRequest::create(0, 1, landscape, 5.0f));
        auto* car = new sfTest::EffectModel();
        car->addMesh("shader/sign", sfTest::boxTriangles(1.0f, 0.5f, 2.0f), "bench\\ground");
        car->fitBox();
        scene.resources->addModel("bench\\car", car);
        for (int i = 0; i < 16; ++i) {
            const std::string name = "Car" + std::to_string(i);
            // Four rows of four, 12 apart, at -18, -6, 6 and 18 on both axes, so all stand well
            // inside the ground's edge at 30. Car5 has column 1 and row 1 and stands at (-6, -6).
            enEgg* e = sfTest::modelEgg(name.c_str(), "bench\\car", float(i % 4) * 12.0f - 18.0f, 1.0f, float(i / 4) * 12.0f - 18.0f);
            e->part3d()->setShadow(enShadowRequest::create(enShadowRequest::kBlob | enShadowRequest::kProjected, 0, e, 5.0f));
            casters.push_back(e);
        }
        // One update after the landscape and all casters exist, so the manager has run over them
        // before anything is drawn.
        enEggManager::instance().update();
    }
    sfTest::EffectModel* grid = nullptr;
    enEgg* landscape = nullptr;
    std::vector<enEgg*> casters;
};

// Times the draw alone: the particles are emitted once, given fixed values and never stepped, so
// each iteration draws the same set.
void BM_ParticleDrawOf3072In8Records(benchmark::State& state) {
    sfTest::RenderBenchScene scene(quietRecording);
    if (!scene.started()) {
        state.SkipWithError("no device");
        // SkipWithError only marks the run as failed; the return keeps the code below from using a
        // device that did not start.
        return;
    }
    scene.resources->textures.add("particles\\steam", 1, 1, {0xFFFFFFFF});
    enRandom::instance().seed();
    enParticleRecords& records = enParticleRecords::instance();
    // The records are a shared instance, so they are emptied here and again at the end to keep one
    // run's entries out of the next.
    records.reset();
    const char* kinds[4] = {"Blend", "Add", "Solid", "Color Absorb"};
    std::vector<int32_t> index;
    // Four visual types against six render modes give eight different pairs: record 2 is Solid
    // with mode 2, record 6 is Solid with mode 0.
    for (int r = 0; r < 8; ++r) {
        enParticleRecord rec;
        rec.name = enName(("bench/particle" + std::to_string(r)).c_str());
        rec.visualType = enName(kinds[r % 4]);
        rec.textureName = enResourceRef::fromPath("particles\\steam");
        rec.renderMode = r % 6;
        rec.spawnOffset = 0;
        rec.birthDecayP = 0;
        index.push_back(records.addOrReplace(rec));
    }
    enParticleRenderer& particles = *enRenderSystem::instance().particles;
    enParticleSystem& system = particles.system();
    // Neighbouring particles belong to different records, 384 to each. They fill a block of 64 by
    // 8 by 6: particle 1000 lies at x = 40 - 32 = 8, y = 15 % 8 = 7 and z = -20 - 1 = -21.
    for (int i = 0; i < enParticleRenderer::kCapacity; ++i) {
        enParticleRequest request;
        system.emit(request, index[size_t(i % 8)]);
        // Relies on emit having just added one particle at the end of the pool. Its fields are
        // then overwritten, so the drawn set does not depend on what emit chose.
        enParticle& p = system.pool()[system.count() - 1];
        // Both positions are equal, so any blend between them gives the same point.
        p.position = p.previousPosition = {float(i % 64) - 32.0f, float(i / 64 % 8), -20.0f - float(i / 512)};
        p.velocity = {1.0f, 2.0f, 0.0f};
        p.drawIntensity = 0.75f;
        p.drawSize = 2.0f;
        p.rotationAngle = 0.3f;
        p.recordIndex = index[size_t(i % 8)];
    }
    enView& v = enViewSet::instance().view(0);
    v.reset();
    v.setViewport(0, 0, 640, 480);
    enSceneRenderer& r = *enRenderSystem::instance().sceneRenderer;
    r.setCamera(&v);
    r.beginFrame(1.0f);
    enRenderSystem::instance().transformStack->select(0);
    // The cast is unchecked: it holds only while quietRecording's system makes devices derived
    // from gfxNullDevice.
    auto* device = static_cast<gfxNullDevice*>(enRenderSystem::instance().device());
    // Read after the set-up, so the difference taken below counts only the loop's draws.
    const uint32_t before = device->drawCalls();
    for (auto _ : state) particles.draw(0.5f);
    state.counters["draws"] = double(device->drawCalls() - before) / double(state.iterations());
    r.endFrame();
    state.counters["particles"] = double(system.count());
    state.SetItemsProcessed(int64_t(state.iterations()) * system.count());
    records.reset();
}
BENCHMARK(BM_ParticleDrawOf3072In8Records)->Unit(benchmark::kMillisecond);

void BM_ShadowsOf16CastersOntoALandscape(benchmark::State& state) {
    sfTest::RenderBenchScene scene(quietRecording);
    if (!scene.started()) {
        state.SkipWithError("no device");
        return;
    }
    // Declared after scene and so destroyed before it, while the resources it points into still
    // exist.
    ShadowScene shadows(scene);
    placeCamera();
    enSceneRenderer& r = *enRenderSystem::instance().sceneRenderer;
    r.beginFrame(1.0f);
    enProjectedShadows& projected = enShadowRequestRegistry::instance().renderer();
    auto* device = static_cast<gfxNullDevice*>(enRenderSystem::instance().device());
    const uint32_t before = device->drawCalls();
    // One landscape receives from all 16 casters, so at two draws a caster the counter should show
    // 32.
    for (auto _ : state) projected.drawForReceiver(shadows.grid, shadows.landscape, 0.5f);
    // Two draws a caster (its blob and its projected shadow), so no figure comes from nothing drawn.
    state.counters["draws"] = double(device->drawCalls() - before) / double(state.iterations());
    r.endFrame();
    state.SetItemsProcessed(int64_t(state.iterations()) * 16);
}
BENCHMARK(BM_ShadowsOf16CastersOntoALandscape)->Unit(benchmark::kMillisecond);

void BM_OffscreenPassesOf2LayersAnd16Casters(benchmark::State& state) {
    sfTest::RenderBenchScene scene(quietRecording);
    if (!scene.started()) {
        state.SkipWithError("no device");
        return;
    }
    ShadowScene shadows(scene);
    // The layer list is shared too, so it is cleared before the two layers go in and again after
    // the loop.
    enRenderLayerList& list = enRenderLayerList::instance();
    list.clear();
    for (int kind = 0; kind < 2; ++kind) {
        enRenderLayer l;
        // Layers name their entities, so these names must match the ones ShadowScene gives its
        // eggs. The source, Car0, is left out of the entities listed below.
        l.source = enName("Car0");
        l.targetName = enResourceRef::fromPath(kind == 0 ? "reflection0" : "reflectionwater");
        l.depthName = enResourceRef::fromPath(kind == 0 ? "reflection0DS" : "reflectionwaterDS");
        l.entities = {enName("landscape"), enName("Car1"), enName("Car2")};
        l.kind = kind;
        l.fieldOfView = 70.0f;
        l.size = 256;
        list.add(l);
    }
    placeCamera();
    enSceneRenderer& r = *enRenderSystem::instance().sceneRenderer;
    r.beginFrame(1.0f);
    enOffscreenPasses& passes = r.offscreenPasses();
    auto* device = static_cast<gfxNullDevice*>(enRenderSystem::instance().device());
    const uint32_t before = device->drawCalls();
    // One iteration stands for one frame's off-screen work, though beginFrame and endFrame are
    // called once around the whole loop and their cost is not in the figure.
    for (auto _ : state) {
        passes.renderLayers();
        passes.entityShadows();
        passes.landscapeShadow();
    }
    state.counters["draws"] = double(device->drawCalls() - before) / double(state.iterations());
    r.endFrame();
    list.clear();
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_OffscreenPassesOf2LayersAnd16Casters)->Unit(benchmark::kMillisecond);

}  // namespace
