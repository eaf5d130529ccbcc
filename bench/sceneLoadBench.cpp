// Loading a scene of 2,000 EGGs: text parsed, applied to the EGG and marker lists, every EGG hatched.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/aiTestCamera.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enSceneXml.h"
#include "engine/data/enXmlTextReader.h"
#include "tests/support/eggSceneText.h"

static void BM_SceneLoad2000Eggs(benchmark::State& state) {
    // Leaves just the two behaviours added below, whatever ran earlier in the process.
    enAIRegistry::instance().clear();
    enAIRegistry::instance().add(new aiTestCamera());
    enAIRegistry::instance().add(new AISimulateeTransform());
    const std::string text = sfTest::bigSceneXml(int(state.range(0)));
    int32_t hatched = 0;
    for (auto _ : state) {
        std::unique_ptr<enXmlNode> tree(enXmlTextReader().parse(text.data(), text.size()));
        enSceneXml::apply(tree.get());
        // Frees the tree inside the timed part and before hatching, so hatching works from the
        // registries' lists and not from the tree.
        tree.reset();
        enEggListRegistry::instance().hatchAll();
        hatched = enEggManager::instance().count();
        benchmark::DoNotOptimize(hatched);
        // The clean-up is not timed, but each iteration needs it: without it EGGs, descriptors and
        // markers would pile up, and the count would no longer be that of one load. The count is
        // therefore read before this point.
        state.PauseTiming();
        enEggManager::instance().clear();
        enEggListRegistry::instance().clear();
        enMarkerListRegistry::instance().clear();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(text.size());
    state.counters["eggs"] = double(hatched);  // a load that stopped early would look fast
}
BENCHMARK(BM_SceneLoad2000Eggs)->Arg(2000)->Unit(benchmark::kMillisecond);
