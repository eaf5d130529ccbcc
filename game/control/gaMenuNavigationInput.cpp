// gaMenuNavigationInput: the source follows the device that changed; a re-arm holds it for 15 ticks.
#include "game/control/gaMenuNavigationInput.h"

#include <cmath>

#include "engine/core/enInputManager.h"

namespace {
constexpr int kRearmHoldOff = 15;  // half a second while the front end changes screens
// Compared against the previous tick's reading, so a stick that drifts by 0.1 a tick never claims
// the menu, however far it ends up.
constexpr float kMoveSlack = 0.2f;
}  // namespace

bool menuStateDiffers(const gaMenuInputState& stored, const gaMenuInputState& now) {
    // The first reading of a device has nothing to compare with, so a stick already off centre at
    // start-up does not count as moved.
    if (!stored.valid) return false;
    return std::fabs(stored.x - now.x) > kMoveSlack || std::fabs(stored.y - now.y) > kMoveSlack ||
           stored.select != now.select || stored.back != now.back;
}

gaMenuNavigationInput::gaMenuNavigationInput(enMenuInput& client)
    : m_client(client), m_joystickCount(int(enInputManager::instance().controllers.size())),
      m_joysticks(size_t(m_joystickCount)) {}

gaMenuInputState gaMenuNavigationInput::readKeyboard() {
    enKeyboard& k = *enInputManager::instance().keyboard;
    gaMenuInputState s;
    const bool left = k.leftHeld(), right = k.rightHeld(), up = k.upHeld(), down = k.downHeld();
    // Opposite keys held together cancel to 0.
    s.x = (left && !right) ? -1.0f : (right && !left) ? 1.0f : 0.0f;
    s.y = (up && !down) ? -1.0f : (down && !up) ? 1.0f : 0.0f;
    s.select = k.returnHeld() || k.spaceHeld();
    s.back = k.escapeHeld();
    s.valid = true;
    return s;
}

gaMenuInputState gaMenuNavigationInput::readJoystick(int joystick) {
    enController& c = *enInputManager::instance().controller(joystick);
    gaMenuInputState s;
    s.x = c.axis(0);
    s.y = c.axis(1);
    s.select = c.buttonHeld(0);
    s.back = c.buttonHeld(1);
    s.valid = true;
    return s;
}

void gaMenuNavigationInput::update() {
    if (m_client.rearm) {
        m_holdOff = kRearmHoldOff;
        m_client.rearm = 0;
    }
    const gaMenuInputState keyboard = readKeyboard();
    if (m_holdOff == 0 && menuStateDiffers(m_keyboard, keyboard)) m_source = -1;
    // Stored even during the hold-off, so a key pressed in that time and still held afterwards is
    // not seen as a change.
    m_keyboard = keyboard;
    for (int i = 0; i < m_joystickCount; ++i) {
        const gaMenuInputState joystick = readJoystick(i);
        // Joysticks come after the keyboard and later ones overwrite earlier ones: if several
        // devices change in one tick, the highest joystick index wins.
        if (m_holdOff == 0 && menuStateDiffers(m_joysticks[size_t(i)], joystick)) m_source = i;
        m_joysticks[size_t(i)] = joystick;
    }
    // Counted down after the comparisons, so the re-arming tick is itself the first of the 15.
    if (m_holdOff > 0) --m_holdOff;

    // The hold-off blocks only a change of source; the six flags are still written each tick.
    const gaMenuInputState& now = m_source < 0 ? m_keyboard : m_joysticks[size_t(m_source)];
    m_client.select = now.select;
    m_client.back = now.back;
    m_client.left = now.x < -0.5f;
    m_client.right = now.x > 0.5f;
    m_client.up = now.y < -0.5f;
    m_client.down = now.y > 0.5f;
}
