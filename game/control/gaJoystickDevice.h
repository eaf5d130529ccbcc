// A joystick as a driving device: one binding per action (a button, an axis in either direction,
// or a keyboard key) read from "Controller/Car/Joystick<GUID>/<action>/...", and the force-feedback
// values passed on to the joystick when they change.
#pragma once
#include "game/control/gaInputDevice.h"

class enController;
class wsInputDeviceCtrl;

struct gaJoystickBinding {
    int code = -1;  // unbound
    bool inverted = false;
    int joystick = -1;  // controller n of the input facade
    int type = 0;       // 0 button, 1 or 2 axis, anything else a keyboard key

    /// 0..1: a held button or key gives 1, an axis its deflection in the bound direction.
    float value() const;
    bool held() const;
};

class gaJoystickDevice : public gaInputDevice {
public:
    /// Reads the bindings once, when the joystick has a GUID and its "Defined" key exists;
    /// otherwise every binding stays unbound and the device gives no input.
    explicit gaJoystickDevice(int joystick);
    void snapshot(gaInputSnapshot& out) override;
    void vibration(float strength, float frequency) override;
    void friction(float value) override;
    void constantForce(float value) override;
    void spring(float value) override;

    /// Reads one action's binding for a joystick GUID text.
    static gaJoystickBinding readBinding(const char* guid, const char* action, int joystick);

    int joystick() const { return m_joystick; }
    bool defined() const { return m_defined; }
    gaJoystickBinding fire, accelerator, gearUp, gearDown, lookBack, reverse, reset, gearHold, changeView, brake,
        turnLeft, turnRight, pause, handbrake;

private:
    wsInputDeviceCtrl* device() const;

    int m_joystick;
    bool m_defined = false;
    float m_vibrationStrength = 0.0f;
    float m_vibrationFrequency = 1.0f;
    float m_friction = 0.0f;
    float m_constantForce = 0.0f;
    float m_spring = 0.0f;
};
