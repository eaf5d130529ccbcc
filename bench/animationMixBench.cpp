// The pose of a 30-bone figure mixed from four channels: sampling, blending, the hierarchy walk
// and the palette (goal: at most 20 us a pose).
#include "engine/core/enPartObjects.h"
#include "engine/model/enAnimationMixer.h"
#include "tests/support/animationScenario.h"

#include <benchmark/benchmark.h>

static void BM_MixThirtyBonesFourChannels(benchmark::State& state) {
    std::unique_ptr<enModel> model = sfTest::branchingFigure(30);
    enAnimationSet set;
    sfTest::fillAnimations(set, 30, 40, 4);
    enAnimChannelSet channels;
    float time = 0.0f;
    for (auto _ : state) {
        sfTest::fourChannels(channels, time);
        time += 0.011f;
        enBoneMatrices* pose = mixAnimations(channels, set, *model);
        benchmark::DoNotOptimize(pose);
        delete pose;
    }
}
BENCHMARK(BM_MixThirtyBonesFourChannels);
