// The keyboard as a driving device: one binding set ("Keyboard1/" or "Keyboard2/") of key codes
// from the broker keys under "Controller/Car/", created with their defaults when missing.
#pragma once
#include "engine/core/enName.h"
#include "game/control/gaInputDevice.h"

class gaKeyboardDevice : public gaInputDevice {
public:
    /// Reads the set's bindings once (creating missing keys, persistent, in the group "keys").
    explicit gaKeyboardDevice(int bindingSet);
    void snapshot(gaInputSnapshot& out) override;

    /// The broker key that decides an action's key code for a set (the "/DirectInput" form when it exists).
    static enName keyboardBindingKey(int bindingSet, const char* action);
    /// The action's key code, its key created with the default when missing.
    static int keyboardBinding(int bindingSet, const char* action);
    /// The default code of an action: 0 for one the table does not list.
    static int defaultKey(const char* action);

    int bindingSet() const { return m_set; }
    int accelerator, brake, turnLeft, turnRight, gearUp, gearDown, changeView, lookBack, tractionControl, reverse,
        reset, gearHold, handbrake, pause, fire;

private:
    int m_set;
};
