// A car's chassis record: the rigid body of its sprung mass, given mass, inertia, gravity, centre of mass and
// surface values from the car's parameters, and the aerodynamic and immersion values its dynamics keep.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"
#include "engine/core/enVector3.h"
#include "engine/physics/enRigidBody.h"

class gaVehicle;
struct gaVehicleParams;
struct enContactSummary;

/// The immersion of the car's hull in water or in sand, found once a frame.
struct gaImmersion {
    bool immersed = false;
    std::vector<enVector3> points;      // the corners of the hull's cut by the surface
    std::vector<enVector3> velocities;  // the body's velocity there, turned away from the surface
    enVector3 planeNormal{};
    enVector3 values{};  // the depth of the test point below the surface, the plane's offset and its normal's y
};

class gaVehicleChassis {
public:
    /// Body named after the entity; every number zero, every list empty.
    explicit gaVehicleChassis(const enName* entityName);
    gaVehicleChassis(const gaVehicleChassis&) = delete;
    gaVehicleChassis& operator=(const gaVehicleChassis&) = delete;

    /// TotalMass - 2 x (front + rear UnsprungMass); 0 without parameters.
    static float chassisMass(const gaVehicleParams* params);
    /// The body-space inertia diagonal: a solid box of Length, Width, Height, or the radii of gyration.
    static enVector3 inertiaDiagonal(const gaVehicleParams& params, float mass);

    /// Mass, inertia, gravity, surface values and centre of mass from the parameters.
    void initialise();
    /// The body at the transform (rows: the car's axes, then its position), at rest and awake.
    void placeAt(const enMatrix44& transform);
    /// The body and world inertia from the parameters again (made immovable, a body loses them).
    void restoreInertia();

    gaVehicle* owner = nullptr;
    std::unique_ptr<enRigidBody> body;
    const gaVehicleParams* params = nullptr;
    float wheelBase = 0.0f;
    float dragCoeff = 0.0f;
    const enContactSummary* contact = nullptr;  // the chassis' summary of the last sub-step, set each frame
    enVector3 hullDragForce{};
    enVector3 hullDragTorque{};
    float minDownForceSpeed = 0.0f;
    float maxDownForceSpeed = 0.0f;
    float downForceCoeff = 0.0f;
    gaImmersion water;
    gaImmersion sand;
};
