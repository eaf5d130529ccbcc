// One car's whole tick on the test ground (controls, probes, surfaces, both sub-steps with every force
// evaluation, scrub and publication; without the tests' state hash), one force evaluation on its own and as a
// sub-step runs it, and parts of it alone: the tyre model on one car's four wheels, the drivetrain with its
// differential, a body's derived values; the tyre model also as a sub-step's evaluation runs it.
#include <benchmark/benchmark.h>

#include "gaPhysicsManager/gaDrivetrain.h"
#include "gaPhysicsManager/gaTyreForces.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"
#include "game/control/gaCarControls.h"
#include "tests/support/gaVehicleScenario.h"

// Sets the car on the straight and pulls away under full throttle until it rolls at 20 m/s.
static void rollTo20(gaVehicleScenario& scenario) {
    scenario.placeCar(gaScenarioPlaces::kStraightX, gaScenarioPlaces::kStraightStartZ);
    scenario.run(30);
    while (scenario.forwardSpeed() < 20.0f) {
        scenario.drive(1.0f, 0.0f, 0.05f);
        scenario.tick();
    }
}

// The car cruises the straight in a gentle weave, so every stage does real work: probes hit, tyres slip,
// the gearbox picks gears.
static void BM_VehicleTickOneCar(benchmark::State& state) {
    gaVehicleScenario scenario;
    scenario.placeCar(gaScenarioPlaces::kStraightX, gaScenarioPlaces::kStraightStartZ);
    scenario.run(30);
    scenario.setHashing(false);  // the tests' state hash is no part of the car's tick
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
    rollTo20(scenario);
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
    rollTo20(scenario);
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
    rollTo20(scenario);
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

// The normal tyre model as a sub-step's evaluation runs it: the contact stage's lanes to hand, the tyre values
// from the step's lanes, the speeds, slips and forces left in the lanes.
static void BM_TyreModelInStep(benchmark::State& state) {
    gaVehicleScenario scenario;
    rollTo20(scenario);
    gaVehicle& car = scenario.car();
    gaWheelStepLanes& step = car.stepLanes;
    gaVehicleWheel::gatherStepLanes(car.wheels, step);
    gaTyreForces::gatherStepLanes(car, step);
    step.evaluations = 1;
    step.held = true;
    gaVehicleDynamics::chassisForceCallback(&car, &car.body(), 0.0f, 1.0f / 60.0f);  // the lanes filled once
    for (auto _ : state) {
        gaTyreForces::normalTyreForces(car, 1.0f / 60.0f, &step.evaluation, &step);
        benchmark::DoNotOptimize(step.evaluation.lateralForce);
    }
    step.held = false;
}
BENCHMARK(BM_TyreModelInStep)->Unit(benchmark::kNanosecond);

// A car rolling at 20 m/s under full throttle, for the parts of one force evaluation alone.
static gaVehicleScenario& rollingCar() {
    static gaVehicleScenario* scenario = [] {
        auto* s = new gaVehicleScenario();
        rollTo20(*s);
        return s;
    }();
    return *scenario;
}

// The drivetrain's part of one force evaluation: engine, clutch, differential splits and brakes.
static void BM_DrivetrainEvaluateOneCar(benchmark::State& state) {
    gaVehicle& car = rollingCar().car();
    for (auto _ : state) {
        car.drivetrain->evaluate(1.0f);
        benchmark::DoNotOptimize(car.wheels[0]->driveTorque);
    }
}
BENCHMARK(BM_DrivetrainEvaluateOneCar)->Unit(benchmark::kNanosecond);

// The differential's locking torques of the four wheels, as one force evaluation takes them.
static void BM_DifferentialLocksOneCar(benchmark::State& state) {
    gaVehicle& car = rollingCar().car();
    float torques[4];
    for (auto _ : state) {
        car.drivetrain->differential->lockTorques(car.wheels, torques);
        benchmark::DoNotOptimize(torques);
    }
}
BENCHMARK(BM_DifferentialLocksOneCar)->Unit(benchmark::kNanosecond);

// The chassis body's derived values (velocity, rotation, world inertia, spin) from its state, as every stage
// of the step re-derives them.
static void BM_BodyUpdateDerived(benchmark::State& state) {
    enRigidBody& body = rollingCar().car().body();
    for (auto _ : state) {
        body.updateDerived();
        benchmark::DoNotOptimize(body.angularVelocity);
    }
}
BENCHMARK(BM_BodyUpdateDerived)->Unit(benchmark::kNanosecond);
