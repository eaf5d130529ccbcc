// gaVehicleRaceState: the key is made once from the car entity's name; each state acts on the controls and
// the drivetrain of the frame.
#include "gaPhysicsManager/gaVehicleRaceState.h"

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "engine/physics/enPhysicsMath.h"
#include "gaPhysicsManager/gaDrivetrain.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleControlState.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"

namespace {
constexpr float kRacingTorqueShare = 0.5555556f;  // the net torque given back when the countdown ends
constexpr float kCountdownTorque = 1.8f;          // the engine revs harder while the car is held in the countdown
constexpr float kFinishedBrake = 0.7f;
constexpr int32_t kFinishedSleepEvery = 100;  // frames between the stop checks of a finished car
}  // namespace

gaVehicleRaceState::gaVehicleRaceState(const enName* entityName) {
    enString key("Race/");
    const char* name = entityName ? entityName->text() : nullptr;
    key.append(name ? name : "");
    key.append("/RaceState");
    stateKey = enName::fromString(key);
}

void gaVehicleRaceState::update(gaVehicleControlState& c) {
    const int32_t s = enBroker::instance().getInt(stateKey);
    gaVehicle* car = c.vehicle;
    gaDrivetrain* drive = car ? car->drivetrain.get() : nullptr;
    // Counted from the release, so a car stops on the same tick however long the start took.
    if (lastState == COUNTDOWN && s != COUNTDOWN) frameCount = 0;
    ++frameCount;
    switch (s) {
        case RACING:
            if (lastState == COUNTDOWN && car && drive) {
                // The engine torque is read where it is handed over only, before anything here moves the engine.
                const float e = drive->torqueAt(c.throttle);
                gaVehicleDynamics::sleepWhole(*car, false);
                drive->inactive = false;
                drive->automatic = savedAutomatic;
                drive->torque = e * kRacingTorqueShare;
            }
            break;
        case HELD:
            c.brake = 1.0f;
            c.throttle = 0.0f;
            c.gearUp = c.gearDown = false;
            if (drive) {
                savedAutomatic = drive->automatic;
                drive->clearState();
            }
            break;
        case COUNTDOWN: {
            const float e = drive ? drive->torqueAt(c.throttle) : 0.0f;  // before the car is put to sleep
            if (lastState == HELD && car && drive) {
                gaVehicleDynamics::sleepWhole(*car, true);
                drive->inactive = false;  // the engine runs on while the car stands
                drive->clearState();
                drive->automatic = false;
            }
            if (drive) drive->torque = e * kCountdownTorque;
            c.gearUp = c.gearDown = false;
            break;
        }
        case FINISHED:
            c.brake = kFinishedBrake;
            c.throttle = 0.0f;
            c.gearUp = c.gearDown = false;
            if (car && frameCount % kFinishedSleepEvery == 0) {
                const enRigidBody& b = car->body();
                if (enDot(b.forwardAxis, b.velocity) < stopSpeed) gaVehicleDynamics::sleepWhole(*car, true);
            }
            break;
        default: break;
    }
    lastState = s;
}
