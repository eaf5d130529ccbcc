// gaVehicleOutputData: a plain record; copying it copies the block, its lists and the wheels. The fill reads
// the car's chassis, drivetrain and wheels and the chassis' contact summary of the last sub-step.
#include "gaPhysicsManager/gaVehicleOutputData.h"

#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/physics/enContact.h"
#include "engine/physics/enPhysicsMath.h"
#include "gaPhysicsManager/gaDrivetrain.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"

namespace {
// A rear wheel slides when both the car's sideways speed and the wheel's slip angle pass these.
constexpr float kSlideLateralSpeed = 0.2f;
// Compared as a magnitude and strictly: an angle of exactly 0.2 does not yet count.
constexpr float kSlideSlipAngle = 0.2f;

float clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
// Needs no lower bound: the ramps go negative only where g is below the surface's threshold, and
// there the result is 0 anyway.
float atMostOne(float v) { return v < 1.0f ? v : 1.0f; }

// effectIntensity's test, inlined into the fill's wheel loop.
[[gnu::always_inline]] inline float intensityOf(int32_t surface, float forwardSpeed, float lateralSpeed,
                                               float gripRatio, const gaSurfaceTypeIds& ids) {
    // Falls from 1 at standstill to 0 at a forward speed of 1 in either direction, so a faster car
    // gets intensity 0 on every surface.
    const float d = clamp01(1.0f - std::fabs(forwardSpeed));
    // Example: forward speed 0.5, lateral speed 40 and grip ratio 1.5 give 40 * 1.5 * 0.5 = 30; on
    // tarmac that passes 15 and yields (30 - 15) * 0.02 = 0.3.
    const float g = std::fabs(lateralSpeed) * gripRatio * d;
    // The surfaces in the table's order; the first match counts, so a type the table lacks (-1) matches a
    // wheel without ground at the first such entry.
    float t = 10.0f, m = 1.0f;
    if (surface == ids.tarmac) {
        t = 15.0f, m = atMostOne((g - 15.0f) * 0.02f);
    } else if (surface == ids.harddirt || surface == ids.harddirt2) {
        t = 10.0f, m = atMostOne((g - 10.0f) * 0.015f);
    } else if (surface == ids.grass) {
        t = 8.0f, m = 1.0f;
    } else if (surface == ids.gravel) {
        t = 8.0f, m = atMostOne((g - 8.0f) * 0.015f);
    } else if (surface == ids.mud) {
        // With threshold 0, any g above zero gives full strength.
        t = 0.0f, m = 1.0f;
    } else if (surface == ids.shortcut_dirt) {
        t = 10.0f, m = atMostOne((g - 10.0f) * 0.015f);
    } else if (surface == ids.shortcut_grass) {
        t = 8.0f, m = 1.0f;
    } else if (surface == ids.sands) {
        t = 5.0f, m = 1.0f;
    }
    // A surface that matched no branch keeps the starting values: full strength once g exceeds 10.
    // The comparison is strict, so g = 0 gives 0 even on mud.
    return g > t ? m : 0.0f;
}
}  // namespace

gaVehicleOutputData::gaVehicleOutputData() : enXmlData(kClassName) {}

enXmlData* gaVehicleOutputData::create() const { return new gaVehicleOutputData(); }

enXmlData* gaVehicleOutputData::clone() const { return new gaVehicleOutputData(*this); }

gaVehicleOutputData* gaVehicleOutputData::find(enName key) {
    static const enName type(kClassName);
    // A null key returns before the broker is asked.
    if (key.isNull()) return nullptr;
    enXmlData* record = enBroker::instance().getObject(key, type);
    return record && record->typeName == type ? static_cast<gaVehicleOutputData*>(record) : nullptr;
}

// Has to run before the frame's fill: fillFromVehicle sets inContact but never clears it, and it
// replaces the impact and the strongest force only by larger ones, so without this reset they
// would carry over from the frame before.
void gaVehicleOutputData::beginFrame(const gaVehicle* vehicle) {
    (void)vehicle;
    gaVehicleOutputBlock& b = block;
    b.inContact = b.inWater = b.inSand = false;
    b.impact = gaVehicleImpact();
    b.strongestForce = gaVehicleContactForce();
    b.waterPoints.clear();
    b.waterVelocities.clear();
    b.sandPoints.clear();
    b.sandVelocities.clear();
}

float gaVehicleOutputData::effectIntensity(int32_t surface, float forwardSpeed, float lateralSpeed, float gripRatio,
                                           const gaSurfaceTypeIds& ids) {
    return intensityOf(surface, forwardSpeed, lateralSpeed, gripRatio, ids);
}

// Fills the car-wide block first and the wheels second, because each wheel's sliding flag and
// effect intensity read the speeds already put in the block. The contact records are maxima
// against what the block holds, so several fills after one beginFrame keep the strongest contact;
// the other values are overwritten.
void gaVehicleOutputData::fillFromVehicle(const gaVehicle& car) {
    gaVehicleOutputBlock& b = block;
    const enRigidBody& body = car.body();
    const gaVehicleChassis& chassis = *car.chassis;
    b.steering = car.controlState ? car.controlState->steering : 0.0f;
    b.gear = car.drivetrain ? car.drivetrain->gear : 0;
    b.revFraction = gaVehicleDynamics::revFraction(car);
    b.maxEngineSpeed = car.drivetrain ? car.drivetrain->maxSpeed : 0.0f;
    // The velocity is projected on the body's own axes, so the speeds are signed: forwardSpeed is
    // negative when the car moves backwards.
    b.forwardSpeed = enDot(body.forwardAxis, body.velocity);
    b.lateralSpeed = enDot(body.sideAxis, body.velocity);
    b.velocity = body.velocity;
    if (const enContactSummary* s = chassis.contact) {
        b.inContact = true;
        // Magnitudes are compared but the signed speed is stored: a held -3 gives way to 4, not to
        // 2.5. On a tie the earlier impact stays.
        if (std::fabs(s->impactNormalVelocity) > std::fabs(b.impact.relativeSpeed)) {
            b.impact = {s->impactPoint, s->impactNormal, s->impactUserValueA, s->impactUserValueB,
                        s->impactNormalVelocity};
            b.impactPoint = s->impactPoint;
        }
        if (enLength(s->force) > enLength(b.strongestForce.force)) {
            b.strongestForce = {s->forcePoint, s->forceNormal, s->forceUserValueA, s->forceUserValueB, s->force};
            b.forcePoint = s->forcePoint;
        }
    }
    b.inWater = chassis.water.immersed;
    b.waterPoints = chassis.water.points;
    b.waterVelocities = chassis.water.velocities;
    b.waterValues = chassis.water.values;
    b.inSand = chassis.sand.immersed;
    b.sandPoints = chassis.sand.points;
    b.sandVelocities = chassis.sand.velocities;
    b.sandValues = chassis.sand.values;
    b.position = body.position;
    // Straight from the body: rows gathered in a local array first were read back before their stores landed.
    const enVector3* rows[4] = {&body.sideAxis, &body.upAxis, &body.forwardAxis, &body.position};
    // Rows 0 to 2 are the side, up and forward axes and row 3 is the position; the last column is
    // 0, 0, 0, 1, so the translation sits in the bottom row.
    for (int32_t r = 0; r < 4; ++r) {
        b.transform.m[r][0] = rows[r]->x;
        b.transform.m[r][1] = rows[r]->y;
        b.transform.m[r][2] = rows[r]->z;
        b.transform.m[r][3] = r == 3 ? 1.0f : 0.0f;
    }
    b.asleep = body.inactive ? 1 : 0;
    b.carName = car.entityName;

    // Fetched once, since the same ids serve all four wheels.
    const gaSurfaceTypeIds& ids = gaSurfaceTypeIds::instance();
    for (int32_t i = 0; i < 4; ++i) {
        const gaVehicleWheel& w = *car.wheels[i];
        gaVehicleOutputWheel& o = wheels[size_t(i)];
        // The torque is negated for a wheel turning forwards, so a stored 500 goes out as -500 at
        // positive spin; at rest or in reverse it goes out as stored.
        o.brakeTorque = w.angularVelocity > 0.0f ? -w.brakeTorque : w.brakeTorque;
        o.slopeTorque = w.slopeTorque;
        o.angularVelocity = w.angularVelocity;
        o.slipSpeed = 0.0f;
        o.lateralForce = w.lateralForce;
        o.pointVelocity = w.pointVelocity;
        o.longitudinalForce = w.longitudinalForce;
        o.surfaceIndex = w.surfaceIndex;
        o.contactPoint = w.contactPoint;
        o.compression = w.compression;
        o.compressionRate = w.compressionRate;
        // The load the wheel carries at rest, as a force: a share of 300 and an unsprung mass of
        // 20 give 320 * 9.81 = 3139.2.
        const float weight = (w.sprungShare + w.unsprungMass) * 9.81f;
        // Friction limit per unit of static load, so a limit of 4708.8 on a load of 3139.2 gives
        // 1.5. A weightless wheel gets 0 instead of a division by zero.
        o.gripRatio = weight != 0.0f ? w.frictionLimit / weight : 0.0f;
        o.waterDepth = w.waterDepth;
        o.sandDepth = w.sandDepth;
        // Front wheels never count as sliding. The speed tested is the whole car's, while the slip
        // angle is the wheel's own.
        o.sliding = !w.front && std::fabs(b.lateralSpeed) > kSlideLateralSpeed && std::fabs(w.slipAngle) > kSlideSlipAngle;
        o.wheelEntityName = w.wheelEntityName;
        o.lateralSpeed = w.lateralSpeed;
        o.longitudinalSpeed = w.longitudinalSpeed;
        o.slipAngle = w.slipAngle;
        o.slipRatio = w.slipRatio;
        // Comes after gripRatio is set, which it reads. Both speeds are the car's, so the wheels
        // differ here only by surface and grip ratio.
        o.effectIntensity = intensityOf(o.surfaceIndex, b.forwardSpeed, b.lateralSpeed, o.gripRatio, ids);
    }
}
