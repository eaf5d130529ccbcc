// One showroom tick: the car mover turning the car and setting its wheels and axles, the colour clone, the
// driver figure following and waving, and the fixed showroom camera placing view 0 and emitting its fog.
#include <benchmark/benchmark.h>

#include "tests/support/showroomScenario.h"

namespace {

void BM_ShowroomTick(benchmark::State& state) {
    sfTest::ShowroomScenario showroom;
    for (int i = 0; i < 4; ++i) showroom.tick();  // past the first tick's set-ups
    for (auto _ : state) {
        showroom.tick();
        benchmark::DoNotOptimize(showroom.car->part3d()->transform.m[0][0]);
    }
}
BENCHMARK(BM_ShowroomTick);

}  // namespace
