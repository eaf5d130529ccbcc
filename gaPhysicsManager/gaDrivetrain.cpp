// gaDrivetrain: engine torque from the curve, a clutch that pulls the engine towards the wheels' speed, the
// automatic and manual gearbox with timed and instant shifts, and the differential behind them.
#include "gaPhysicsManager/gaDrivetrain.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "engine/core/enEgg.h"
#include "engine/physics/enPhysicsMath.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleMath.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "gaPhysicsManager/gaVehicleWheel.h"

namespace {
constexpr float kRpmToRadPerSecond = 0.10471967f;
// A shift needs this many gearbox runs since the last timed shift began (a waived wait excepted).
constexpr int32_t kShiftWait = 15;
// The gear-change counter of the output record after a timed shift begins.
constexpr int32_t kGearChangeShown = 10;
// Speeds (m/s) below which the automatic gearbox holds gears 2 to 6.
constexpr float kGearTopSpeeds[] = {10.0f, 20.0f, 30.0f, 40.0f, 50.0f};
}  // namespace

// The spin form holds only while the spin body's own state calls are the drivetrain's.
static_assert(std::is_same_v<decltype(&gaDrivetrain::setState), void (enSpinBody::*)(const float*)> &&
                  std::is_same_v<decltype(&gaDrivetrain::getState), void (enSpinBody::*)(float*) const> &&
                  std::is_same_v<decltype(&gaDrivetrain::derivative), void (enSpinBody::*)(float*)>,
              "gaDrivetrain keeps enSpinBody's state calls");

gaDrivetrain::gaDrivetrain() : differential(std::make_unique<gaDifferential>()) {
    form = SPIN;
    for (bool& available : gearAvailable) available = true;
}

void gaDrivetrain::initialise() {
    enSpinBody::initialise();
    if (!params) return;
    const gaEngineParams& e = params->engine;
    driveShaftInertia = e.DriveShaftInertia;
    engineInertia = e.EngineInertia;
    maxSpeed = e.RevLimit * kRpmToRadPerSecond;
    inverseMaxSpeed = 1.0f / maxSpeed;
    idleSpeed = e.IdleRevs * kRpmToRadPerSecond;
    finalDrive = e.GearRatioDiff;
    peakTorque = e.PeakTorque;
    engineDamping = e.EngineDamping;
    liftOffDamping = e.LiftOffEngineDamping;
    maxClutchTorque = e.MaxClutchTorque;
    gearCount = e.Gears < 0 ? 0 : e.Gears;
    if (gearCount > kMaxGears) {
        std::printf("gaDrivetrain: %d gear positions; the gearbox uses the first %d\n", gearCount, kMaxGears);
        gearCount = kMaxGears;
    }
    const auto entry = [](const std::vector<float>& list, int32_t i) {
        return size_t(i) < list.size() ? list[size_t(i)] : 0.0f;
    };
    gearRatios.assign(size_t(gearCount), 0.0f);
    downShiftSpeeds.assign(size_t(gearCount), 0.0f);
    upShiftSpeeds.assign(size_t(gearCount), maxSpeed);
    for (int32_t i = 0; i < gearCount; ++i) {
        gearRatios[size_t(i)] = entry(e.GearRatio, i);
        downShiftSpeeds[size_t(i)] = entry(e.ChangeDownRevs, i) * maxSpeed * 0.01f;  // per cent of the rev limit
    }
    torqueCurve = e.torqueCurve;
    automatic = e.AutoGears;
    clutchSwitchTime = e.ClutchSwitchTime;
    for (int32_t i = 0; i < gearCount; ++i) gearAvailable[i] = true;

    gaDifferential& d = *differential;
    d.centreBias = gaDifferential::storedBias(e.CentreLSDBias);
    d.frontBias = gaDifferential::storedBias(e.FrontLSDBias);
    d.rearBias = gaDifferential::storedBias(e.RearLSDBias);
    d.brakeBias = e.BrakeBias;
    d.driveMode = gaDifferential::driveModeFor(e.DriveType);
    if (owner) {
        const int32_t order[4] = {1, 0, 3, 2};
        for (int32_t i = 0; i < 4; ++i) d.nodes[i].wheel = owner->wheels[order[i]];
    }
    d.drivetrain = this;
    inertia = inertiaFor(gear);
    secondValue = 1.0f / inertia;
}

float gaDrivetrain::inertiaFor(int32_t g) const {
    const float ratio = g == NEUTRAL ? 0.0f : ratioOf(g);
    if (ratio == 0.0f) return engineInertia;
    const float i = engineInertia + driveShaftInertia / ratio;
    // A short reverse ratio could make the sum negative; the engine alone still turns.
    return i > 0.0f ? i : engineInertia;
}

void gaDrivetrain::setInertiaKeepingSpeed(float i) {
    inertia = i;
    secondValue = 1.0f / i;
    angularMomentum = i * angularVelocity;
}

float gaDrivetrain::engineTorqueAt(float throttle) const {
    if (!(angularVelocity < maxSpeed && torqueCurve.count() > 0)) return 0.0f;
    const float full = peakTorque * torqueCurve.value(angularVelocity * inverseMaxSpeed);
    return throttle == 1.0f ? full : full * throttle;  // x * 1 is x: full throttle waits for one product less
}

float gaDrivetrain::torqueAt(float throttle) const {
    const float t = gaClamp(throttle, 0.0f, 1.0f);
    const float damping = liftOffDamping + t * (engineDamping - liftOffDamping);
    return engineTorqueAt(t) - damping * angularVelocity;
}

bool gaDrivetrain::haveOutput() {
    if (!output) output = gaVehicleOutputData::find(carName);
    return output != nullptr;
}

void gaDrivetrain::evaluate(float throttle) {
    if (!haveOutput()) return;
    if (automatic && !shiftComplete) throttle = 0.0f;  // no drive while an automatic shift is under way
    const float speed = angularVelocity > 0.0f ? angularVelocity : 0.0f;
    const float damping = liftOffDamping + throttle * (engineDamping - liftOffDamping);
    engineTorque = engineTorqueAt(throttle) - damping * speed;

    const float ratio = ratioOf(gear);
    const int32_t mode = differential->driveMode;
    float spins = 0.0f;
    int32_t driven = 0;
    if (owner) {
        for (const gaVehicleWheel* w : owner->wheels) {
            if (!w || driven == 4) continue;
            const bool isDriven =
                mode == gaDifferential::ALL_WHEELS || (mode == gaDifferential::FRONT_WHEELS ? w->front : !w->front);
            if (!isDriven) continue;
            spins += w->angularVelocity;
            ++driven;
        }
    }
    float wheelSide = 0.0f;
    if (driven > 0 && gearCount > 0) {
        // Halving and quartering by multiplication give the quotient to the bit.
        const float shaft = spins * ratio * finalDrive;
        wheelSide = driven == 2 ? shaft * 0.5f : driven == 4 ? shaft * 0.25f : shaft / float(driven);
        if (wheelSide < 0.0f) wheelSide = 0.0f;
    }
    float engagement = 0.0f;
    bool engaged = false;
    if (gear != NEUTRAL) {
        const float e = 1.0f - (inverseMaxSpeed * std::fabs(speed - wheelSide) - 0.1f) * 1.5f;
        // gaClamp(e, 0.5, 1) with its upper bound tested first and branched on: an engaged clutch's engagement
        // of 1 then does not wait for the slip it comes from.
        if (e > 1.0f) [[likely]]
            engaged = true;
        else
            engagement = e < 0.5f ? 0.5f : e;
    }
    const float clutch = gaClamp((wheelSide - speed) * 5.0f, -maxClutchTorque, maxClutchTorque);
    // 1 * clutch is clutch to the bit: branched on, an engaged clutch's torques skip the product.
    if (engaged) [[likely]] {
        torque = clutch + engineTorque;
        wheelTorque = gearCount > 0 ? (engineTorque - clutch) * ratio * finalDrive : 0.0f;
    } else {
        torque = engagement * clutch + engineTorque;
        wheelTorque = gearCount > 0 ? (engineTorque - engagement * clutch) * ratio * finalDrive : 0.0f;
    }
    // inertiaFor(gear) and its inverse depend on nothing but these three.
    const uint32_t ratioBits = std::bit_cast<uint32_t>(gear == NEUTRAL ? 0.0f : ratio);
    const uint32_t engineBits = std::bit_cast<uint32_t>(engineInertia);
    const uint32_t shaftBits = std::bit_cast<uint32_t>(driveShaftInertia);
    HeldInertia& held = m_heldInertia;
    if (!held.valid || held.ratio != ratioBits || held.engine != engineBits || held.shaft != shaftBits) {
        held.inertia = inertiaFor(gear);
        held.inverse = 1.0f / held.inertia;
        held.ratio = ratioBits, held.engine = engineBits, held.shaft = shaftBits;
        held.valid = true;
    }
    // setInertiaKeepingSpeed with the held values.
    inertia = held.inertia;
    secondValue = held.inverse;
    angularMomentum = held.inertia * angularVelocity;
    // Last, so that nothing waits across the call: the differential reads none of the engine's values above and
    // writes only its nodes and the wheels' torques.
    differential->run(wheelTorque);
}

void gaDrivetrain::setPeakTorque(float t) {
    if (t >= minPeakTorque && t <= maxPeakTorque) peakTorque = t;
}

void gaDrivetrain::reset() {
    gear = FIRST;
    angularMomentum = 0.0f;
    angularVelocity = 0.0f;
    reverseSelected = false;
}

void gaDrivetrain::scaleSpeed(float f) {
    angularMomentum *= f;
    angularVelocity = angularMomentum / inertia;
}

void gaDrivetrain::clearState() { angle = angularMomentum = angularVelocity = torque = 0.0f; }

void gaDrivetrain::runGearbox(bool up, bool down, bool hold, bool reverseHeld, float throttle, float brake) {
    if (!output) {
        const enEgg* egg = owner ? owner->findEntity() : nullptr;
        carName = egg ? egg->name() : (owner ? owner->entityName : enName());
        if (!haveOutput()) return;
    }
    if (reverseSelected && !reverseHeld && throttle > 0.01f) {
        gear = FIRST;
        reverseSelected = false;
    } else if (!reverseSelected && reverseHeld && brake < 0.1f) {
        gear = REVERSE;
        reverseSelected = true;
    }
    ++ticksSinceShift;
    if (shifting) {
        advanceShiftTimer();
        return;
    }
    if (automatic && gear != REVERSE) {
        const bool hasEntry = gear >= 0 && gear < gearCount;
        if (down) {
            if (gear > FIRST && !hold) shiftDown(true);
        } else if (angularVelocity > idleSpeed && gear == NEUTRAL) {
            shiftUp();
        } else if (hasEntry && angularVelocity > upShiftSpeeds[size_t(gear)] && gear < gearCount - 1 && !hold) {
            shiftUp();
        } else if (hasEntry && angularVelocity < downShiftSpeeds[size_t(gear)] && gear > FIRST && !hold) {
            shiftDown(false);
        }
        // Below 50 m/s the forward speed picks the gear, whatever the revs.
        const float v = owner ? enDot(owner->body().forwardAxis, owner->body().velocity) : 0.0f;
        for (int32_t i = 0; i < 5; ++i) {
            if (!(v < kGearTopSpeeds[i])) continue;
            const int32_t pick = FIRST + i;
            if (isAvailable(pick)) instantShift(pick);
            break;
        }
        advanceShiftTimer();
        return;
    }
    if (automatic) {
        if (up) shiftUp();
    } else if (up) {
        shiftUp();
    } else if (down) {
        shiftDown(false);
    }
    advanceShiftTimer();
}

void gaDrivetrain::shiftUp() {
    int32_t p = gear + 1 < gearCount - 1 ? gear + 1 : gearCount - 1;
    if (p == NEUTRAL) p = FIRST;  // from reverse the next gear is first
    while (p < kMaxGears && !isAvailable(p)) ++p;
    if (p >= kMaxGears || p < 0) return;
    if (ticksSinceShift > kShiftWait) timedShift(p);
}

void gaDrivetrain::shiftDown(bool waiveWait) {
    int32_t p = gear - 1;
    if (p <= FIRST) p = FIRST;  // never down into neutral or reverse
    while (!isAvailable(p)) {
        if (p <= FIRST) return;
        --p;
    }
    if (ticksSinceShift > kShiftWait || waiveWait) timedShift(p);
}

void gaDrivetrain::timedShift(int32_t g) {
    setInertiaKeepingSpeed(engineInertia);
    targetGear = g;
    ticksSinceShift = 0;
    shifting = true;
    shiftComplete = false;
    shiftTimer = 0;
    gear = previousGear = NEUTRAL;
    if (output) output->block.gearChangeCounter = kGearChangeShown;
}

void gaDrivetrain::instantShift(int32_t g) {
    setInertiaKeepingSpeed(engineInertia);
    targetGear = g;
    shifting = true;
    shiftComplete = false;
    shiftTimer = clutchSwitchTime + 1;
    gear = previousGear = NEUTRAL;
}

void gaDrivetrain::advanceShiftTimer() {
    if (shiftComplete) return;
    ++shiftTimer;
    if (shiftTimer <= clutchSwitchTime) return;
    previousGear = gear;
    shiftComplete = true;
    shifting = false;
    gear = targetGear;
    setInertiaKeepingSpeed(inertiaFor(gear));
}
