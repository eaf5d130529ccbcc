// The per-tick update of a crowd batch of 144 animated impostors (not drawn): each figure entity
// found by name, its target asked for, its channel advanced through its animation list and its
// events (goal: at most 50 us a tick).
#include <benchmark/benchmark.h>

#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "engine/render/enRenderTargetSet.h"
#include "tests/support/crowdScenario.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/modelScene.h"

namespace {
gfxSystem* recording() { return new gfxRecordingSystem({testAdapter()}); }
}  // namespace

static void BM_UpdateOf144AnimatedImpostors(benchmark::State& state) {
    sfTest::ModelScene scene(&recording);
    if (!scene.started()) {
        state.SkipWithError("the render system did not start");
        return;
    }
    {
        enCrowdImpostorBatch batch;
        sfTest::configureCrowd144(batch);
        batch.update();  // built, and the animation set loaded
        for (auto _ : state) {
            batch.update();
            scene.rs().renderTargets->clearRequests();  // as the frame's target drawing does
        }
        state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(batch.impostors.size()));
    }
    enEggManager::instance().clear();
}
BENCHMARK(BM_UpdateOf144AnimatedImpostors);
