// One car's whole tick on the test ground (controls, probes, surfaces, both sub-steps with every force
// evaluation, scrub and publication), one force evaluation on its own and as a sub-step runs it, and the tyre
// model alone on one car's four wheels.
#include <benchmark/benchmark.h>

#include "gaPhysicsManager/gaTyreForces.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"
#include "game/control/gaCarControls.h"
#include "tests/support/gaVehicleScenario.h"

// The car cruises the straight in a gentle weave, so every stage does real work: probes hit, tyres slip,
// the gearbox picks gears.
static void BM_VehicleTickOneCar(benchmark::State& state) {
    gaVehicleScenario scenario;
    scenario.placeCar(gaScenarioPlaces::kStraightX, gaScenarioPlaces::kStraightStartZ);
    scenario.run(30);
    int32_t tick = 0;
    for (auto _ : state) {
        const float steer = (tick / 60) % 2 ? 0.02f : -0.02f;
        scenario.drive(scenario.forwardSpeed() < 25.0f ? 1.0f : 0.2f, 0.0f, steer);
        scenario.tick();
        if (++tick == 1200) {  // back to the start before the straight ends
            state.PauseTiming();
            scenario.placeCar(gaScenarioPlaces::kStraightX, gaScenarioPlaces::kStraightStartZ);
            tick = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(scenario.car().body().position);
    }
    state.counters["speed"] = scenario.forwardSpeed();
}
BENCHMARK(BM_VehicleTickOneCar)->Unit(benchmark::kMicrosecond);

// The normal tyre model for the four wheels of a car rolling at 20 m/s, as one force evaluation runs it.
static void BM_TyreModelFourWheels(benchmark::State& state) {
    gaVehicleScenario scenario;
    scenario.placeCar(gaScenarioPlaces::kStraightX, gaScenarioPlaces::kStraightStartZ);
    scenario.run(30);
    while (scenario.forwardSpeed() < 20.0f) {
        scenario.drive(1.0f, 0.0f, 0.05f);
        scenario.tick();
    }
    gaVehicle& car = scenario.car();
    for (auto _ : state) {
        gaTyreForces::normalTyreForces(car, 1.0f / 60.0f);
        benchmark::DoNotOptimize(car.wheels[0]->lateralForce);
    }
}
BENCHMARK(BM_TyreModelFourWheels)->Unit(benchmark::kNanosecond);

// One force evaluation of the car's step (wheel stages, drivetrain, tyres, force sum): ten of them make a tick.
static void BM_ForceEvaluationOneCar(benchmark::State& state) {
    gaVehicleScenario scenario;
    scenario.placeCar(gaScenarioPlaces::kStraightX, gaScenarioPlaces::kStraightStartZ);
    scenario.run(30);
    while (scenario.forwardSpeed() < 20.0f) {
        scenario.drive(1.0f, 0.0f, 0.05f);
        scenario.tick();
    }
    gaVehicle& car = scenario.car();
    for (auto _ : state) {
        gaVehicleDynamics::chassisForceCallback(&car, &car.body(), 0.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(car.body().appliedForce);
    }
}
BENCHMARK(BM_ForceEvaluationOneCar)->Unit(benchmark::kNanosecond);

// One force evaluation as a sub-step runs it: with the lanes the step gathers once for all its evaluations.
static void BM_ForceEvaluationInStep(benchmark::State& state) {
    gaVehicleScenario scenario;
    scenario.placeCar(gaScenarioPlaces::kStraightX, gaScenarioPlaces::kStraightStartZ);
    scenario.run(30);
    while (scenario.forwardSpeed() < 20.0f) {
        scenario.drive(1.0f, 0.0f, 0.05f);
        scenario.tick();
    }
    gaVehicle& car = scenario.car();
    gaWheelStepLanes& step = car.stepLanes;
    gaVehicleWheel::gatherStepLanes(car.wheels, step);
    gaTyreForces::gatherStepLanes(car, step);
    step.evaluations = 1;  // the wheels hold their contacts already, as after a step's first evaluation
    step.held = true;
    for (auto _ : state) {
        gaVehicleDynamics::chassisForceCallback(&car, &car.body(), 0.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(car.body().appliedForce);
    }
    step.held = false;
}
BENCHMARK(BM_ForceEvaluationInStep)->Unit(benchmark::kNanosecond);
