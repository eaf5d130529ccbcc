// Front-end hot paths: an 8-car race launch (the goal: 0.2 ms) from the front end's choices to a race
// description whose scene is found.
#include <benchmark/benchmark.h>

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "engine/data/enPathManager.h"
#include "game/frontend/gaRaceLaunch.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"

namespace {
void BM_RaceLaunch8Cars(benchmark::State& state) {
    enBroker& broker = enBroker::instance();
    broker.clear();
    enPathManager paths(SF_SOURCE_DIR);
    enPathManager::setInstance(&paths);
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    fe.setMode(13);  // the test mode races "Debug/NumCars" cars
    broker.setInt(enName("Debug/NumCars"), 8);
    broker.setInt(enName("Frontend/MaxCars_PC"), 8);
    race.setCarName(0, enString("Junior"));
    race.setRaceName(enString("samplerace"));
    bool launched = true;
    for (auto _ : state) launched = setupRaceFromFrontend() && launched;
    if (!launched || race.getNumCars() != 8) state.SkipWithError("the launch did not fill 8 cars");
    enPathManager::setInstance(nullptr);
    broker.clear();
}
}  // namespace

// Goal: an 8-car launch within 0.2 ms.
BENCHMARK(BM_RaceLaunch8Cars)->Unit(benchmark::kMicrosecond);
