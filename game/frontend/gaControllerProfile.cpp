// gaControllerProfile: binding keys, conflict resolution, defaults and binding texts.
#include "game/frontend/gaControllerProfile.h"

#include <cstring>

#include "engine/core/enBroker.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enString.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaControllerKeyTable.h"

namespace {
// Keeps one controller's car bindings as broker entries and turns them into display texts. The
// bind methods write an action's entries through keep and, when asked to resolve, take the same
// input away from the other actions. Keyboards store a key code and a character; other devices
// also store a type, which tells whether the button entry or the axis entry counts. buildTexts has
// readBinding fill in absent entries before describe reads them, then publishes the texts.
const enName kOptionsGroup("options");
constexpr int32_t kNegative = 100;  // an axis code at or past it is the axis's negative direction

enBroker& broker() { return enBroker::instance(); }
std::string local(int group, int id) { return gaLocal::instance().text(group, id); }
}  // namespace

const char* const gaControllerProfile::kActionNames[kActions] = {"Accel",     "Reverse",  "TurnLeft",   "TurnRight",
                                                                 "Brake",     "GearUp",   "GearDown",   "Handbrake",
                                                                 "ChangeView", "LookBack", "Reset",      "Pause"};

gaControllerProfile::gaControllerProfile(int32_t layout, std::string guid) : m_layout(layout), m_guid(std::move(guid)) {}

int32_t gaControllerProfile::actionIndex(const char* name) {
    // The null test sits in the loop condition, so a null name falls through to -1 like an unknown
    // one.
    for (int32_t i = 0; name && i < kActions; ++i)
        if (std::strcmp(kActionNames[i], name) == 0) return i;
    return -1;
}

// Layout -2 with action 0 and "/Ascii" gives "Controller/Car/Keyboard1/Accel/Ascii". An action out
// of range adds no name, and an empty suffix gives the bare name that readBinding looks for.
enName gaControllerProfile::key(int32_t action, const char* suffix) const {
    std::string k = "Controller/Car/";
    if (m_layout == -2) k += "Keyboard1/";
    else if (m_layout == -1) k += "Keyboard2/";
    else k += "Joystick" + m_guid + "/";
    if (action >= 0 && action < kActions) k += kActionNames[action];
    k += suffix;
    return enName(k.c_str());
}

int32_t gaControllerProfile::value(int32_t action, const char* suffix, int32_t missing) const {
    const enName k = key(action, suffix);
    return broker().exists(k) ? broker().getInt(k) : missing;
}

// The binding entries are all written through here, so that each gets the persistent and
// save-with-options marks along with its value.
void gaControllerProfile::keep(enName k, int32_t v) const {
    enBroker& b = broker();
    b.setInt(k, v);
    b.setScope(k, 0);
    b.setPersistent(k, true);
    b.setSaveWithOptions(k, true);
    b.setGroup(k, kOptionsGroup);
}

void gaControllerProfile::bindKey(int32_t action, int32_t code, int32_t character, bool resolve) {
    changed = true;
    const bool keyboard = isKeyboard();
    const char* codeSuffix = keyboard ? "/DirectInput" : "/Button";
    if (!keyboard) {
        keep(key(action, "/Type"), kKey);
        keep(key(action, "/Axis"), -1);
    }
    // On a device that is not a keyboard the key code shares "/Button" with real button numbers;
    // the type kKey written above tells them apart.
    keep(key(action, codeSuffix), code);
    keep(key(action, "/Ascii"), character);
    if (!resolve) return;
    for (int32_t other = 0; other < kActions; ++other) {
        if (other == action) continue;
        // Without this test a key code would also match a joystick button of the same number.
        if (!keyboard && value(other, "/Type") != kKey) continue;
        // -1 stands for no key, so it must not match: otherwise clearing one action would also
        // wipe the character of another that has no code.
        const bool sameCode = code != -1 && value(other, codeSuffix) == code;
        const bool sameCharacter = character != -1 && value(other, "/Ascii") == character;
        if (!sameCode && !sameCharacter) continue;
        if (!keyboard) {
            keep(key(other, "/Type"), kKey);
            keep(key(other, "/Axis"), -1);
        }
        // Either match clears both entries. If action 0 holds code 30 and action 1 is bound to 30,
        // action 0 ends with -1 for code and character.
        keep(key(other, codeSuffix), -1);
        keep(key(other, "/Ascii"), -1);
    }
}

void gaControllerProfile::bindButton(int32_t action, int32_t button, bool resolve) {
    changed = true;
    keep(key(action, "/Type"), kButton);
    keep(key(action, "/Button"), button);
    keep(key(action, "/Axis"), -1);
    if (!resolve) return;
    // The type is compared too, because "/Button" holds a key code when the type is kKey.
    for (int32_t other = 0; other < kActions; ++other)
        if (other != action && value(other, "/Type") == kButton && value(other, "/Button") == button) unbind(other);
}

// "/Button" keeps its former value, which does no harm because describe reads it only for the
// other types. The direction is part of the code, so 2 and 102, the two directions of one axis,
// can serve two actions.
void gaControllerProfile::bindAxis(int32_t action, int32_t axisCode, bool resolve) {
    changed = true;
    keep(key(action, "/Type"), kAxis);
    keep(key(action, "/Axis"), axisCode);
    if (!resolve) return;
    for (int32_t other = 0; other < kActions; ++other)
        if (other != action && value(other, "/Type") == kAxis && value(other, "/Axis") == axisCode) unbind(other);
}

void gaControllerProfile::unbind(int32_t action) {
    changed = true;
    if (isKeyboard()) {
        keep(key(action, "/DirectInput"), -1);
        keep(key(action, "/Ascii"), -1);
        return;
    }
    // Type kButton with button -1 is the unbound form, which describe turns into an empty text.
    keep(key(action, "/Type"), kButton);
    keep(key(action, "/Button"), -1);
    keep(key(action, "/Axis"), -1);
}

void gaControllerProfile::readBinding(int32_t action) {
    enBroker& b = broker();
    if (isKeyboard()) {
        if (!b.exists(key(action, "/DirectInput"))) {
            // Without a "/DirectInput" entry the code is taken from an integer under the action's
            // bare name, or is -1 if there is none. bindKey then writes the full entries and
            // clears the same code elsewhere.
            const enName older = key(action, "");
            bindKey(action, b.exists(older) ? b.getInt(older) : -1, -1, true);
        } else if (!b.exists(key(action, "/Ascii"))) {
            // Filling in the character alone does not count as a change, unlike the other two
            // repairs.
            keep(key(action, "/Ascii"), -1);
        }
        return;
    }
    if (!b.exists(key(action, "/Ascii"))) keep(key(action, "/Ascii"), -1);
    if (!b.exists(key(action, "/Type"))) {
        keep(key(action, "/Type"), kButton);
        keep(key(action, "/Button"), -1);
        keep(key(action, "/Axis"), -1);
        changed = true;
    }
}

enController* gaControllerProfile::controller() const { return enInputManager::instance().controller(m_layout); }

std::string gaControllerProfile::describe(int32_t action) const {
    if (isKeyboard()) return gaControllerKeyTable::keyName(value(action, "/DirectInput"));
    const int32_t type = value(action, "/Type");
    if (type == kKey) return gaControllerKeyTable::keyName(value(action, "/Button"));
    enController* device = controller();
    if (type == kAxis) {
        const int32_t code = value(action, "/Axis");
        const int32_t axis = code >= kNegative ? code - kNegative : code;
        // A code past the device's axes reads as unbound.
        if (code < 0 || axis >= device->axisCount()) return "";
        // Code 102 is axis 2 in the negative direction and reads "- ", the axis word and 3, since
        // axes are shown counting from 1.
        return std::string(code < kNegative ? "+ " : "- ") + local(115, 1) + " " + std::to_string(axis + 1);
    }
    const int32_t button = value(action, "/Button");
    // A button the device does not have only reads as empty; the stored binding stays.
    if (button < 0 || button >= device->buttonCount()) return "";
    return local(115, 0) + " " + std::to_string(button + 1);
}

void gaControllerProfile::buildTexts() {
    for (int32_t action = 0; action < kActions; ++action) {
        readBinding(action);
        const std::string description = describe(action);
        std::string text;
        // Pause has a fixed text, extended by its input only when one is bound. The other actions
        // show either their input or the text for an unbound one.
        if (action == kPause) {
            text = local(600, 0);
            if (!description.empty()) text += " " + local(114, 17) + " " + description;
        } else {
            text = description.empty() ? local(114, 16) : description;
        }
        const std::string k = std::string("Frontend/ControllerSetup/Text/") + kActionNames[action];
        // Set directly and not through keep, so these derived texts do not get the marks for
        // saving.
        broker().setString(enName(k.c_str()), text.c_str());
    }
}
