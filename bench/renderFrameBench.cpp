// The renderer's frame work: 2,000 box entities through entity drawing, the render queue and the
// draw protocol (goal: at most 3 ms of CPU on the recording back-end, its log off; OpenGL off screen
// reported beside it), and 1,000 screen glyphs of one 2D part (goal: at most 0.5 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enView.h"
#include "engine/render/enSceneRenderer.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/gfx/null/gfxNullDevice.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/renderBenchScene.h"

namespace {

gfxRecordingSystem* g_recording = nullptr;
// Both back-end factories have this shape, so boxes can take either one. The log goes off before
// any device exists, so recording of calls never enters the measured time.
gfxSystem* quietRecording() {
    g_recording = new gfxRecordingSystem({testAdapter()});
    g_recording->log()->enabled = false;
    return g_recording;
}
gfxSystem* openGl() { return new gfxGlSystem(); }

/// The views' part of a frame: begin the view, draw the entities in order, end it (the queue's flush).
void drawView(const std::vector<enEgg*>& eggs) {
    // The renderer is reached through the render system's singleton without a null check, so a
    // RenderBenchScene must have started, and the camera and frame must be set, before this is
    // called.
    enSceneRenderer& r = *enRenderSystem::instance().sceneRenderer;
    r.beginView();
    for (enEgg* e : eggs) r.drawEntity(e, true);
    r.endView();
}

// Shared body of both box benchmarks. Scene, models, entities and camera are built once, outside
// the timed loop, and one beginFrame and endFrame pair surrounds all iterations. What is timed is
// therefore the view's work alone, repeated inside a single open frame.
void boxes(benchmark::State& state, gfxSystemFactory factory) {
    sfTest::RenderBenchScene scene(factory);
    if (!scene.started()) {
        // SkipWithError only marks the run as skipped and does not leave the function, so the
        // return is needed to keep the code below off a missing device.
        state.SkipWithError("no device on this back-end");
        return;
    }
    const uint32_t colours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    scene.resources->textures.add("bench\\crate", 2, 2, {0xFFFFFFFF, 0xFFC0C0C0, 0xFFC0C0C0, 0xFFFFFFFF});
    scene.resources->addModel("bench\\crate", new sfTest::BoxModel(0.5f, 0.5f, 0.5f, "shader/sign", "bench\\crate", colours));
    // Same box and texture as the crate, with only the shader path different.
    scene.resources->addModel("bench\\glass", new sfTest::BoxModel(0.5f, 0.5f, 0.5f, "shader/treealpha", "bench\\crate", colours));
    std::vector<enEgg*> eggs;
    for (int i = 0; i < 2000; ++i) {
        enEgg* e = new enEgg();
        // Every fourth box is glass (i = 3, 7, 11 and so on), giving 1,500 crates and 500 glass
        // boxes. They are interleaved, so the entities do not arrive already grouped by model.
        e->part3d()->setModel(enResourceRef::fromPath(i % 4 == 3 ? "bench\\glass" : "bench\\crate"));
        // A grid of 50 columns and 40 rows, two units apart: x runs from -50 to 48 and z from 5 to
        // 83. Box 127 is in column 27, row 2, so x = 4 and z = 9. The division by 50 must stay an
        // integer one, or the rows would slant.
        e->part3d()->transform.m[3][0] = float(i % 50) * 2.0f - 50.0f;
        e->part3d()->transform.m[3][2] = float(i / 50) * 2.0f + 5.0f;
        eggs.push_back(e);
    }
    enView& v = enViewSet::instance().view(0);
    v.reset();
    v.setViewport(0, 0, 640, 480);
    enSceneRenderer& r = *enRenderSystem::instance().sceneRenderer;
    r.setCamera(&v);
    r.beginFrame(1.0f);
    // An unchecked cast, used for both back-ends: the device of any factory passed here must
    // derive from gfxNullDevice, as that is where the draw counter is read.
    auto* device = static_cast<gfxNullDevice*>(enRenderSystem::instance().device());
    // Taken after the set-up so that draws made before the loop are not counted in the average per
    // iteration.
    const uint32_t before = device->drawCalls();
    for (auto _ : state) drawView(eggs);
    // What a frame drew, so a figure never comes from boxes that were skipped.
    state.counters["draws"] = double(device->drawCalls() - before) / double(state.iterations());
    r.endFrame();
    // The 2000 must match the entity loop above, or the boxes per second come out wrong.
    state.SetItemsProcessed(int64_t(state.iterations()) * 2000);
}

void BM_FrameOf2000Boxes_Recording(benchmark::State& state) { boxes(state, quietRecording); }
BENCHMARK(BM_FrameOf2000Boxes_Recording)->Unit(benchmark::kMillisecond);

void BM_FrameOf2000Boxes_OpenGlOffScreen(benchmark::State& state) {
    std::string why;
    // Asked before a scene is built, so a machine without off-screen OpenGL reports the reason in
    // why as a skipped run.
    if (!gfxGlOffscreenAvailable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    boxes(state, openGl);
}
BENCHMARK(BM_FrameOf2000Boxes_OpenGlOffScreen)->Unit(benchmark::kMillisecond);

void BM_1000ScreenGlyphs_Recording(benchmark::State& state) {
    sfTest::RenderBenchScene scene(quietRecording);
    if (!scene.started()) {
        state.SkipWithError("no device on this back-end");
        return;
    }
    scene.resources->textures.add("bench\\glyphs", 2, 1, {0xFFFFFFFF, 0xFF808080});
    scene.resources->addBank("bench\\font", new sfTest::TwoGlyphBank("bench\\glyphs"));
    enEgg* e = new enEgg();
    // The 2D part has to be attached before the next line dereferences it.
    e->set2d(new en2d());
    en2d& p = *e->part2d();
    p.drawMode = 1;
    p.flags2d = EN2D_VISIBLE | EN2D_DRAW_RECORDS;
    p.setModel(enResourceRef::fromPath("bench\\font"));
    p.setScale(0.1f, 0.1f, 1.0f);
    std::string text;
    // A and B alternate, so neighbouring characters never use the same glyph of the bank.
    for (int i = 0; i < 1000; ++i) text += (i & 1) ? 'B' : 'A';
    p.addText(text.c_str());
    enView& v = enViewSet::instance().view(0);
    v.setViewport(0, 0, 640, 480);
    enSceneRenderer& r = *enRenderSystem::instance().sceneRenderer;
    r.setCamera(&v);
    r.beginFrame(1.0f);
    auto* device = static_cast<gfxNullDevice*>(enRenderSystem::instance().device());
    const uint32_t before = device->drawCalls();
    // The braces build a one-element vector in every iteration, so its small allocation is part of
    // the measured time.
    for (auto _ : state) drawView({e});
    state.counters["draws"] = double(device->drawCalls() - before) / double(state.iterations());
    r.endFrame();
    // Counts glyphs, not entities: one iteration draws one entity with 1,000 characters.
    state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
}
BENCHMARK(BM_1000ScreenGlyphs_Recording)->Unit(benchmark::kMicrosecond);

}  // namespace
