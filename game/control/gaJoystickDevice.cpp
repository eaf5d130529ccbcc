// gaJoystickDevice: joystick bindings from the broker and the joystick's snapshot.
#include "game/control/gaJoystickDevice.h"

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "engine/core/enInputManager.h"
#include "game/control/wsInputDeviceCtrl.h"
#include "game/control/wsInputManager.h"
#include "game/control/wsKeyboard.h"

namespace {
// Turns a joystick's stored bindings into a driving snapshot and passes changed force-feedback
// values on to the device. The constructor reads the bindings once through readBinding, so a later
// change to the broker keys does not reach a device that already exists. On each call snapshot
// asks the bindings for an analog share or a held state, which they take from the input facade or,
// for key bindings, from the shared keyboard. Force feedback goes another way, through the device
// control that is looked up again for each new value.
int brokerInt(const enString& key) { return enBroker::instance().getInt(enName::fromString(key)); }
}  // namespace

float gaJoystickBinding::value() const {
    if (type == 1 || type == 2) {
        float v = enInputManager::instance().controller(joystick)->axis(code);
        // Flipping the sign first lets one test serve both directions: an axis at -0.7 gives 0.7
        // when inverted and 0 when not. Two actions, such as left and right, can so share one
        // axis, each taking its own half.
        if (inverted) v = -v;
        return v > 0.0f ? v : 0.0f;
    }
    return held() ? 1.0f : 0.0f;
}

bool gaJoystickBinding::held() const {
    if (type == 0) return enInputManager::instance().controller(joystick)->buttonHeld(code);
    if (type == 1 || type == 2) {
        const float v = enInputManager::instance().controller(joystick)->axis(code);
        // An axis counts as a button only past half its travel in the bound direction. Inverted,
        // -0.6 is held, while -0.5 exactly is not.
        return inverted ? v < -0.5f : v > 0.5f;
    }
    return wsInputManager::instance().keyboard().isKeyDown(code);
}

gaJoystickBinding gaJoystickDevice::readBinding(const char* guid, const char* action, int joystick) {
    gaJoystickBinding b;
    b.joystick = joystick;
    enString prefix("Controller/Car/Joystick");
    prefix.append(guid);
    prefix.append("/");
    prefix.append(action);
    prefix.append("/");
    enString typeKey(prefix);
    typeKey.append("Type");
    b.type = brokerInt(typeKey);
    enString valueKey(prefix);
    if (b.type == 1 || b.type == 2) valueKey.append("Axis");
    else if (b.type == 0 || b.type == 3) valueKey.append("Button");
    b.code = brokerInt(valueKey);
    // A stored 102 on an axis becomes code 2 with inverted set.
    if (b.code >= 100) {  // an axis bound in its negative direction
        b.code -= 100;
        b.inverted = true;
    }
    return b;
}

gaJoystickDevice::gaJoystickDevice(int joystick) : m_joystick(joystick) {
    // This comes before the early returns, so each binding knows its joystick even when no
    // definition is found and its code stays -1.
    for (gaJoystickBinding* b : {&fire, &accelerator, &gearUp, &gearDown, &lookBack, &reverse, &reset, &gearHold,
                                 &changeView, &brake, &turnLeft, &turnRight, &pause, &handbrake})
        b->joystick = joystick;
    char guid[64];
    wsInputDeviceCtrl* ctrl = device();
    if (!ctrl || !ctrl->guidText(guid, sizeof(guid))) return;
    enString definedKey("Controller/Car/Joystick");
    definedKey.append(guid);
    definedKey.append("/Defined");
    // Only the key's existence counts here; its value is not read.
    if (!enBroker::instance().exists(enName::fromString(definedKey))) return;
    m_defined = true;
    fire = readBinding(guid, "Fire", joystick);
    accelerator = readBinding(guid, "Accel", joystick);
    brake = readBinding(guid, "Brake", joystick);
    handbrake = readBinding(guid, "Handbrake", joystick);
    gearUp = readBinding(guid, "GearUp", joystick);
    gearDown = readBinding(guid, "GearDown", joystick);
    gearHold = readBinding(guid, "GearUp", joystick);  // gear hold shares the gear-up binding
    lookBack = readBinding(guid, "LookBack", joystick);
    reverse = readBinding(guid, "Reverse", joystick);
    reset = readBinding(guid, "Reset", joystick);
    changeView = readBinding(guid, "ChangeView", joystick);
    pause = readBinding(guid, "Pause", joystick);
    turnLeft = readBinding(guid, "TurnLeft", joystick);
    turnRight = readBinding(guid, "TurnRight", joystick);
}

wsInputDeviceCtrl* gaJoystickDevice::device() const { return wsInputManager::instance().joystick(m_joystick); }

void gaJoystickDevice::snapshot(gaInputSnapshot& out) {
    // Clears what the caller's snapshot held before, including the spare field that is not set
    // below.
    out = gaInputSnapshot{};
    const float accel = accelerator.value();
    out.brake = brake.value();
    // Opposite directions cancel: 0.75 right against 0.25 left steers 0.5.
    out.steering = turnRight.value() - turnLeft.value();
    out.throttle = accel - out.brake;
    // Braking eats into the throttle but never turns it negative: 0.4 accelerator with 1.0 brake
    // gives -0.6, raised to 0, while the brake keeps its 1.0.
    if (out.throttle < 0.0f) out.throttle = 0.0f;
    out.fire = fire.held();
    out.gearUp = gearUp.held();
    out.gearDown = gearDown.held();
    out.handbrake = handbrake.held();
    out.pause = pause.held();
    out.changeView = changeView.held();
    out.gearHold = gearHold.held();
    out.reset = reset.held();
    out.lookBack = lookBack.held();
    out.reverse = reverse.held();
    out.tractionControl = 0;
}

void gaJoystickDevice::vibration(float strength, float frequency) {
    // Both values must match the last request for the call to be dropped. The stored pair starts
    // at strength 0 and frequency 1, so a first call with exactly those sends nothing.
    if (strength == m_vibrationStrength && frequency == m_vibrationFrequency) return;
    m_vibrationStrength = strength;
    m_vibrationFrequency = frequency;
    if (wsInputDeviceCtrl* d = device()) d->setVibration(strength, frequency);
}

void gaJoystickDevice::friction(float value) {
    if (value == m_friction) return;
    m_friction = value;
    if (wsInputDeviceCtrl* d = device()) d->setFriction(value);
}

void gaJoystickDevice::constantForce(float value) {
    if (value == m_constantForce) return;
    m_constantForce = value;
    if (wsInputDeviceCtrl* d = device()) d->setConstantForce(value);
}

void gaJoystickDevice::spring(float value) {
    if (value == m_spring) return;
    m_spring = value;
    if (wsInputDeviceCtrl* d = device()) d->setSpring(value);
}
