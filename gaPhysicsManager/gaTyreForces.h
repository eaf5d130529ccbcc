// The tyre force stage: each wheel's contact state turned into the lateral and longitudinal forces its tyre puts
// on the car and into the wheel's spin. The normal model serves handling mode 0, the handling-mode model any
// other mode; both are brush-type combined-slip models with a cubic saturation.
#pragma once

class gaVehicle;
class gaVehicleWheel;
struct gaLanes;
struct gaWheelEvaluationLanes;
struct gaWheelStepLanes;

class gaTyreForces {
public:
    /// The normal model for the car's four wheels in wheel order. Lanes given (filled by the contact stage)
    /// supply the contact normals and point velocities and get the tyre forces, when all four wheels take part.
    /// With a step's lanes (and lanes given) the tyre records' values come from them, and the wheels get only what
    /// the drivetrain and the next evaluation read: spins, spin rates, friction limits, slope and locking torques.
    /// A step's first evaluation with every wheel in the full model leaves the lanes' speeds, slips and forces and
    /// the wheels' spin rates as they were: the step's next evaluation writes them before anything reads them.
    static void normalTyreForces(gaVehicle& vehicle, float dt, gaWheelEvaluationLanes* lanes = nullptr,
                                 const gaWheelStepLanes* step = nullptr);
    /// The handling-mode model; mode is the non-zero handling setting.
    static void handlingTyreForces(gaVehicle& vehicle, float dt, int mode);

    /// The slip angles of the evaluation that left the lanes: a step's evaluation may leave them to be worked
    /// out from its speeds when they are read.
    static gaLanes slipAnglesOf(const gaWheelEvaluationLanes& lanes);
    /// Before a step: each wheel's tyre record values for its axle and the controls' full-model wheels into the
    /// step's lanes.
    static void gatherStepLanes(const gaVehicle& vehicle, gaWheelStepLanes& step);
    /// The four wheels' inflation stiffness and damping for their axle and their surface velocity retardation
    /// (negated), in wheel order: what the force sum applies at each contact.
    static void inflationLanes(gaVehicleWheel* const wheels[4], gaLanes& stiffness, gaLanes& damping,
                               gaLanes& retardation);

    /// Every wheel's limited-slip locking torque with its partner, from the spins as they are now.
    static void lockTorques(gaVehicle& vehicle);
    /// One wheel of the normal model; its locking torque is the one lockTorques left.
    static void normalWheel(gaVehicle& vehicle, gaVehicleWheel& wheel, float dt);
    static void handlingWheel(gaVehicle& vehicle, gaVehicleWheel& wheel, float dt, int mode);
};
