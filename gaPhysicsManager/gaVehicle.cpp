// gaVehicle: building a car from its parameters (and refusing a set that would divide by zero), placing it,
// reading its controls once a frame and the force-feedback values for the player's wheel.
#include "gaPhysicsManager/gaVehicle.h"

#include <cmath>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enRandom.h"
#include "engine/core/enString.h"
#include "engine/physics/enContact.h"
#include "engine/physics/enPhysicsMath.h"
#include "gaPhysicsManager/gaPhysicsWorld.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"
#include "gaPhysicsManager/gaVehicleMath.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaRaceData.h"

namespace {
// The game's test switches and the two menu flags that would stop force feedback have no key: all off.
constexpr bool kAutoPauseTest = false;
constexpr bool kSkipStartCamTest = false;
constexpr bool kMenuFlags = false;

// Frames without control activity after which the wheel stops vibrating.
constexpr int32_t kIdleFrames = 180;
constexpr float kSteeringScale = 3.058104e-05f;  // 1/32700: the controls' steering to road-wheel radians

// A name without text counts as empty, so the key is then just prefix and suffix; the pieces are
// joined as given, and separators such as "/" have to be part of them.
enName carKey(const char* prefix, enName entityName, const char* suffix) {
    enString key(prefix);
    const char* name = entityName.text();
    key.append(name ? name : "");
    key.append(suffix);
    return enName::fromString(key);
}

enName wheelPartName(enName carName, const char* part, int32_t w) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "/%s%d", part, w);
    return carKey("", carName, suffix);
}

// The result is false in every case, so a failed check can report and leave with a single return
// statement.
bool refuse(const char* key, const char* element, const char* why) {
    std::printf("gaVehicle: %s: element \"%s\" %s; no car is built\n", key ? key : "", element, why);
    return false;
}

bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }
}  // namespace

// The set is copied into a descriptor so that each element can be checked by name and type, and
// the message can name the one at fault. List entries, the derived mass and the divisors follow.
// The first failure ends the check, so a set with several bad values reports just one.
bool gaVehicle::paramsUsable(const gaVehicleParams& p, const char* key) {
    gaVehicleDescriptorXml d;
    d.fillFrom(p);
    for (int32_t i = 0; i < gaVehicleDescriptorXml::kElementCount; ++i) {
        const char* name = gaVehicleDescriptorXml::elementName(i);
        const gaVehicleDescriptorXml::Type type = gaVehicleDescriptorXml::elementType(i);
        if (type == gaVehicleDescriptorXml::FLOAT && !std::isfinite(d.getFloat(name)))
            return refuse(key, name, "is not a finite number");
        if (type == gaVehicleDescriptorXml::VEC3 && !finite3(d.getVec3(name)))
            return refuse(key, name, "is not a finite number");
    }
    // List entries past those a descriptor carries.
    const gaEngineParams& e = p.engine;
    char name[32];
    // A bad x and a bad y are reported alike, under the index of their point.
    for (size_t i = 0; i < e.torqueCurve.points.size(); ++i) {
        if (std::isfinite(e.torqueCurve.points[i].x) && std::isfinite(e.torqueCurve.points[i].y)) continue;
        std::snprintf(name, sizeof name, "TorqueValue%zu", i);
        return refuse(key, name, "is not a finite number");
    }
    // Lists and stems are parallel: an entry's position in one must match the other, or the
    // message names the wrong element.
    const std::vector<float>* lists[3] = {&e.GearRatio, &e.ChangeDownRevs, &e.ChangeUpRevs};
    const char* stems[3] = {"GearRatio", "ChangeDownRevs", "ChangeUpRevs"};
    for (int32_t l = 0; l < 3; ++l) {
        for (size_t i = 0; i < lists[l]->size(); ++i) {
            if (std::isfinite((*lists[l])[i])) continue;
            std::snprintf(name, sizeof name, "%s%zu", stems[l], i);
            return refuse(key, name, "is not a finite number");
        }
    }
    // Written as a negated comparison so that a NaN is refused too. With TotalMass 160 and
    // unsprung masses of 40 front and rear, 160 - 2 x 80 leaves 0, and the chassis would divide by
    // it for its inverse mass.
    if (!(gaVehicleChassis::chassisMass(&p) > 0.0f))
        return refuse(key, "TotalMass", "leaves no positive chassis mass after the four unsprung masses");
    struct Positive {
        const char* element;
        float value;
    };
    const Positive positives[] = {
        {"EngineInertia", e.EngineInertia},
        {"RevLimit", e.RevLimit},
        {"FrontWheelMOI", p.frontAxle.WheelMOI},
        {"RearWheelMOI", p.rearAxle.WheelMOI},
        {"WheelRadiusFront", p.WheelRadiusFront},
        {"WheelRadiusRear", p.WheelRadiusRear},
        {"Length", p.Length},
    };
    for (const Positive& v : positives)
        if (!(v.value > 0.0f)) return refuse(key, v.element, "is not positive");
    return true;
}

// The check has to come first, because the constructor repeats none of it and divides by these
// values straight away.
std::unique_ptr<gaVehicle> gaVehicle::create(int32_t n, const enName* entityName, const gaVehicleParams& params,
                                             const char* key) {
    if (!paramsUsable(params, key)) return nullptr;
    return std::make_unique<gaVehicle>(n, entityName, params);
}

// The parts receive pointers to this car and to its own copy of the parameters, so both must stay
// at one address while the parts live; the caller's set may go away afterwards.
gaVehicle::gaVehicle(int32_t n, const enName* name, const gaVehicleParams& p)
    : sideSign(n % 2 != 0 ? 1 : -1), carIndex(n), params(p), entityName(name ? *name : enName()) {
    for (int32_t w = 0; w < 4; ++w) {
        // The first flag is true for wheels 0 and 1, the second for wheels 1 and 3. The raw array
        // is only a shortcut to the wheels owned by wheelParts.
        wheelParts[size_t(w)] = std::make_unique<gaVehicleWheel>(w < 2, w % 2 == 1);
        wheels[w] = wheelParts[size_t(w)].get();
        wheels[w]->owner = this;
        wheels[w]->params = &params;
        wheels[w]->initialise();
    }
    drivetrain = std::make_unique<gaDrivetrain>();
    drivetrain->owner = this;
    drivetrain->params = &params;
    drivetrain->initialise();
    chassis = std::make_unique<gaVehicleChassis>(&entityName);
    chassis->owner = this;
    // Must be set before initialise, which takes mass, inertia and gravity from it; without
    // parameters the mass would be 0 and have no usable inverse.
    chassis->params = &params;
    chassis->initialise();
    controlState = std::make_unique<gaVehicleControlState>(n, &entityName);
    controlState->vehicle = this;
    controlState->params = &params;
    controlState->initialise();
    bodySystem = std::make_unique<enRigidBodySystem>(0);
    bodySystem->setScheme(enRigidBodySystem::RUNGE_KUTTA_4);
    const enName start = carKey("Race/", entityName, "/Transform");
    enBroker& broker = enBroker::instance();
    if (broker.exists(start)) {
        enMatrix44 m;
        const float* stored = broker.getMatrix(start);
        // The broker's matrix is 16 floats row by row: element 13 lands in row 3, column 1, the y
        // of the position.
        for (int32_t i = 0; i < 16; ++i) m.m[i / 4][i % 4] = stored[i];
        // Left to the end because placing touches chassis, wheels and drivetrain, which must all
        // exist. No world is set yet, so the car is not lifted out of the landscape here.
        placeAt(m);
    }
}

// The parts go while params and entityName, which they point into or were built from, are still
// alive. The output record is not deleted, as the broker owns it.
gaVehicle::~gaVehicle() {
    drivetrain.reset();
    chassis.reset();
    for (auto& w : wheelParts) w.reset();
    controlState.reset();
    bodySystem.reset();
}

enEgg* gaVehicle::findEntity() {
    // Kept while the name index is unchanged: the look-up would find the same, and no entity it found can have
    // been destroyed since (a destruction changes the index).
    const enEggManager& eggs = enEggManager::instance();
    // A failed look-up is not remembered: while entity is null, each call searches again even if
    // the index has not changed.
    if (!entity || eggs.nameChanges() != entityNames) {
        entity = eggs.findByName(entityName);
        entityNames = eggs.nameChanges();
    }
    return entity;
}

// The body is moved first, since the lift at the end works on the car where it now stands. Of the
// two sleep calls the waking one must be last, or the car would stay asleep at its new place. A
// car not yet added to a world is not lifted.
void gaVehicle::placeAt(const enMatrix44& transform) {
    chassis->placeAt(transform);
    for (gaVehicleWheel* w : wheels) w->angularVelocity = 0.0f;
    drivetrain->reset();
    gaVehicleDynamics::sleepWhole(*this, true);
    gaVehicleDynamics::sleepWhole(*this, false);
    if (world) world->liftVehicle(*this);
}

void gaVehicle::readControls() {
    gaVehicleControlState& s = *controlState;
    gaCarControls& c = *s.controls;
    enBroker& broker = enBroker::instance();
    static const enName pauseKey("Controller/Pause");
    static const enName pauseOwnerKey("Controller/PauseOwner");
    static const enName skipKey("Race/SkipStartCam");
    static const enName countdownFinishedKey("Race/CountdownFinished");

    // A steering value of 16350 becomes 0.5; a pedal value of 51 becomes 0.2 and 255 becomes 1.
    s.steering = float(c.steering) * kSteeringScale;
    s.throttle = float(c.throttle) / 255.0f;
    s.brake = float(c.brake) / 255.0f;
    s.handbrake = float(c.handbrake) / 255.0f;
    s.gearUp = c.gearUp != 0;
    s.gearDown = c.gearDown != 0;
    s.holdGears = c.gearHold != 0;
    s.cameraRear = c.lookBack != 0;
    s.reverse = c.reverse != 0;
    s.cameraNext = c.changeView != 0;
    s.fire = c.fire != 0;
    s.spareButton = false;
    // A nonzero value flips the kept state and zero leaves it, so two such frames in a row bring
    // it back to where it was.
    if (c.tractionControl) s.tractionControl = !s.tractionControl;
    const bool resetDown = c.reset != 0;
    // Only the frame in which the button goes down makes a request; holding it does not repeat the
    // reset. The button state is stored before the pause test, so a press made during a pause is
    // used up and does not fire later if the button is still held.
    s.resetRequest = resetDown && !s.lastResetButton;
    s.lastResetButton = resetDown;
    if (broker.getBool(pauseKey)) s.resetRequest = false;
    s.tyreSetCounter = c.driverValue;
    s.activity = c.inputChanged != 0;

    const gaRaceData& race = gaRaceData::instance();
    const bool hasDevice = race.hasCarInputDevice(carIndex);
    if (hasDevice) {
        // A missing controller pauses the game just like the pause button. If several cars ask,
        // the last one to do so stays as owner.
        if (c.pause || !c.controllerPresent) {
            broker.setBool(pauseKey, true);
            broker.setInt(pauseOwnerKey, carIndex);
        }
        if (kAutoPauseTest && carIndex == 0) {
            // With a draw of 2 the counter reads 2, 1, 0 and the pause comes on the third call;
            // the counter is then -1, which makes the next call draw again.
            if (s.autoPauseCountdown < 0) s.autoPauseCountdown = enRandom::instance().nextInt(0, 30);
            if (s.autoPauseCountdown-- == 0) {
                broker.setBool(pauseKey, true);
                broker.setInt(pauseOwnerKey, carIndex);
            }
        }
        if (c.throttleValue > 0.5f || kSkipStartCamTest) broker.setBool(skipKey, true);
    }

    if (!race.getCarFinished(carIndex) && hasDevice && !s.replayPlayback && broker.getBool(countdownFinishedKey) &&
        !kMenuFlags) {
        computeForceFeedback();
    } else if (s.feedbackActive) {
        // Runs once when feedback ends, since the flag is lowered with it; a car without feedback
        // does not write these keys every frame.
        s.clearForceFeedback();
        s.feedbackActive = false;
    }

    // The stage must run before the reset below, which is granted only if lastState is 0 after
    // this update.
    s.raceState->update(s);
    const enRigidBody& b = body();
    // Negative while the car rolls backwards. Taken before a reset, so in the frame of a reset the
    // controller still gets the speed from before it.
    c.forwardSpeed = enDot(b.forwardAxis, b.velocity);
    if (s.resetRequest && s.raceState->lastState == 0) {
        s.resetTransform = c.resetTransform;
        placeAt(s.resetTransform);
    }
    // Cleared whether or not a reset took place, so a refused request is not carried into the next
    // frame.
    c.setLatchedFlag(gaCarControls::LATCH_RESET, false);
    broker.setBool(s.cameraRearKey, s.cameraRear);
    broker.setBool(s.cameraNextKey, s.cameraNext);
}

// Events set vibration components to a level, their sum is written to the broker, and every
// component then fades until the next event. The spring is not kept: it is worked out anew each
// call and stays 0 for an idle driver or when no output record is found.
void gaVehicle::computeForceFeedback() {
    gaVehicleControlState& s = *controlState;
    enBroker& broker = enBroker::instance();
    ++s.tickCount;
    s.feedbackActive = true;
    float spring = 0.0f;
    if (s.activity) s.lastActiveTick = s.tickCount;
    if (!s.activity && s.tickCount - s.lastActiveTick >= kIdleFrames) {
        s.landingVibration = s.surfaceVibration = s.horizontalPush = s.pushVibration = s.slipVibration = 0.0f;
    } else if (const gaVehicleOutputData* out = gaVehicleOutputData::find(s.outputKey)) {
        const enRigidBody& b = body();
        // A hit sets the counter to 10, the next ten calls only count it down, and the eleventh
        // looks at contacts again, so a lasting contact does not renew the push every frame.
        if (s.pushCooldown > 0) {
            --s.pushCooldown;
        } else if (const enContactSummary* contact = chassis->contact) {
            // Only the side counts: the sign of the contact normal along the transform's first row
            // gives a push of -1 or 1.
            s.horizontalPush = enDot(contact->impactNormal, out->block.transform.row(0)) < 0.0f ? -1.0f : 1.0f;
            s.pushCooldown = 10;
            s.pushVibration = 0.5f;
        }
        const gaVehicleOutputWheel* w = out->wheels.data();
        // Needs both wheels of the first pair on the same known surface; otherwise the last value
        // just fades. At 3.5 m/s on surface 1 the result is 0.35 x 0.5 = 0.175.
        if (w[0].surfaceIndex == w[1].surfaceIndex && w[0].surfaceIndex != -1) {
            const int32_t surface = w[0].surfaceIndex;
            const float base = surface == 1 ? 0.35f : surface == 3 ? 0.25f : surface == 4 ? 0.2f : 0.0f;
            const float speed = enLength(b.velocity) * 0.14285715f;  // full strength from 7 m/s
            s.surfaceVibration = base * (speed < 1.0f ? speed : 1.0f);
        }
        float maxSlip = 0.0f;
        for (int32_t i = 2; i < 4; ++i) {
            const float along = std::fabs(w[i].longitudinalSpeed);
            // Below 0.1 along the wheel the ratio would blow up, so slip counts as 0 there. A
            // lateral speed of 1 at 4 along gives 0.25.
            const float slip = along > 0.1f ? std::fabs(w[i].lateralSpeed) / along : 0.0f;
            if (slip > maxSlip) maxSlip = slip;
        }
        s.maxSlip = maxSlip;
        // Full up to a slip of 0.2, then falling: 0.6 gives 0.5, and 1 or more gives 0.
        const float o = gaClamp((1.0f - maxSlip) * 1.25f, 0.0f, 1.0f);
        const float water = (w[0].waterDepth + w[1].waterDepth) * 0.5f;
        const float grip = (w[0].gripRatio + w[1].gripRatio) * 0.25f;
        // Two grip ratios of 1 give 0.5. A mean water depth of 0.55 adds (0.55 - 0.1) x 1.1111 =
        // 0.5, which brings the spring to its limit of 1 if the slip is low.
        spring = gaClamp(o * (water > 0.1f ? grip + (water - 0.1f) * 1.1111112f : grip), 0.0f, 1.0f);
        if (maxSlip > 0.2f) s.slipVibration = 0.2f;
        if (w[0].compression > 0.0f && w[1].compression > 0.0f) {
            // The mean is taken before the absolute value, so one wheel compressing while the
            // other extends cancels out. A rate of 6 gives 0.5, and 10 or more gives 1.
            const float rate = std::fabs((w[0].compressionRate + w[1].compressionRate) * 0.5f);
            if (rate > 2.0f) s.landingVibration = (rate - 2.0f) / 8.0f < 1.0f ? (rate - 2.0f) / 8.0f : 1.0f;
        }
    }
    float strength = s.slipVibration + s.pushVibration + s.surfaceVibration + s.landingVibration;
    if (strength > 1.0f) strength = 1.0f;
    const enRigidBody& b = body();
    broker.setFloat(s.horizontalPushKey, s.horizontalPush);
    broker.setFloat(s.vibrationStrengthKey, strength);
    // Follows forward speed: 10 m/s gives 2.8, 50 m/s reaches the ceiling of 14, and standing or
    // reversing gives 0.2.
    broker.setFloat(s.vibrationFrequencyKey, gaClamp(0.28f * enDot(b.forwardAxis, b.velocity), 0.2f, 14.0f));
    broker.setFloat(s.springStrengthKey, spring);
    broker.setFloat(s.stiffnessKey, spring);
    // Fading comes after the keys are written, so an event is felt at full level first: a push
    // vibration runs 0.5, 0.4, 0.32, and the sideways push halves from 1 to 0.5 to 0.25.
    s.landingVibration *= 0.8f;
    s.surfaceVibration *= 0.8f;
    s.pushVibration *= 0.8f;
    s.slipVibration *= 0.8f;
    s.horizontalPush *= 0.5f;
    s.lastStrength = strength;
}

enName gaVehicle::wheelEntityName(enName carName, int32_t w) { return wheelPartName(carName, "Wheel", w); }
enName gaVehicle::axleEntityName(enName carName, int32_t w) { return wheelPartName(carName, "Axe", w); }
enName gaVehicle::springEntityName(enName carName, int32_t w) { return wheelPartName(carName, "Spring", w); }

// A record already there is kept, so repeated calls do not replace it, and a null name makes none.
// This does not attach the record to the car; bindOutputRecord does that afterwards.
void gaVehicle::ensureOutputRecord() {
    if (gaVehicleOutputData::find(entityName) || entityName.isNull()) return;
    enBroker& broker = enBroker::instance();
    broker.setObject(entityName, new gaVehicleOutputData());
    broker.setScope(entityName, 0);
}

// The car's pointer is overwritten even when nothing is found, so it becomes null rather than
// keeping an earlier record.
gaVehicleOutputData* gaVehicle::bindOutputRecord() {
    gaVehicleOutputData* record = gaVehicleOutputData::find(entityName);
    if (record) {
        record->block.bound[0] = record->block.bound[1] = true;
        record->block.carName = entityName;
    }
    output = record;
    return record;
}
