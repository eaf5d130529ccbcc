// The contact LCP solver alone for n = 4, 16 and 64: the impulse and penetration problems of n/4 landing boxes,
// and n contacts that all push on one another.
#include <benchmark/benchmark.h>

#include "engine/physics/enLcpSolver.h"
#include "tests/support/enBoxScene.h"
#include "tests/support/enLcpProblems.h"

namespace {

/// Times the solve of one problem, with the counts of capped and clamped contacts in the last answer.
/// denseSteps runs the plain dense steps (the same results), to show what the zero structure saves.
void timeSolve(benchmark::State& state, const enLcpMatrix& A, const std::vector<float>& b, bool denseSteps = false) {
    std::vector<float> f;
    enLcpSolver lcp;
    lcp.useZeroStructure(!denseSteps);
    if (denseSteps) state.SetLabel("dense steps");
    for (auto _ : state) {
        lcp.solve(A, b, f);
        benchmark::DoNotOptimize(f.data());
    }
    state.counters["capped"] = double(lcp.cappedIndices());
    state.counters["clamped"] = double(lcp.clampedList().size());
}

}  // namespace

// Each box touches only the ground, so the matrix is made of 4 x 4 blocks, as for cars apart on a track.
static void BM_LcpLandingBoxes(benchmark::State& state) {
    const int n = int(state.range(0));
    enBoxScene scene;
    scene.addLandingRow(n / 4);
    scene.prepareContacts();
    enLcpMatrix A;
    std::vector<float> b;
    scene.impulseProblem(A, b);
    timeSolve(state, A, b);
    state.counters["n"] = double(A.size());
}
BENCHMARK(BM_LcpLandingBoxes)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// Every contact coupled to every other: the worst case, a pile of bodies all touching.
static void BM_LcpCoupled(benchmark::State& state) {
    enLcpMatrix A;
    std::vector<float> b;
    makeCoupledLcp(size_t(state.range(0)), 7, A, b);
    timeSolve(state, A, b);
}
BENCHMARK(BM_LcpCoupled)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// The penetration stage's problem of n/4 landing boxes: each box's 4 contacts push one body along one normal.
static void BM_LcpPenetrationBoxes(benchmark::State& state) {
    const int n = int(state.range(0));
    enBoxScene scene;
    scene.addLandingRow(n / 4);
    scene.prepareContacts();
    enLcpMatrix A;
    std::vector<float> b;
    scene.penetrationProblem(A, b);
    timeSolve(state, A, b, state.range(1) != 0);
}
// A second argument of 1: the plain dense steps.
BENCHMARK(BM_LcpPenetrationBoxes)
    ->Args({4, 0})
    ->Args({16, 0})
    ->Args({64, 0})
    ->Args({64, 1})
    ->Unit(benchmark::kMicrosecond);
