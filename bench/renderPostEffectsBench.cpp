// One frame of the post-effects chain at 640 by 480 with every option on (the small copies, glare,
// bloom, glow and present; goal: at most 0.3 ms of CPU): its start in the off-screen image and its
// passes, on OpenGL off screen (llvmpipe where there is no other driver) and on the recording
// back-end with its log off and its painting of targets off (the chain's own work alone).
#include <benchmark/benchmark.h>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/render/enPostEffects.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/gfx/null/gfxNullDevice.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/renderBenchScene.h"

#include <cstdio>
#include <string>

namespace {

gfxSystem* quietRecording() {
    auto* s = new gfxRecordingSystem({testAdapter()});
    s->log()->enabled = false;
    return s;
}

gfxSystem* openGl() { return new gfxGlSystem(); }

void runChain(benchmark::State& state, gfxSystemFactory factory) {
    sfTest::RenderBenchScene scene(factory);
    enRenderSystem& rs = enRenderSystem::instance();
    if (!scene.started()) {
        state.SkipWithError("no device");
        return;
    }
    scene.resources->textures.add("postfx\\hdrmask", 2, 1, {0xFFFFFFFF, 0x00000000});
    scene.resources->textures.add("postfx\\videomask", 1, 1, {0xFFFFFFFF});
    enDisplayModeList& modes = *rs.displayModes;
    modes.options().postFX = modes.options().reflections = modes.options().videoWall = true;
    modes.options().textureDepth = 32;
    std::FILE* saved = stdout;
    stdout = std::fopen("/dev/null", "w");
    const bool restarted = rs.setVideoMode();
    std::fclose(stdout);
    stdout = saved;
    enPostEffects* chain = rs.postEffects;
    if (!restarted || !chain || !chain->shaderPath()) {
        state.SkipWithError("the chain's shader path is not available");
        return;
    }
    gfxDevice* d = rs.device();
    if (factory == quietRecording) static_cast<gfxNullDevice*>(d)->setPainting(false);
    for (auto _ : state) {
        d->beginScene();
        chain->begin(true);
        chain->apply();
        d->endScene();
    }
}

void BM_PostEffectsChainOpenGl(benchmark::State& state) {
    std::string why;
    if (!gfxGlOffscreenAvailable(why)) {
        state.SkipWithError(("no off-screen OpenGL: " + why).c_str());
        return;
    }
    runChain(state, openGl);
}
BENCHMARK(BM_PostEffectsChainOpenGl)->Unit(benchmark::kMicrosecond);

void BM_PostEffectsChainRecording(benchmark::State& state) { runChain(state, quietRecording); }
BENCHMARK(BM_PostEffectsChainRecording)->Unit(benchmark::kMicrosecond);

}  // namespace

