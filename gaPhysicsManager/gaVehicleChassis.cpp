// gaVehicleChassis: the body takes the sprung mass and its inertia; the metal surface gives its contact values.
#include "gaPhysicsManager/gaVehicleChassis.h"

#include "engine/core/enQuat.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enSurfaceTypeParser.h"
#include "gaPhysicsManager/gaVehicleParams.h"

namespace {
// Contact values of a chassis when there is no surface-type table to take the metal surface's from.
constexpr float kDefaultRestitution = 0.1f;
constexpr float kDefaultFriction = 1.0f;
constexpr const char* kMetal = "$surfacetype(metal)";
}  // namespace

gaVehicleChassis::gaVehicleChassis(const enName* entityName)
    : body(std::make_unique<enRigidBody>(entityName ? *entityName : enName())) {}

// An axle's UnsprungMass counts for one wheel, hence the doubling: 1200 in total with 30 front and
// 35 rear leaves 1200 - 130 = 1070.
float gaVehicleChassis::chassisMass(const gaVehicleParams* p) {
    if (!p) return 0.0f;
    return p->TotalMass - 2.0f * (p->frontAxle.UnsprungMass + p->rearAxle.UnsprungMass);
}

// The box form is m/12 times the sum of the two squared sides across each axis, with width along
// x, height along y and length along z. A mass of 1200 and a box 4 long, 2 wide and 1 high give
// 1700, 2000 and 500.
enVector3 gaVehicleChassis::inertiaDiagonal(const gaVehicleParams& p, float m) {
    if (p.UseCuboidMOI) {
        const float k = m * 0.083333336f;
        const float l2 = p.Length * p.Length, w2 = p.Width * p.Width, h2 = p.Height * p.Height;
        return {k * (h2 + l2), k * (l2 + w2), k * (h2 + w2)};
    }
    return {p.RgyrX * p.RgyrX * m, p.RgyrY * p.RgyrY * m, p.RgyrZ * p.RgyrZ * m};
}

// The tensor is diagonal, so its inverse is just the three reciprocals; no entry may be 0.
void gaVehicleChassis::restoreInertia() {
    enRigidBody& b = *body;
    const enVector3 d = params ? inertiaDiagonal(*params, chassisMass(params)) : enVector3{0, 0, 0};
    b.bodyInertia = enMatrix33{{d.x, 0, 0, 0, d.y, 0, 0, 0, d.z}};
    b.bodyInverseInertia = enMatrix33{{1.0f / d.x, 0, 0, 0, 1.0f / d.y, 0, 0, 0, 1.0f / d.z}};
    // Depends on the body's present rotation, so it holds for that orientation only and must be
    // renewed when the body turns.
    b.worldInverseInertia = enRotateTensor(b.rotation, b.bodyInverseInertia);
}

void gaVehicleChassis::initialise() {
    if (params) {
        wheelBase = params->WheelBase;
        dragCoeff = params->AerodynamicDragCoeff;
        minDownForceSpeed = params->MinAerodynamicDownForceSpeed;
        maxDownForceSpeed = params->MaxAerodynamicDownForceSpeed;
        downForceCoeff = params->AerodynamicDownForceCoeff;
    }
    enRigidBody& b = *body;
    // Comes before the values below so that it cannot overwrite them.
    b.initialise();
    const float m = chassisMass(params);
    b.mass = b.savedMass = m;
    b.inverseMass = b.savedInverseMass = 1.0f / m;
    restoreInertia();
    b.gravity = params ? params->Gravity : 9.81f;
    if (const enSurfaceTypeParser* surfaces = getSurfaceTypeParser()) {
        b.restitution = surfaces->restitutionByName(kMetal);
        b.friction = surfaces->frictionByName(kMetal);
    } else {
        b.restitution = kDefaultRestitution;
        b.friction = kDefaultFriction;
    }
    b.centreOfMassOffset = params ? enVector3{params->COGOffSetX, params->COGOffsetY, params->COGOffsetZ} : enVector3{};
}

// Position, orientation and momenta are the state that is set; rotation and the rest are derived
// from them.
void gaVehicleChassis::placeAt(const enMatrix44& t) {
    enRigidBody& b = *body;
    b.position = b.savedPosition = t.row(3);
    // The transform's rows are the car's axes; the body's rotation has them as columns.
    const enMatrix33 r{
        {t.m[0][0], t.m[1][0], t.m[2][0], t.m[0][1], t.m[1][1], t.m[2][1], t.m[0][2], t.m[1][2], t.m[2][2]}};
    enQuat::fromMatrix3(r, b.orientation);
    b.savedOrientation = b.orientation;
    b.linearMomentum = b.angularMomentum = enVector3{};
    // Must follow the new orientation and the cleared momenta, and precede the copy of the
    // rotation, which would otherwise save the old one.
    b.updateDerived();
    b.savedRotation = b.rotation;
    b.savedVelocity = b.savedAngularVelocity = enVector3{};
    // Wakes the body and restarts its rest count, so that rest from before the move does not count
    // at the new place.
    b.inactive = false;
    b.restCounter = 0;
}
