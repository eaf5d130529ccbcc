// The bindings of one keyboard layout or one controller as the set-up screen edits them: the broker keys
// under the profile's prefix, binding with and without conflict resolution, the defaults a missing
// binding gets, and the texts that describe each action's binding.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enName.h"

class enController;

class gaControllerProfile {
public:
    static constexpr int32_t kActions = 12;
    /// The actions in the order of every loop over them.
    static const char* const kActionNames[kActions];
    enum Action : int32_t { kAccel, kReverse, kTurnLeft, kTurnRight, kBrake, kGearUp, kGearDown, kHandbrake, kChangeView, kLookBack, kReset, kPause };
    enum Type : int32_t { kButton = 0, kAxis = 1, kKey = 3 };

    /// Layout -2 and -1 are the keyboard layouts; n >= 0 is controller n, whose settings are named by `guid`.
    gaControllerProfile(int32_t layout, std::string guid);

    bool isKeyboard() const { return m_layout < 0; }
    int32_t layout() const { return m_layout; }
    const std::string& guid() const { return m_guid; }
    /// The action's index, or -1 for a name not in the list.
    static int32_t actionIndex(const char* name);
    /// "Controller/Car/" + "Keyboard1/", "Keyboard2/" or "Joystick" + GUID + "/" + action + suffix.
    enName key(int32_t action, const char* suffix) const;
    /// The int under the action's key, or `missing` when there is none.
    int32_t value(int32_t action, const char* suffix, int32_t missing = -1) const;

    /// A key (code, character) for the action; with `resolve` every other action holding the code or the
    /// character lets go of it. A controller keeps it as a keyboard-key binding.
    void bindKey(int32_t action, int32_t code, int32_t character, bool resolve);
    void bindButton(int32_t action, int32_t button, bool resolve);
    /// `axisCode` is the axis number for its positive direction, + 100 for its negative one.
    void bindAxis(int32_t action, int32_t axisCode, bool resolve);
    /// Keyboard: code and character -1. Controller: a button binding of no button.
    void unbind(int32_t action);
    /// Reads one action's binding, creating what is missing (the older plain key of a keyboard layout is
    /// taken as its code).
    void readBinding(int32_t action);
    /// Every binding read and "Frontend/ControllerSetup/Text/" + action written for each action.
    void buildTexts();
    /// What the action's binding shows; empty when unbound.
    std::string describe(int32_t action) const;
    /// The controller the profile reads buttons and axes from (the null controller when it is gone).
    enController* controller() const;

    bool changed = false;

private:
    void keep(enName key, int32_t v) const;

    int32_t m_layout;
    std::string m_guid;
};
