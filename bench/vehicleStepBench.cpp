// One car's whole tick on the test ground (controls, probes, surfaces, both sub-steps with every force
// evaluation, scrub and publication; without the tests' state hash), one force evaluation on its own and as a
// sub-step runs it, and parts of it alone: the wheels' stages (one by one and in a sub-step's one pass) and the
// step's lanes, the tyre model on one car's four wheels (also as a sub-step's evaluation runs it), the
// drivetrain with its differential (on its own and with a step's held values), a body's derived values, the
// integrator's own passes over a car's set of parts, and the frame's preparation (whole, and its wheel stages)
// and publication around the sub-steps.
#include <benchmark/benchmark.h>

#include "engine/core/enEggManager.h"
#include "engine/physics/enRigidBody.h"
#include "engine/physics/enRigidBodySystem.h"
#include "engine/physics/enSegmentQuery.h"
#include "engine/physics/enSpinBody.h"

#include "gaPhysicsManager/gaDrivetrain.h"
#include "gaPhysicsManager/gaTyreForces.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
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

// Holds the car's step lanes as a sub-step's evaluations after its first find them: gathered once, the wheels
// holding their contacts already. The caller lets go (held false) when done.
static gaWheelStepLanes& holdStepLanes(gaVehicle& car) {
    gaWheelStepLanes& step = car.stepLanes;
    gaVehicleWheel::gatherStepLanes(car.wheels, step);
    gaTyreForces::gatherStepLanes(car, step);
    step.evaluations = 1;
    step.held = true;
    return step;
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
    gaWheelStepLanes& step = holdStepLanes(car);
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
    gaWheelStepLanes& step = holdStepLanes(car);
    gaVehicleDynamics::chassisForceCallback(&car, &car.body(), 0.0f, 1.0f / 60.0f);  // the lanes filled once
    for (auto _ : state) {
        gaTyreForces::normalTyreForces(car, 1.0f / 60.0f, &step.evaluation, &step);
        benchmark::DoNotOptimize(step.evaluation.lateralForce);
    }
    step.held = false;
}
BENCHMARK(BM_TyreModelInStep)->Unit(benchmark::kNanosecond);

// The wheels' stages of one force evaluation as a sub-step runs them (world positions with the ground frame,
// contacts and suspensions, toe and steer), from the step's lanes.
static void BM_WheelStagesInStep(benchmark::State& state) {
    gaVehicleScenario scenario;
    rollTo20(scenario);
    gaVehicle& car = scenario.car();
    gaWheelStepLanes& step = holdStepLanes(car);
    for (auto _ : state) {
        gaVehicleWheel::updateWorldPositions(car.wheels, &step.evaluation, &step);
        gaVehicleWheel::updateContactsAndSuspensions(car.wheels, 1.0f / 60.0f, &step.evaluation, &step);
        gaVehicleWheel::updateToesAndSteers(car.wheels, step.evaluation, &step);
        benchmark::DoNotOptimize(step.evaluation.tyreLoad);
    }
    step.held = false;
}
BENCHMARK(BM_WheelStagesInStep)->Unit(benchmark::kNanosecond);

// The same stages in the one pass a sub-step's evaluation runs them in, before its drivetrain.
static void BM_StepStagesInStep(benchmark::State& state) {
    gaVehicleScenario scenario;
    rollTo20(scenario);
    gaVehicle& car = scenario.car();
    gaWheelStepLanes& step = holdStepLanes(car);
    for (auto _ : state) {
        gaVehicleWheel::updateStepStages(car.wheels, 1.0f / 60.0f, step.evaluation, step);
        benchmark::DoNotOptimize(step.evaluation.tyreLoad);
    }
    step.held = false;
}
BENCHMARK(BM_StepStagesInStep)->Unit(benchmark::kNanosecond);

// A frame's step lanes: the wheels' and tyre records' values gathered, and the step's end handing the lanes back.
static void BM_StepLanesGatherAndTake(benchmark::State& state) {
    gaVehicleScenario scenario;
    rollTo20(scenario);
    gaVehicle& car = scenario.car();
    gaWheelStepLanes& step = car.stepLanes;
    for (auto _ : state) {
        gaVehicleWheel::gatherStepLanes(car.wheels, step);
        gaTyreForces::gatherStepLanes(car, step);
        step.evaluations = 5;
        gaVehicleWheel::takeStepLanes(car.wheels, step);
        benchmark::DoNotOptimize(car.wheels[0]->tyreLoad);
    }
}
BENCHMARK(BM_StepLanesGatherAndTake)->Unit(benchmark::kNanosecond);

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

// The drivetrain's part and the locking torques as a sub-step's evaluations after its first take them, with the
// values the step holds for its evaluations.
static void BM_DrivetrainEvaluateInStep(benchmark::State& state) {
    gaVehicle& car = rollingCar().car();
    gaDifferential& d = *car.drivetrain->differential;
    d.holdStepValues(car.wheels, 0);
    for (auto _ : state) {
        car.drivetrain->evaluate(1.0f);
        benchmark::DoNotOptimize(car.wheels[0]->driveTorque);
    }
    d.releaseStepValues();
}
BENCHMARK(BM_DrivetrainEvaluateInStep)->Unit(benchmark::kNanosecond);

static void BM_DifferentialLocksInStep(benchmark::State& state) {
    gaVehicle& car = rollingCar().car();
    gaDifferential& d = *car.drivetrain->differential;
    d.holdStepValues(car.wheels, 0);
    float torques[4];
    for (auto _ : state) {
        d.lockTorques(car.wheels, torques);
        benchmark::DoNotOptimize(torques);
    }
    d.releaseStepValues();
}
BENCHMARK(BM_DifferentialLocksInStep)->Unit(benchmark::kNanosecond);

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

// The frame's preparation of one car before its sub-steps: wheel points, surfaces under the wheels, the four
// ground probes with their grip, hull drag and immersion, as a frame runs it after the caches are emptied.
static void BM_PrepareOneCar(benchmark::State& state) {
    gaVehicle& car = rollingCar().car();
    for (auto _ : state) {
        gaVehicleDynamics::prepare(car);
        gaVehicleDynamics::clearFrameCaches(car);
        benchmark::DoNotOptimize(car.wheels[0]->candidatePoint);
    }
}
BENCHMARK(BM_PrepareOneCar)->Unit(benchmark::kNanosecond);

// The wheels' part of the frame's preparation without the ground probes' segment walk: the four wheel points,
// the surfaces under them (the test ground's triangles, the planes and depths) and the probes' results taken
// from the segment queries the frame's walk left.
static void BM_PrepareWheelStages(benchmark::State& state) {
    gaVehicle& car = rollingCar().car();
    enEgg* landscape = enEggManager::instance().findByName(car.landscapeName);
    gaVehicleDynamics::prepare(car);
    enSegmentQuery queries[4];
    for (int32_t i = 0; i < 4; ++i) {
        const gaVehicleWheel& w = *car.wheels[i];
        queries[i].hit = 1;
        queries[i].faceId = w.candidateSurface;
        for (int32_t k = 0; k < 3; ++k) {
            queries[i].hitPoint[k] = (&w.candidatePoint.x)[k];
            queries[i].hitNormal[k] = (&w.candidateNormal.x)[k];
        }
    }
    for (auto _ : state) {
        gaVehicleWheel::updateWorldPositions(car.wheels);
        gaVehicleWheel::detectSurfaces(car.wheels, landscape);
        gaVehicleWheel::takeProbeResults(car.wheels, queries, car.body().upAxis);
        benchmark::DoNotOptimize(car.wheels[0]->candidateNormalScale);
    }
    gaVehicleDynamics::clearFrameCaches(car);
}
BENCHMARK(BM_PrepareWheelStages)->Unit(benchmark::kNanosecond);

// The frame's publication of one car after its sub-steps: the output record's fill, the body's transform and
// the wheel, axle and spring transforms. The car and its springs move a little between publications, as they
// do between frames, so that every transform is written.
static void BM_PublishOneCar(benchmark::State& state) {
    gaVehicle& car = rollingCar().car();
    gaVehicleOutputData* out = gaVehicleOutputData::find(car.entityName);
    enRigidBody& body = car.body();
    const enVector3 position = body.position;
    float compression[4];
    for (int32_t i = 0; i < 4; ++i) compression[i] = car.wheels[i]->compression;
    int32_t frame = 0;
    for (auto _ : state) {
        const float nudge = (++frame & 1) ? 0.001f : 0.0f;
        body.position.x = position.x + nudge;
        for (int32_t i = 0; i < 4; ++i) car.wheels[i]->compression = compression[i] + nudge;
        if (out) out->fillFromVehicle(car);
        gaVehicleDynamics::publish(car);
        benchmark::DoNotOptimize(car.wheels[0]->visualAngle);
    }
    body.position = position;
    for (int32_t i = 0; i < 4; ++i) car.wheels[i]->compression = compression[i];
}
BENCHMARK(BM_PublishOneCar)->Unit(benchmark::kNanosecond);

namespace {
// A part with two named state floats, as a wheel hands them to its car's system.
struct BenchPair : enDynamicBody {
    BenchPair() { setPlainPair(&angle, &speed, &speed, &acceleration); }
    void derivative(float* out) override { out[0] = speed, out[1] = acceleration; }
    void getState(float* out) const override { out[0] = angle, out[1] = speed; }
    void setState(const float* in) override { angle = in[0], speed = in[1]; }
    float angle = 0.0f, speed = 30.0f, acceleration = 0.5f;
};
struct BenchSpin final : enSpinBody {
    BenchSpin() { form = SPIN; }
};
// A force that stays put: the integrator alone, without the car's stages.
void steadyForce(void* data, enDynamicBody*, float, float) {
    static_cast<enRigidBody*>(data)->appliedForce = {10.0f, -5.0f, 20.0f};
}
}  // namespace

// One Runge-Kutta step of a car's set of parts (chassis, four wheels, drivetrain) with a force callback that
// costs next to nothing: the state passes, the re-derivation of the chassis and the sums.
static void BM_IntegratorStepCarParts(benchmark::State& state) {
    enRigidBody chassis;
    chassis.initialise();
    chassis.bodyInverseInertia = enMatrix33{{1.0f / 1100.0f, 0, 0, 0, 1.0f / 1331.0f, 0, 0, 0, 1.0f / 539.0f}};
    chassis.orientation = {0.99f, 0.01f, 0.12f, 0.02f};
    chassis.angularMomentum = {20.0f, 300.0f, -40.0f};
    chassis.linearMomentum = {100.0f, 0.0f, 22000.0f};
    chassis.updateDerived();
    BenchPair wheels[4];
    BenchSpin drive;
    drive.initialise();
    for (BenchPair& w : wheels) w.initialise(), w.stateSize = 2;
    enRigidBodySystem system;
    system.addBody(&chassis, steadyForce, &chassis);
    for (BenchPair& w : wheels) system.addBody(&w, nullptr, nullptr);
    system.addBody(&drive, nullptr, nullptr);
    for (auto _ : state) {
        system.integrate(0.0f, 1.0f / 60.0f, 1);
        benchmark::DoNotOptimize(chassis.position);
    }
}
BENCHMARK(BM_IntegratorStepCarParts)->Unit(benchmark::kNanosecond);
