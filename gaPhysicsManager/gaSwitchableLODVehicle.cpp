// gaSwitchableLODVehicle: the kinematic drive with its probes and published transforms, the hand-over to and
// from the chassis body, the placement that hides the car for two updates, and the traffic sound.
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"

#include <cmath>
#include <cstring>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enQuat.h"
#include "engine/core/enString.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/enSoundObjects.h"
#include "gaPhysicsManager/gaDriverShownSwitch.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"
#include "gaPhysicsManager/gaVehicleMath.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/control/gaCarControls.h"

namespace {
// Moves a car in one of two ways and hands it over between them. update() picks the step:
// simpleStep moves the car kinematically along the ground, publishes its transforms and drags the
// chassis body along, while fullStep leaves the motion to the rigid body and copies the entity's
// pose back. The flags fullActive and simpleActive record which ran last, so hand-over work is
// done only on a change. driveSimple supplies the speed and turn that simpleStep consumes. A
// placement hides the car, and update() counts down until it may show again.
constexpr float kStopSpeed = 0.1f;          // slower than this the kinematic car stands
constexpr float kTurnRate = 0.20943952f;    // heading change per unit of steering, speed and time (12 deg)
constexpr float kFrontWheelTurn = 0.2617994f;  // full steering turns the front wheels 15 degrees
constexpr float kWheelQuarterTurn = 1.5705f;   // car axes into the wheel model's
// An up axis with a y of 0.995 leans about 5.7 degrees from the vertical.
constexpr float kTiltedUp = 0.995f;         // an up axis below this has the car on a slope: probe nearer
constexpr float kNearProbeReach = 0.5f;
// A normal with a y of 0.5 belongs to ground sloping at 60 degrees.
constexpr float kSteepGround = 0.5f;        // ground steeper than this keeps the car upright
constexpr float kGroundProbe = 30.0f;
constexpr int32_t kSoundStartTicks = 30;
constexpr float kSoundSpeed = 0.5f;
constexpr float kSoundFade = 0.75f;
constexpr float kSteeringRaw = 32700.0f;

// The count of live objects; each constructor takes the current value as its instanceIndex, which
// update() uses to spread staggered work.
int32_t g_instances = 0;

enEgg* lookUp(enName name) { return name.isNull() ? nullptr : enEggManager::instance().findByName(name); }

// Rows are axes here, so row 2, the forward axis, becomes (sin, 0, cos): a quarter turn points it
// along +x.
enMatrix44 yawMatrix(float angle) {
    enMatrix44 m = enMatrix44::identity();
    const float c = std::cos(angle), s = std::sin(angle);
    m.m[0][0] = c, m.m[0][2] = -s;
    m.m[2][0] = s, m.m[2][2] = c;
    return m;
}

void setRow(enMatrix44& m, int32_t r, const enVector3& v, float w) {
    m.m[r][0] = v.x, m.m[r][1] = v.y, m.m[r][2] = v.z, m.m[r][3] = w;
}

enMatrix44 frame(const enVector3& side, const enVector3& up, const enVector3& forward, const enVector3& position) {
    enMatrix44 m;
    setRow(m, 0, side, 0.0f);
    setRow(m, 1, up, 0.0f);
    setRow(m, 2, forward, 0.0f);
    setRow(m, 3, position, 1.0f);
    return m;
}

// The body's pose from a transform whose rows are its axes: its rotation is the transpose of the 3x3 block.
void poseBody(enRigidBody& b, const enMatrix44& t) {
    const enMatrix33 r{{t.m[0][0], t.m[1][0], t.m[2][0], t.m[0][1], t.m[1][1], t.m[2][1], t.m[0][2], t.m[1][2], t.m[2][2]}};
    enQuat::fromMatrix3(r, b.orientation);
    b.updateDerived();
}

// The ground where the probe from above first enters it. The records of a solid piece come in the piece's
// own order, which may start at the probe's far end, and an end inside the solid has no face (zero normal):
// the record with a face nearest the probe's start is the ground, wherever the list puts it.
const enSegmentQuery* entryNearest(const std::vector<enSegmentQuery>& hits, const enVector3& from) {
    // The result points into hits and is good only until that vector is filled again. It is null
    // when no record has a face.
    const enSegmentQuery* best = nullptr;
    float bestDistance = 0.0f;
    for (const enSegmentQuery& h : hits) {
        if (h.hitNormal[0] == 0.0f && h.hitNormal[1] == 0.0f && h.hitNormal[2] == 0.0f) continue;
        const float d = (enVector3{h.hitPoint[0], h.hitPoint[1], h.hitPoint[2]} - from).lengthSquared();
        if (!best || d < bestDistance) {
            best = &h;
            bestDistance = d;
        }
    }
    return best;
}

void clearFlag(enEgg* egg, uint8_t flag) {
    if (egg && egg->part3d()) egg->part3d()->flags3d &= uint8_t(~flag);
}
void setFlag(enEgg* egg, uint8_t flag) {
    if (egg && egg->part3d()) egg->part3d()->flags3d |= flag;
}
}  // namespace

gaSwitchableLODVehicle::gaSwitchableLODVehicle() : enAI(kClassName), instanceIndex(g_instances++) {}

gaSwitchableLODVehicle::~gaSwitchableLODVehicle() { --g_instances; }

// Looked up afresh on each call and not cached, so it can be null at any time: no manager, or no
// car for this entity. Callers have to check.
gaVehicle* gaSwitchableLODVehicle::vehicle() {
    gaPhysicsManager* manager = gaPhysicsManager::find();
    return manager ? manager->findVehicleForEntity(entity()) : nullptr;
}

void gaSwitchableLODVehicle::start(enEgg* egg) {
    m_entity = egg ? egg->handle() : enEggHandle();
    headingTurn = enMatrix44::identity();
    speed = 0.0f;
    maxSpeed = 18.0f;
    brakingDeceleration = 48.0f;
    acceleration = 12.0f;
    initialProbeReach = probeReach = 3.0f;
    pseudoGear = 1;
    enabled = false;
    taken = 0;
    firstUpdate = true;
    m_landscapeName = enName("landscape");
    // The emitter plays and loops from the start but at volume 0; soundStep raises the volume
    // later.
    emitter = std::make_unique<enSoundEmitter>();
    emitter->sound = enName("vehicles/traffic");
    emitter->volume = 0.0f;
    emitter->looping = 1;
    emitter->playing = 1;
    emitter->changed = 1;
    if (egg) {
        emitter->attached = egg->handle();
        for (int32_t i = 0; i < 3; ++i) emitter->position[i] = egg->part3d()->transform.m[3][i];
        transformKey = AISimulateeTransform::makePhysicsTransformKey(egg);
        // "Car12" drives "Driver12": the first three characters give way to "Driver".
        const char* name = egg->name().text();
        enString driver("Driver");
        // A name of three characters or fewer gives plain "Driver".
        driver.append(name && std::strlen(name) > 3 ? name + 3 : "");
        driverName = enName::fromString(driver);
    }
}

void gaSwitchableLODVehicle::driveSimple(float t, float b, float s) {
    throttle = gaClamp(t, 0.0f, 1.0f);
    brake = gaClamp(b, 0.0f, 1.0f);
    steering = gaClamp(s, -1.0f, 1.0f);
    // From speed 10 with dt 0.1, full throttle gives 10 + 12 * 0.1 = 11.2 and full brake 10 - 48 *
    // 0.1 = 5.2. The limits below keep the result at zero or between kStopSpeed and maxSpeed, so
    // braking ends in a standstill and not in reverse.
    speed += acceleration * dt * throttle - brakingDeceleration * dt * brake;
    if (speed > maxSpeed) speed = maxSpeed;
    if (speed < kStopSpeed) speed = 0.0f;
    // The turn grows with speed, so a standing car does not rotate. Full steering at speed 10 for
    // a dt of 0.1 turns it by 12 degrees.
    headingTurn = yawMatrix(steering * dt * speed * kTurnRate);
    // By now the kinematic speed and turn are updated; a frozen game only keeps the inputs from
    // reaching the car's controls.
    if (enEggManager::instance().frozen()) return;
    gaVehicle* car = vehicle();
    if (!car || !car->controlState || !car->controlState->controls) return;
    gaCarControls& c = *car->controlState->controls;
    c.setThrottle(throttle);
    // The lowest bit is cleared, so full brake is stored as 254 and half brake as 126.
    c.brake = uint8_t(uint8_t(brake * 255.0f) & 0xFE);
    static const enName replayKey("Replay/ReallyStartReplay");
    // Steering is passed on only while this key is set, with its sign reversed: 1 becomes -32700.
    if (enBroker::instance().getBool(replayKey)) c.setSteeringRaw(int32_t(-steering * kSteeringRaw));
}

// Under a grant the body is the authority, and its velocity along the forward axis can be negative
// when the car rolls backwards. Otherwise, or without a car, the kinematic speed answers.
float gaSwitchableLODVehicle::forwardSpeed() {
    if (!granted) return speed;
    gaVehicle* car = vehicle();
    if (!car) return speed;
    const enRigidBody& b = car->body();
    return enDot(b.forwardAxis, b.velocity);
}

void gaSwitchableLODVehicle::setSpeed(float v) {
    gaVehicle* car = granted ? vehicle() : nullptr;
    if (!car) {
        speed = v;
        return;
    }
    enRigidBody& b = car->body();
    const enEgg* egg = entity();
    // The whole velocity is replaced by one along the entity's forward axis, so drift across that
    // axis is lost. The momentum is rewritten with it, because the two must agree.
    const enVector3 along = egg ? egg->part3d()->transform.row(2) : b.forwardAxis;
    b.velocity = along * v;
    b.linearMomentum = b.velocity * b.mass;
}

void gaSwitchableLODVehicle::freeze() {
    // Cleared before the look-up, so the kinematic car stops even when there is no body.
    speed = 0.0f;
    gaVehicle* car = vehicle();
    if (!car) return;  // no body to change
    car->body().makeImmovable();
    for (gaVehicleWheel* w : car->wheels) w->angularVelocity = 0.0f;
}

void gaSwitchableLODVehicle::setDriverActive(bool active) {
    if (gaDriverShownSwitch* driver = gaDriverShownSwitch::of(lookUp(driverName))) driver->setShown(active);
}

void gaSwitchableLODVehicle::hide(enEgg* egg, gaVehicle* car) {
    clearFlag(egg, EN3D_INTERPOLATED | EN3D_VISIBLE);
    if (car)
        for (gaVehicleWheel* w : car->wheels) clearFlag(lookUp(w->wheelEntityName), EN3D_INTERPOLATED);
    // Counted down by update(): the first update after a placement leaves 1, the second reaches 0
    // and shows the car, its wheels and the driver again.
    showDelay = 2;
    setDriverActive(false);
}

void gaSwitchableLODVehicle::placeAt(float x, float y, float z) {
    m_position = {x, y, z};
    enEgg* egg = entity();
    gaVehicle* car = vehicle();
    if (egg) {
        en3d& part = *egg->part3d();
        // Only the position row changes; the rotation stays until placeAtDirection sets it.
        part.transform.m[3][0] = x, part.transform.m[3][1] = y, part.transform.m[3][2] = z;
        hide(egg, car);
        placeWheels(car, part.transform);
    } else {
        showDelay = 2;
        setDriverActive(false);
    }
    // Both axes return to the placed ones, which matters for a following placeAtDirection: it
    // builds its side axis from up.
    up = placedUp;
    forward = placedForward;
}

void gaSwitchableLODVehicle::placeAtDirection(const enVector3& direction) {
    placedForward = direction;
    forward = direction;
    const enVector3 side = enVector3::normalizeOrZero(enCross(up, direction), 0.0);
    enEgg* egg = entity();
    if (egg) {
        en3d& part = *egg->part3d();
        const enVector3 position = part.transform.row(3);
        part.transform = frame(side, up, direction, position);
        // simpleStep prefers the matrix stored under this key to the entity's own, so without this
        // the next step would go on with the old heading.
        enBroker::instance().setMatrix(transformKey, &part.transform.m[0][0]);
        hide(egg, vehicle());
    } else {
        showDelay = 2;
        setDriverActive(false);
    }
}

void gaSwitchableLODVehicle::placeWheels(gaVehicle* car, const enMatrix44& t) {
    if (!car) return;
    const gaVehicleParams& p = car->params;
    enBroker& broker = enBroker::instance();
    const enVector3 side = t.row(0), upAxis = t.row(1), ahead = t.row(2), origin = t.row(3);
    for (int32_t i = 0; i < 4; ++i) {
        gaVehicleWheel& w = *car->wheels[i];
        const bool front = i < 2;
        const float yaw = (front ? steering * kFrontWheelTurn : 0.0f) + kWheelQuarterTurn;
        enMatrix44 turned;
        enMatrix44::multiplyRotation(t, yawMatrix(yaw), turned);
        const float halfTrack = 0.5f * (front ? p.TrackWidthFront : p.TrackWidthRear);
        const float across = (i % 2 == 1 ? halfTrack : -halfTrack);
        const float along = (front ? 0.5f : -0.5f) * p.WheelBase;
        setRow(turned, 3, origin + side * across + ahead * along, 1.0f);
        (void)upAxis;
        if (!w.transformKey.isNull()) broker.setMatrix(w.transformKey, &turned.m[0][0]);
        const float radius = front ? p.WheelRadiusFront : p.WheelRadiusRear;
        // Rolling without slip: speed 9 on a radius of 0.3 spins at 30. A zero radius gives 0 and
        // avoids the division.
        w.angularVelocity = speed < kStopSpeed || radius <= 0.0f ? 0.0f : speed / radius;
        if (speed < kStopSpeed) w.angularAcceleration = 0.0f;
    }
}

void gaSwitchableLODVehicle::update(enEgg* egg) {
    if (!egg) return;
    // With staggering on, one tick in four is this object's: index 5 gets ticks 1, 5, 9 and so on.
    // With it off, each update counts.
    staggerTick = staggering ? (enFrameCounters::instance().engineCounter().ticks & 3) == (instanceIndex & 3) : true;
    gaVehicle* car = vehicle();
    enEggManager& eggs = enEggManager::instance();
    // Runs once after start(), which arms it again. The car is looked up here through the manager,
    // and its length and wheels are prepared only when it is found.
    if (firstUpdate) {
        egg->flags |= EN_EGG_FREEZABLE;
        if (car) {
            halfLength = car->params.Length * 0.5f;
            for (int32_t i = 0; i < 4; ++i) {
                gaVehicleWheel& w = *car->wheels[i];
                w.spareFlags[0] = false;  // shown
                enEgg* wheelEgg = lookUp(w.wheelEntityName);
                clearFlag(wheelEgg, EN3D_VISIBLE);
                if (wheelEgg && wheelEgg->behaviour(0)) wheelEgg->behaviour(0)->flag = 0;
                const float radius = i < 2 ? car->params.WheelRadiusFront : car->params.WheelRadiusRear;
                w.angularVelocity = radius > 0.0f ? speed / radius : 0.0f;
            }
        }
        firstUpdate = false;
    }
    if (showDelay > 0 && --showDelay == 0) {
        setFlag(egg, EN3D_VISIBLE | EN3D_INTERPOLATED);
        if (car)
            for (gaVehicleWheel* w : car->wheels) {
                setFlag(lookUp(w->wheelEntityName), EN3D_INTERPOLATED);
                w->spareFlags[0] = true;
            }
        setDriverActive(true);
    }
    if (car) {
        // Repeated on each update while disabled, so a car that something else woke is put back to
        // sleep.
        if (!enabled) gaVehicleDynamics::sleepWhole(*car, true);
        for (gaVehicleWheel* w : car->wheels) w->spareFlags[0] = enabled;
    }
    // A placement keeps the car hidden until its two updates have passed.
    if (showDelay == 0) {
        if (enabled) setFlag(egg, EN3D_VISIBLE);
        else clearFlag(egg, EN3D_VISIBLE);
    }
    // Set before the step; a disabled car gets an empty mask and a full one comes back with
    // enabled.
    egg->collisionMask = enabled ? 0xFFFFFFFFu : 0u;
    if (enabled) {
        if (forceFullDynamics || granted) fullStep(egg, car);
        else simpleStep(egg, car);
    }
    forward = egg->part3d()->transform.row(2);
    soundStep(egg);
    (void)eggs;
    // The grant is a countdown that contact does not refill. From a full counter of 3, granted
    // updates leave 2, 1 and 0; the next one still runs its step, then withdraws the grant and
    // refills the counter.
    if (grantTicks == 0) {
        granted = false;
        grantTicks = kGrantTicks;
    }
    if (granted) --grantTicks;
}

void gaSwitchableLODVehicle::simpleStep(enEgg* egg, gaVehicle* car) {
    forceFullDynamics = false;
    if (car) gaVehicleDynamics::sleepWhole(*car, true);
    simpleActive = true;
    // Only on the change from full dynamics: the kinematic state takes over the body's forward
    // speed and the entity's position, so the car goes on from where physics left it.
    if (fullActive) {
        fullActive = false;
        if (car) {
            if (car->output) car->output->block.bound[0] = false;
            const enRigidBody& b = car->body();
            speed = enDot(b.forwardAxis, b.velocity);
            if (speed < 0.0f) speed = 0.0f;  // the kinematic speed is never negative
        }
        m_position = egg->part3d()->transform.row(3);
    }
    // Each threshold belongs to the higher gear: speed 5 gives 3, and 12 gives 3 as well.
    pseudoGear = speed == 0.0f ? 1 : speed < 5.0f ? 2 : speed < 15.0f ? 3 : speed < 35.0f ? 4 : 5;

    enBroker& broker = enBroker::instance();
    enMatrix44 t = egg->part3d()->transform;
    // The last published matrix wins over the entity's transform, so successive turns build on
    // each other.
    if (broker.exists(transformKey))
        if (const float* stored = broker.getMatrix(transformKey)) std::memcpy(&t.m[0][0], stored, sizeof t.m);
    // headingTurn is not reset here; it is applied again on each simple step until driveSimple
    // computes a new one.
    enMatrix44::multiplyRotation(t, headingTurn, t);
    if (t.m[1][1] < kTiltedUp) probeReach = kNearProbeReach;

    enSceneQuery& scene = *enCollisionQuery::instance().sceneQuery;
    enEgg* landscape = lookUp(m_landscapeName);
    const enVector3 ahead = t.row(2);
    // The probe starts at the nose. With a half length of 2 and a reach of 3 it covers 2 to 5
    // units ahead of the centre. A hit stops the car before the move below, so it does not advance
    // in this step.
    const enVector3 probeFrom = m_position + ahead * halfLength;
    scene.allHits(probeFrom, probeFrom + ahead * probeReach, landscape, hits);
    if (!hits.empty()) speed = 0.0f;

    m_previousPosition = m_position;
    m_position = m_previousPosition + ahead * (speed * dt);
    // Probes at the new position, from 30 above to 30 below. If nothing with a face is found,
    // groundPoint and groundNormal keep their last values and the car rides on at that height.
    scene.allHits(m_position + enVector3{0, kGroundProbe, 0}, m_position - enVector3{0, kGroundProbe, 0}, landscape, hits);
    if (const enSegmentQuery* h = entryNearest(hits, m_position + enVector3{0, kGroundProbe, 0})) {
        groundPoint = {h->hitPoint[0], h->hitPoint[1], h->hitPoint[2]};
        groundNormal = {h->hitNormal[0], h->hitNormal[1], h->hitNormal[2]};
    }
    if (car) {
        const gaVehicleParams& p = car->params;
        // Ground at 10, ride height 0.2, wheel radius 0.35 and a centre of gravity offset of 0.1
        // put the car at 10.45.
        m_position.y = groundPoint.y + p.frontAxle.RideHeight + p.WheelRadiusFront - p.COGOffsetY;
    }
    if (groundNormal.y < kSteepGround) groundNormal = {0, 1, 0};

    up = groundNormal;
    // Crossing twice makes the three axes perpendicular: side comes from the ground normal and the
    // old heading, then forward is rebuilt from side and up, which tilts the heading along the
    // slope.
    const enVector3 side = enVector3::normalizeOrZero(enCross(up, ahead), 0.0);
    forward = enCross(side, up);
    const enMatrix44 placed = frame(side, up, forward, m_position);
    broker.setMatrix(transformKey, &placed.m[0][0]);
    if (car) {
        enRigidBody& b = car->body();
        // The position goes in before poseBody, whose updateDerived then covers position and
        // orientation together.
        b.position = m_position;
        poseBody(b, placed);
    }
    placeWheels(car, placed);
}

void gaSwitchableLODVehicle::fullStep(enEgg* egg, gaVehicle* car) {
    // Read before the flags change; it is true only for the first full step after another mode.
    const bool fromSimple = !fullActive;
    simpleActive = false;
    fullActive = true;
    const enMatrix44& t = egg->part3d()->transform;
    if (fromSimple && car) {
        egg->collisionMask = 0xFFFFFFFFu;
        gaVehicleDynamics::sleepWhole(*car, false);
        if (car->output) car->output->block.bound[0] = true;
        gaVehicleControlState& c = *car->controlState;
        c.throttle = throttle;
        c.brake = brake;
        c.steering = steering;
        enRigidBody& b = car->body();
        // The orientation has to come first, since the next line turns the centre of mass offset
        // by the body's rotation.
        poseBody(b, t);
        b.position = m_position + enMul(b.rotation, b.centreOfMassOffset);
        // The body inherits the kinematic speed: mass 1000 at speed 15 gives a momentum of 15000
        // along the forward axis, without spin. The second updateDerived is needed because
        // position and momenta changed after the one in poseBody.
        b.linearMomentum = t.row(2) * (b.mass * speed);
        b.angularMomentum = enVector3{};
        b.updateDerived();
        for (int32_t i = 0; i < 4; ++i) {
            gaVehicleWheel& w = *car->wheels[i];
            const float radius = i < 2 ? car->params.WheelRadiusFront : car->params.WheelRadiusRear;
            w.angularAcceleration = 0.0f;
            // The wheels start at rolling speed, 40 for speed 12 and radius 0.3, so the hand-over
            // does not begin with slipping tyres.
            w.angularVelocity = radius > 0.0f ? speed / radius : 0.0f;
        }
        gaVehicleDynamics::publish(*car);
    }
    // Copied on each full step, so the kinematic fields follow the physics and queries or a later
    // simpleStep do not see a stale pose.
    m_position = t.row(3);
    up = t.row(1);
    forward = t.row(2);
    if (car && car->output && car->output->block.inContact) granted = true;  // full dynamics while it touches
}

void gaSwitchableLODVehicle::soundStep(enEgg* egg) {
    if (!emitter) return;
    ++soundTicks;
    // The first 29 counted calls leave the emitter as start() made it, silent.
    if (soundTicks < kSoundStartTicks) return;
    emitter->changed = 1;
    static const enName volumeKey("Sound/SFX/Volume");
    const bool visible = egg->part3d() && (egg->part3d()->flags3d & EN3D_VISIBLE);
    // When all conditions hold the volume jumps straight to the setting; otherwise it fades by a
    // quarter per call, such as 0.8, 0.6, 0.45.
    if (speed > kSoundSpeed && visible && !enSoundManager::instance().silenced && !enEggManager::instance().frozen())
        emitter->volume = enBroker::instance().getFloat(volumeKey);
    else
        emitter->volume *= kSoundFade;
}
