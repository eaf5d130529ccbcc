// The developer UI: text appended to the output window (goal: at least 100 MB/s), and one overlay
// frame with the Game menu open and the output window shown, laid out and drawn on the recording
// back-end with its log off (goal: at most 1 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "app/wsDevOverlay.h"
#include "app/wsMainMenu.h"
#include "app/ui/wsMenuBuilder.h"
#include "app/ui/wsOutputWindow.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/renderBenchScene.h"

namespace {
gfxSystem* quietRecording() {
    auto* s = new gfxRecordingSystem({testAdapter()});
    s->log()->enabled = false;
    return s;
}
}  // namespace

static void BM_OutputWindowAppend(benchmark::State& state) {
    wsScriptedPlatform platform;
    wsPlatform::install(&platform);
    wsOutputWindow out;
    out.open(nullptr, 0, false);
    const std::string line = "enSceneManager: loaded scene demo with 42 entities in 3 ticks, no errors\n";
    size_t bytes = 0, sinceClear = 0;
    for (auto _ : state) {
        out.addText(line.c_str());
        bytes += line.size();
        sinceClear += line.size();
        if (sinceClear > (64u << 20)) {  // stay below the tab's cap, which would stop the appends
            state.PauseTiming();
            out.selectTab(0);
            out.clear();
            out.selectTab(4);
            out.clear();
            sinceClear = 0;
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(int64_t(bytes));
    out.close();
    wsPlatform::install(nullptr);
}
BENCHMARK(BM_OutputWindowAppend);

static void BM_OverlayFrameWithMenuOpen(benchmark::State& state) {
    wsScriptedPlatform platform;
    wsPlatform::install(&platform);
    {
        sfTest::RenderBenchScene scene(quietRecording);
        if (!scene.started()) {
            state.SkipWithError("no device");
            return;
        }
        wsWindow window;
        wsMainMenu().build(window);
        wsOutputWindow out;
        out.open(nullptr, 0, false);
        for (int i = 0; i < 200; ++i) out.addText(i % 7 ? "plain text of a long running session\n" : "an Error line\n");
        wsDevOverlay overlay;
        overlay.setMenu(window.menu());
        overlay.setOutput(&out);
        overlay.setMouse(15, 8, true);
        overlay.drawOverlay();
        overlay.setMouse(15, 8, false);
        overlay.drawOverlay();
        for (auto _ : state) overlay.drawOverlay();
        state.counters["triangles"] = double(overlay.lastTriangles());
        overlay.releaseDeviceObjects();
        out.close();
    }
    wsPlatform::install(nullptr);
}
BENCHMARK(BM_OverlayFrameWithMenuOpen)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
