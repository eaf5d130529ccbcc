// Front-end screens' hot paths: the results table rebuilt for 16 cars (goal 20 µs; it runs every third
// tick) and a tick of the trophy cabinet's turntable while the player steps through the trophies (10 µs).
#include <benchmark/benchmark.h>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenDynamicRaceResultsAI.h"
#include "game/frontend/gaFEScreenTrophyViewAI.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"

namespace {
/// Sixteen racers, every one finished but the last, in reverse car order.
void sixteenCarRace() {
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    race.setNumCars(16);
    race.setNumRacers(16);
    race.setNumPlayers(1);
    fe.setMode(1);
    fe.setRunning(true);
    fe.setPlayerName(0, enString("PLAYER"));
    for (int32_t c = 0; c < 16; ++c) {
        char t[32];
        std::snprintf(t, sizeof t, "C%d/Car%02d", int(c % 5 + 1), int(c));
        race.setCarName(c, enString(t));
        std::snprintf(t, sizeof t, "Driver %d", int(c));
        race.setDriverName(c, enString(t));
        race.setCarPosition(c, 16 - c);
        race.setCarFinished(c, c != 15);
        race.setCarTime(c, 90.0f + float(c) * 1.37f);
        race.setCarBestLap(c, 29.0f + float(c) * 0.41f);
    }
}

enEgg* host(const char* name) {
    auto* e = new enEgg();
    e->set2d(new en2d());
    e->set3d(new en3d());
    e->setName(enName(name));
    return e;
}

void BM_ResultsRebuildSixteenCars(benchmark::State& state) {
    enEggManager::instance().clear();
    enBroker::instance().clear();
    sixteenCarRace();
    auto* results = new gaFEScreenDynamicRaceResultsAI();
    host("Screen")->setBehaviour(0, results);
    for (auto _ : state) results->rebuild();
    enEggManager::instance().clear();
}
BENCHMARK(BM_ResultsRebuildSixteenCars);

void BM_TrophyCabinetTick(benchmark::State& state) {
    enEggManager::instance().clear();
    enBroker::instance().clear();
    enBroker::instance().setBool(enUIState::keyEnabled(), true);
    enBroker::instance().setInt(enName("Frontend/Trophy/TrophyWon"), 5);
    host("TrophyModel");
    enEgg* screen = host("Screen");
    auto* cabinet = new gaFEScreenTrophyViewAI();
    screen->setBehaviour(0, cabinet);
    enUIState& ui = enUIState::instance();
    int32_t tick = 0;
    for (auto _ : state) {
        // A step to the right every eighth tick, so the table is always easing and the texts change.
        ui.setControl(tick % 8 == 0 ? 3 : 0);
        cabinet->update(screen);
        ++tick;
    }
    enEggManager::instance().clear();
}
BENCHMARK(BM_TrophyCabinetTick);
}  // namespace

BENCHMARK_MAIN();
