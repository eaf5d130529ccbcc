// gaKeyboardDevice: key bindings with their defaults, and the keyboard's snapshot.
#include "game/control/gaKeyboardDevice.h"

#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "game/control/wsInputManager.h"
#include "game/control/wsKeyboard.h"

namespace {

// Turns one set of key codes from the broker into a driving snapshot. The constructor resolves
// each action through keyboardBinding, which chooses the broker key and, when it is missing,
// creates it from the default table that all devices share. After that snapshot only tests the
// stored codes against the keyboard, so a changed broker key takes effect only in devices built
// later.
struct DefaultKey {
    std::string action;
    int code;
};

// One table for the whole program, filled by the first keyboard device.
std::vector<DefaultKey>& defaultTable() {
    static std::vector<DefaultKey> table;
    // The fill happens on whichever call comes first, so the static defaultKey also works before
    // any device exists.
    if (table.empty()) {
        table = {{"Accel", 200},      {"Brake", 208}, {"TurnLeft", 203}, {"TurnRight", 205},
                 {"ChangeView", 211}, {"LookBack", 210}, {"TractionControl", 20}, {"Reverse", 57},
                 {"Reset", 19},       {"Handbrake", 35}, {"Fire", 14},     {"Pause", -1}};
    }
    return table;
}

const char* setPrefix(int set) {
    if (set == 0) return "Controller/Car/Keyboard1/";
    if (set == 1) return "Controller/Car/Keyboard2/";
    // Set numbers other than 0 and 1 all share the keys that carry no set name.
    return "Controller/Car/";
}

const enName kKeysGroup("keys");

}  // namespace

int gaKeyboardDevice::defaultKey(const char* action) {
    // Letter case is ignored, so "accel" also finds 200.
    for (const DefaultKey& k : defaultTable())
        if (enTextEqualsNoCase(k.action.c_str(), action)) return k.code;
    return 0;  // gear up and down have no default key: 0 is a code no key has
}

enName gaKeyboardDevice::keyboardBindingKey(int bindingSet, const char* action) {
    enString key(setPrefix(bindingSet));
    key.append(action);
    enString direct(key);
    direct.append("/DirectInput");
    const enName directKey = enName::fromString(direct);
    // For set 0 and "Fire", "Controller/Car/Keyboard1/Fire/DirectInput" wins if it exists.
    // Otherwise the shorter key is returned whether or not it exists yet, which lets
    // keyboardBinding create it.
    if (enBroker::instance().exists(directKey)) return directKey;
    return enName::fromString(key);
}

int gaKeyboardDevice::keyboardBinding(int bindingSet, const char* action) {
    enBroker& broker = enBroker::instance();
    const enName key = keyboardBindingKey(bindingSet, action);
    // A default is written only when the key is missing, so a stored choice is never overwritten.
    // The key created is always the plain form, as the "/DirectInput" form is returned only when
    // it already exists.
    if (!broker.exists(key)) {
        broker.setInt(key, defaultKey(action));
        broker.setPersistent(key, true);
        broker.setGroup(key, kKeysGroup);
    }
    return broker.getInt(key);
}

gaKeyboardDevice::gaKeyboardDevice(int bindingSet) : m_set(bindingSet) {
    defaultTable();
    accelerator = keyboardBinding(m_set, "Accel");
    brake = keyboardBinding(m_set, "Brake");
    turnLeft = keyboardBinding(m_set, "TurnLeft");
    turnRight = keyboardBinding(m_set, "TurnRight");
    gearUp = keyboardBinding(m_set, "GearUp");
    gearDown = keyboardBinding(m_set, "GearDown");
    changeView = keyboardBinding(m_set, "ChangeView");
    gearHold = keyboardBinding(m_set, "GearUp");  // gear hold shares the gear-up key
    reset = keyboardBinding(m_set, "Reset");
    lookBack = keyboardBinding(m_set, "LookBack");
    tractionControl = keyboardBinding(m_set, "TractionControl");
    reverse = keyboardBinding(m_set, "Reverse");
    handbrake = keyboardBinding(m_set, "Handbrake");
    pause = keyboardBinding(m_set, "Pause");
    fire = keyboardBinding(m_set, "Fire");
}

void gaKeyboardDevice::snapshot(gaInputSnapshot& out) {
    wsKeyboard& keyboard = wsInputManager::instance().keyboard();
    // Pause has -1 as its default, meaning unbound; the range test keeps that code from reaching
    // isKeyDown.
    auto down = [&](int code) -> uint8_t { return code >= 0 && keyboard.isKeyDown(code) ? 1 : 0; };
    out = gaInputSnapshot{};
    const float accel = down(accelerator) ? 1.0f : 0.0f;
    out.brake = down(brake) ? 1.0f : 0.0f;
    const bool left = down(turnLeft), right = down(turnRight);
    // Left and right together steer straight, just as neither does.
    out.steering = (left && !right) ? -1.0f : (right && !left) ? 1.0f : 0.0f;
    out.throttle = accel - out.brake;
    // Brake without accelerator gives -1 above, raised here to 0; both keys together already give
    // 0.
    if (out.throttle < 0.0f) out.throttle = 0.0f;
    out.fire = down(fire);
    out.gearUp = down(gearUp);
    out.gearDown = down(gearDown);
    out.handbrake = down(handbrake);
    out.pause = down(pause);
    out.changeView = down(changeView);
    out.gearHold = down(gearHold);
    out.reset = down(reset);
    out.lookBack = down(lookBack);
    out.reverse = down(reverse);
    out.tractionControl = down(tractionControl);
}
