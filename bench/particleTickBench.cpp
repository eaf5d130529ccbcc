// One particle-system tick with the full pool of 3,072 live particles.
#include <benchmark/benchmark.h>

#include "engine/core/enRandom.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRequest.h"
#include "engine/render/enParticleSystem.h"

static void BM_ParticleTickFullPool(benchmark::State& state) {
    enRandom::instance().seed();
    enParticleRecords::instance().reset();
    enParticleRecord smoke;  // the record defaults: turbulence, noise, gravity and random decay all on
    smoke.name = enName("particle/bench_smoke");
    smoke.speedInitial = 2;
    smoke.birthDecayP = 0;  // the pool stays full: no particle dies during the run
    smoke.intensityEntropy = 0;
    smoke.sizeEntropy = 0;
    smoke.sizeOrder = 1.5f;
    const int32_t index = enParticleRecords::instance().addOrReplace(smoke);
    enParticleSystem system(3072);
    enParticleRequest request;
    request.countMin = request.countMax = 3072;
    request.deathRadius = 1e9f;
    system.emit(request, index);
    for (auto _ : state) {
        system.update();
        benchmark::DoNotOptimize(system.pool());
    }
    state.counters["live"] = double(system.count());
}
BENCHMARK(BM_ParticleTickFullPool)->Unit(benchmark::kMicrosecond);
