// One wheel of a car: its geometry and suspension settings from the car's parameters, its contact with the
// ground, its suspension state, its spin (a state of two values integrated with the car's rigid-body system)
// and the forces its tyre produces. The per-frame and per-evaluation stages are run by the car's dynamics.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"
#include "engine/core/enPartObjects.h"
#include "engine/core/enVector3.h"
#include "engine/physics/enDynamicBody.h"
#include "gaPhysicsManager/gaTyreLibrary.h"

class gaVehicle;
struct gaVehicleParams;
struct enSegmentQuery;
struct gaWheelEvaluationLanes;
struct gaWheelStepLanes;

class gaVehicleWheel : public enDynamicBody {
public:
    /// Front wheels are 0 and 1, rear 2 and 3; the side flag marks wheels 1 and 3, at positive x.
    gaVehicleWheel(bool front, bool side);

    void derivative(float* out) override;
    void getState(float* out) const override;
    void setState(const float* in) override;
    /// Base part, state size 2, every setting from the parameters, and the tyre set from the library.
    void initialise() override;

    /// Copies the car's set from the tyre library.
    void loadTyres();
    /// The tyre record of a surface index: record 0 for -1, an index past the set, or the water surface.
    const gaTyreParams& tyreFor(int32_t surfaceIndex) const;

    // Per frame, before the sub-steps.
    void setInputs(float steering, float brake, float handbrake);
    /// Surface index, water and sand depth from the landscape triangles under the wheel.
    void detectSurface(enEgg* landscape);
    /// The probe's segment: from 2 radii above the wheel point along the body's up axis to 3 radii below.
    void probeSegment(const enVector3& up, enVector3& from, enVector3& to) const {
        from = worldPosition + up * (2.0f * radius);
        to = worldPosition - up * (3.0f * radius);
    }
    /// Takes an accepted hit as the contact candidate (a miss puts the candidate 5 radii below).
    void takeProbeResult(bool hit, const enVector3& point, const enVector3& normal, int32_t surface,
                         const enVector3& up);
    /// Tyre record of the frame and the surface grip.
    void takeSurfaceGrip();
    /// detectSurface for the four wheels of one car together (probed in wheel order), with the same values.
    static void detectSurfaces(gaVehicleWheel* const wheels[4], enEgg* landscape);
    /// takeProbeResult for the four wheels of one car together from their segment queries (face id the
    /// surface), with the same values.
    static void takeProbeResults(gaVehicleWheel* const wheels[4], const enSegmentQuery queries[4],
                                 const enVector3& up);

    // Per evaluation, in this order.
    void updateWorldPosition();
    void updateContact();
    void updateCompressionRate(float dt);
    void updateSuspension(const gaVehicleWheel& partner);
    /// updateWorldPosition for the four wheels of one car together, with the same values; also into the lanes
    /// when given. With a step's lanes the settings come from them and the wheels are left for the step's end.
    static void updateWorldPositions(gaVehicleWheel* const wheels[4], gaWheelEvaluationLanes* lanes = nullptr,
                                     const gaWheelStepLanes* step = nullptr);
    /// updateContact, then updateCompressionRate, then updateSuspension (each wheel against wheel i ^ 1) for the
    /// four wheels of one car together; the values are those of running each stage over the wheels in turn.
    /// Lanes given take the positions and velocities updateWorldPositions put there and get the contact normals.
    /// With a step's lanes (and lanes given) the settings and candidates come from them, the wheels take the
    /// candidates at the step's first evaluation only and the suspension values are left for the step's end.
    static void updateContactsAndSuspensions(gaVehicleWheel* const wheels[4], float dt,
                                             gaWheelEvaluationLanes* lanes = nullptr, gaWheelStepLanes* step = nullptr);
    void updateToeAndSteer();
    /// updateToeAndSteer for the four wheels together from the contact stage's lanes, into the lanes as well
    /// (and only there with a step's lanes).
    static void updateToesAndSteers(gaVehicleWheel* const wheels[4], gaWheelEvaluationLanes& lanes,
                                    const gaWheelStepLanes* step = nullptr);
    /// With a step's lanes: updateWorldPositions, updateContactsAndSuspensions and updateToesAndSteers in one,
    /// the values the same, but for the wheels' taking their candidates at the step's first evaluation: that is
    /// left to the caller (takeCandidates), before anything reads the contacts or the compression rate's start.
    static void updateStepStages(gaVehicleWheel* const wheels[4], float dt, gaWheelEvaluationLanes& lanes,
                                 gaWheelStepLanes& step);
    /// The candidates become the wheels' contacts (the contact points their previous ones), and the step's
    /// compression rate starts from them.
    static void takeCandidates(gaVehicleWheel* const wheels[4], gaWheelStepLanes& step);
    /// Before a step: the settings, candidates and contact points of the four wheels into the step's lanes.
    static void gatherStepLanes(gaVehicleWheel* const wheels[4], gaWheelStepLanes& step);
    /// After a step that ran evaluations: what they left in the lanes into the wheels, as the last one would.
    static void takeStepLanes(gaVehicleWheel* const wheels[4], const gaWheelStepLanes& step);

    /// After the sub-steps: the wheel, axle and spring transforms under their "Physics/.../Transform" keys.
    void wheelVisuals();
    /// wheelVisuals for the four wheels of one car together, with the same transforms and spin angles (wheel by
    /// wheel when they are not of one car).
    static void wheelVisuals(gaVehicleWheel* const wheels[4]);

    // Identity.
    gaVehicle* owner = nullptr;
    bool front = false;
    bool side = false;
    bool spareFlags[2] = {false, false};
    const gaVehicleParams* params = nullptr;
    enName wheelEntityName, axleEntityName, springEntityName;
    enName wheelKey, axleKey, springKey;  // their transform keys (0 for a missing entity)
    enName transformKey;                  // the Wheel entity's key, else the Spring entity's
    enEgg* wheelEntity = nullptr;         // kept while the name index is unchanged

    // Mass and inertia.
    float sprungShare = 0.0f;
    float unsprungMass = 0.0f;
    float inverseUnsprungMass = 0.0f;
    float wheelMOI = 0.0f;
    float inverseMOI = 0.0f;

    // Geometry, car frame.
    enVector3 restCentre{};
    enVector3 suspensionAxis{0, 1, 0};
    float radius = 0.0f;
    float inverseRadius = 0.0f;

    // Suspension settings.
    float maxBounce = 0.0f, maxDroop = 0.0f, bounceClamp = 0.0f, droopClamp = 0.0f;
    float springRate = 0.0f, springArmRatio = 0.0f, damperRate = 0.0f, damperArmRatio = 0.0f;
    float rollStiffness = 0.0f;
    float effectiveDamper = 0.0f, effectiveSpring = 0.0f, rollStiffnessTenth = 0.0f;
    float offsetLat = 0.0f, offsetLong = 0.0f, offsetVert = 0.0f;

    // Steering geometry (radians; negated on the side-flag wheels).
    float toeIn = 0.0f, toeVsBounce = 0.0f, camber = 0.0f, camberVsJounce = 0.0f, steerOffset = 0.0f;

    // Brakes.
    float fullBrakeTorque = 0.0f;
    float fullHandbrakeTorque = 0.0f;
    float brakeInput = 0.0f, handbrakeInput = 0.0f, steeringInput = 0.0f;
    float brakeTorque = 0.0f;      // applied this frame
    float handbrakeTorque = 0.0f;  // applied this frame

    // Spin and drive.
    float angle = 0.0f;
    float angularVelocity = 0.0f;
    float angularAcceleration = 0.0f;
    float driveTorque = 0.0f;    // from the drivetrain
    float brakingTorque = 0.0f;  // from the drivetrain
    float slopeTorque = 0.0f;
    float differentialTorque = 0.0f;  // the limited-slip locking torque of this evaluation
    float wheelDamping = 0.0f, waterDamping = 0.0f;
    float visualAngle = 0.0f, previousVisualAngle = 0.0f;

    // Ground probe and contact candidate.
    int32_t probeRays = 1;
    enVector3 candidatePoint{};
    enVector3 candidateNormal{};
    float candidateNormalScale = 1.0f;  // 1 / |candidate normal|, 0 for a zero normal
    int32_t candidateSurface = 1;

    // Contact.
    enVector3 contactPoint{}, previousContactPoint{}, contactNormal{};
    float contactNormalScale = 1.0f;  // 1 / |contact normal|
    int32_t contactSurface = 1;
    int32_t surfaceIndex = -1;
    float waterDepth = 0.0f, sandDepth = 0.0f;
    float surfaceGrip = 0.0f;
    const gaTyreParams* tyre = nullptr;  // the record of this frame's surface

    // Suspension state.
    float compression = 0.0f;
    float bumpPenetration = 0.0f;
    float approachSpeed = 0.0f;
    float compressionRate = 0.0f;
    float suspensionForce = 0.0f;
    float tyreLoad = 0.0f;

    // Tyre state.
    enVector3 worldPosition{};
    enVector3 pointVelocity{};
    float lateralSpeed = 0.0f, longitudinalSpeed = 0.0f;
    float slipRatio = 0.0f, slipAngle = 0.0f;
    float toeSteerAngle = 0.0f;
    enVector3 lateralForce{}, longitudinalForce{};
    float frictionLimit = 0.0f;

    // Tyre data.
    gaTyreLibrary::TyreSet tyres{};
    int32_t lastTyreSetCounter = 0;
};

/// The transform source of a wheel entity's 3D part: the published wheel transform blended between the last two
/// ticks and turned about its axle by the spin of the frame being drawn.
class gaWheelTransformSource : public enInterpolator {
public:
    explicit gaWheelTransformSource(const gaVehicleWheel* wheel) : wheel(wheel) {}
    void interpolate(const void* part, float factor, const enMatrix44& previous, enMatrix44& out) override;
    const gaVehicleWheel* wheel;
};
