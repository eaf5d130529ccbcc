// The steps that move one car: the per-frame preparation (ground probes, surfaces, hull drag, immersion), the
// control stage, the step of each sub-step with the chassis force callback that runs the wheel, drivetrain,
// suspension and tyre stages at every evaluation, the impact scrub, the rest test, whole-car sleep and the
// publication of the car's transforms.
#pragma once
#include <cstdint>
#include <vector>

class enDynamicBody;
class enEgg;
class enEntityCollision;
struct enSurfaceHit;
struct enVector3;
struct gaWheelEvaluationLanes;
struct gaWheelStepLanes;
class gaVehicle;
struct gaImmersion;

class gaVehicleDynamics {
public:
    /// The chassis body (with the force callback and the car as its data), the four wheels and the drivetrain
    /// into the car's rigid-body system, in that order; each part keeps the index it is given.
    static void registerParts(gaVehicle& car);
    static void removeParts(gaVehicle& car);
    /// Room for 4 more probe segments in the list every car shares.
    static void reserveProbeRoom();
    /// Room for at least the given entries in the three lists every car shares: probe segments, surface hits
    /// and hull cut points.
    static void reserveSharedLists(int32_t probes, int32_t hits, int32_t points);

    /// Once a frame before the sub-steps: surfaces, probes, grip, hull drag, water and sand.
    static void prepare(gaVehicle& car);
    /// Once a frame: controls, wheel inputs, tyre reload, gearbox.
    static void applyControls(gaVehicle& car);
    /// One sub-step: the car's system integrates from 0 over dt, saving its state first. With the normal tyre
    /// model the evaluations take what stays the same through the step from the car's step lanes: gathered at
    /// the frame's first sub-step (gather) and held through the rest. handBack false leaves the step's last
    /// evaluation in the lanes only: the frame's next sub-step hands it back.
    static void step(gaVehicle& car, float dt, bool gather = true, bool handBack = true);
    /// At every evaluation of the sub-step: the wheel stages, the drivetrain, the tyres and the force sum.
    static void chassisForceCallback(void* data, enDynamicBody* body, float time, float dt);
    /// The wheel forces, weight, down-force and air drag onto the chassis body.
    /// Lanes given hold what the evaluation's four-wheel stages left in them (the tyre forces when they have them);
    /// a step's lanes give the tyre records' inflation values and the application offsets.
    static void sumForces(gaVehicle& car, const gaWheelEvaluationLanes* lanes = nullptr,
                          const gaWheelStepLanes* step = nullptr);
    /// Once a frame after the sub-steps: an impact harder than 2 m/s scrubs speed off.
    static void postStep(gaVehicle& car);
    /// Whether the car may go to sleep: in contact, and either off its wheels or held still by the engine.
    static bool restTest(const gaVehicle& car);
    static void sleepWhole(gaVehicle& car, bool asleep);
    static void clearFrameCaches(gaVehicle& car);
    /// The chassis transform (not for a sleeping car of player type 5) and the wheels' transforms.
    static void publish(gaVehicle& car);
    /// Engine speed over the rev limit, 0 to 1; 0 without a drivetrain.
    static float revFraction(const gaVehicle& car);

private:
    /// The record from the hits under the test point; no hull collision, no immersion.
    static void immersion(gaVehicle& car, gaImmersion& record, int32_t surface, enEgg* entity,
                          enEntityCollision* collision, const enVector3& test, const std::vector<enSurfaceHit>& hits);
};
