// The traffic manager's update: 100 traffic cars on a 3 km ring of three lanes, 6 of them active on borrowed
// kinematic vehicles, the others parked and creeping along; the centre line's traffic list is emptied after
// each update as the computer drivers do. Goal: at most 20 µs a tick.
#include <benchmark/benchmark.h>

#include "game/race/gaRaceCentreLineAI.h"
#include "game/world/traffic/gaTrafficManager.h"
#include "tests/support/trafficScenario.h"

namespace {

void BM_TrafficManagerTick100Cars(benchmark::State& state) {
    std::unique_ptr<sfTest::TrafficScenario> s = sfTest::makeRingTraffic(60);
    for (auto _ : state) {
        s->traffic->update(s->managerEgg);
        s->centre->clearTrafficList();
    }
    state.counters["active"] = double(s->traffic->activeCount());
    state.counters["cars"] = double(s->traffic->cars.size());
    s.reset();
    sfTest::resetTraffic();
}

// The whole world's tick of the same scene (manager, vehicles, centre line), for scale.
void BM_TrafficWorldTick100Cars(benchmark::State& state) {
    std::unique_ptr<sfTest::TrafficScenario> s = sfTest::makeRingTraffic(60);
    for (auto _ : state) {
        s->ticks(1);
        s->centre->clearTrafficList();
    }
    state.counters["active"] = double(s->traffic->activeCount());
    s.reset();
    sfTest::resetTraffic();
}

}  // namespace

BENCHMARK(BM_TrafficManagerTick100Cars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrafficWorldTick100Cars)->Unit(benchmark::kMicrosecond);
