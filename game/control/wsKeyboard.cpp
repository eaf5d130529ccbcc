// wsKeyboard: reads and answers the keyboard by key code.
#include "game/control/wsKeyboard.h"

#include <cstdio>

#include "platform/input/inpKeyCodes.h"

// Opens the system keyboard, reads all its key bytes in poll, and answers each named query from
// that snapshot by way of isKeyDown or wasKeyPressed. Held queries only look at the snapshot,
// while pressed queries also change m_pressed, which all callers share, so one press is reported
// to one caller. The lookups for characters, pad digits and function keys return -1 when there is
// no such key, and both base queries turn that into false. create must succeed before poll can
// read anything.
bool wsKeyboard::create(inpSystem& system, wsWindowHandle window) {
    release();
    std::unique_ptr<inpDevice> device;
    if (inpFailed(system.createDevice(inpSystem::sysKeyboardGuid(), device)) || !device) return false;
    // With the pressed memory cleared, a key already down when the device is opened counts as a
    // new press.
    for (uint8_t& p : m_pressed) p = 0;
    if (inpFailed(device->setDataFormat(INP_FORMAT_KEYBOARD)) ||
        inpFailed(device->setCooperativeLevel(window, INP_COOP_NONEXCLUSIVE | INP_COOP_FOREGROUND))) {
        // The device is still held by the local pointer here, so on failure m_device stays null
        // and poll keeps answering false.
        device->unacquire();
        return false;
    }
    m_device = std::move(device);
    return true;
}

bool wsKeyboard::poll() {
    if (!m_device) return false;
    // If the first read fails, the device is acquired and read once more. A second failure
    // acquires it again, then falls through to clear the state, so a later poll starts from a
    // fresh acquire.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!inpFailed(m_device->getDeviceState(uint32_t(m_state.size()), m_state.data()))) return true;
        m_device->acquire();
    }
    m_state.fill(0);  // a keyboard we cannot read holds no key down
    return false;
}

void wsKeyboard::release() {
    if (!m_device) return;
    m_device->unacquire();
    m_device.reset();
}

bool wsKeyboard::isKeyDown(int code) const {
    // Disabling only silences the queries; poll goes on reading, so the answers are current as
    // soon as the keyboard is enabled again.
    if (m_disabled || code < 0 || code > 255) return false;
    return m_state[code] != 0;
}

// With one call per tick and a key byte of 1, 1, 0, 1, the answers are true, false, false, true.
// The memory is re-armed only by a call that sees the key up, so a release and new press that both
// fall between two calls go unnoticed. While the keyboard is disabled the memory is not touched.
bool wsKeyboard::wasKeyPressed(int code) {
    if (m_disabled || code < 0 || code > 255) return false;
    if (m_state[code] == 0) {
        m_pressed[code] = 0;
        return false;
    }
    if (m_pressed[code]) return false;
    m_pressed[code] = 1;
    return true;
}

const char* wsKeyboard::keyName(int code) {
    switch (code) {
        case INP_KEY_UP: return "UP";
        case INP_KEY_DOWN: return "DOWN";
        case INP_KEY_LEFT: return "LEFT";
        case INP_KEY_RIGHT: return "RIGHT";
        default: break;
    }
    // The driver's name is used only when the call succeeds and the text is not empty. The range
    // test comes first, so codes outside 0..255 never reach the device.
    if (m_device && code >= 0 && code <= 255 && !inpFailed(m_device->keyName(code, m_name, sizeof(m_name))) && m_name[0])
        return m_name;
    const char* own = inpKeyName(code);
    if (own) return own;
    // Last resort, so the result is never null: code 300 gives "KEY 300" if inpKeyName has no name
    // for it. The text shares m_name with the driver's names, and the next call may overwrite it.
    std::snprintf(m_name, sizeof(m_name), "KEY %d", code);
    return m_name;
}

// Tables are used so that the key codes need not follow the order of the characters. 'b' and 'B'
// both take index 1 and so give the same key; shift plays no part.
int wsKeyboard::characterKey(char c) {
    static const int kDigits[10] = {INP_KEY_0, INP_KEY_1, INP_KEY_2, INP_KEY_3, INP_KEY_4,
                                    INP_KEY_5, INP_KEY_6, INP_KEY_7, INP_KEY_8, INP_KEY_9};
    static const int kLetters[26] = {INP_KEY_A, INP_KEY_B, INP_KEY_C, INP_KEY_D, INP_KEY_E, INP_KEY_F, INP_KEY_G,
                                     INP_KEY_H, INP_KEY_I, INP_KEY_J, INP_KEY_K, INP_KEY_L, INP_KEY_M, INP_KEY_N,
                                     INP_KEY_O, INP_KEY_P, INP_KEY_Q, INP_KEY_R, INP_KEY_S, INP_KEY_T, INP_KEY_U,
                                     INP_KEY_V, INP_KEY_W, INP_KEY_X, INP_KEY_Y, INP_KEY_Z};
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
    if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
    return -1;
}

int wsKeyboard::numpadKey(int digit) {
    static const int kPad[10] = {INP_KEY_NUMPAD0, INP_KEY_NUMPAD1, INP_KEY_NUMPAD2, INP_KEY_NUMPAD3, INP_KEY_NUMPAD4,
                                 INP_KEY_NUMPAD5, INP_KEY_NUMPAD6, INP_KEY_NUMPAD7, INP_KEY_NUMPAD8, INP_KEY_NUMPAD9};
    return (digit >= 0 && digit <= 9) ? kPad[digit] : -1;
}

// For example, 1 gives 59 and 10 gives 68, while 0 and 11 give -1.
int wsKeyboard::functionKey(int n) {
    // F1..F10 follow one another from 59; other numbers would read unrelated keys.
    return (n >= 1 && n <= 10) ? n + 58 : -1;
}

bool wsKeyboard::insertPressed() { return wasKeyPressed(INP_KEY_INSERT); }
bool wsKeyboard::insertHeld() { return isKeyDown(INP_KEY_INSERT); }
bool wsKeyboard::deletePressed() { return wasKeyPressed(INP_KEY_DELETE); }
bool wsKeyboard::deleteHeld() { return isKeyDown(INP_KEY_DELETE); }
bool wsKeyboard::downHeld() { return isKeyDown(INP_KEY_DOWN); }
bool wsKeyboard::downPressed() { return wasKeyPressed(INP_KEY_DOWN); }
bool wsKeyboard::homePressed() { return wasKeyPressed(INP_KEY_HOME); }
bool wsKeyboard::homeHeld() { return isKeyDown(INP_KEY_HOME); }
bool wsKeyboard::endPressed() { return wasKeyPressed(INP_KEY_END); }
bool wsKeyboard::endHeld() { return isKeyDown(INP_KEY_END); }
bool wsKeyboard::pageUpPressed() { return wasKeyPressed(INP_KEY_PRIOR); }
bool wsKeyboard::pageUpHeld() { return isKeyDown(INP_KEY_PRIOR); }
bool wsKeyboard::pageDownPressed() { return wasKeyPressed(INP_KEY_NEXT); }
bool wsKeyboard::pageDownHeld() { return isKeyDown(INP_KEY_NEXT); }
bool wsKeyboard::charPressed(char c) { return wasKeyPressed(characterKey(c)); }
bool wsKeyboard::charHeld(char c) { return isKeyDown(characterKey(c)); }
bool wsKeyboard::leftHeld() { return isKeyDown(INP_KEY_LEFT); }
bool wsKeyboard::rightHeld() { return isKeyDown(INP_KEY_RIGHT); }
bool wsKeyboard::upHeld() { return isKeyDown(INP_KEY_UP); }
bool wsKeyboard::leftPressed() { return wasKeyPressed(INP_KEY_LEFT); }
bool wsKeyboard::rightPressed() { return wasKeyPressed(INP_KEY_RIGHT); }
bool wsKeyboard::upPressed() { return wasKeyPressed(INP_KEY_UP); }
bool wsKeyboard::returnPressed() { return wasKeyPressed(INP_KEY_RETURN); }
bool wsKeyboard::returnHeld() { return isKeyDown(INP_KEY_RETURN); }
bool wsKeyboard::padDigitPressed(int32_t d) { return wasKeyPressed(numpadKey(d)); }
bool wsKeyboard::padDigitHeld(int32_t d) { return isKeyDown(numpadKey(d)); }
bool wsKeyboard::padPlusPressed() { return wasKeyPressed(INP_KEY_ADD); }
bool wsKeyboard::padMinusPressed() { return wasKeyPressed(INP_KEY_SUBTRACT); }
bool wsKeyboard::padDividePressed() { return wasKeyPressed(INP_KEY_DIVIDE); }
bool wsKeyboard::padMultiplyPressed() { return wasKeyPressed(INP_KEY_MULTIPLY); }
bool wsKeyboard::padPlusHeld() { return isKeyDown(INP_KEY_ADD); }
bool wsKeyboard::padMinusHeld() { return isKeyDown(INP_KEY_SUBTRACT); }
bool wsKeyboard::padDivideHeld() { return isKeyDown(INP_KEY_DIVIDE); }
bool wsKeyboard::padMultiplyHeld() { return isKeyDown(INP_KEY_MULTIPLY); }
bool wsKeyboard::controlHeld() { return isKeyDown(INP_KEY_RCONTROL) || isKeyDown(INP_KEY_LCONTROL); }
// When the right key reports a press, the left one is not asked and keeps its own press for the
// next call, so two keys going down together answer true twice. The memory is also shared with
// rightControlPressed and leftControlPressed: whichever asks first takes the press.
bool wsKeyboard::controlPressed() { return wasKeyPressed(INP_KEY_RCONTROL) || wasKeyPressed(INP_KEY_LCONTROL); }
bool wsKeyboard::rightControlHeld() { return isKeyDown(INP_KEY_RCONTROL); }
bool wsKeyboard::leftControlHeld() { return isKeyDown(INP_KEY_LCONTROL); }
bool wsKeyboard::rightControlPressed() { return wasKeyPressed(INP_KEY_RCONTROL); }
bool wsKeyboard::leftControlPressed() { return wasKeyPressed(INP_KEY_LCONTROL); }
bool wsKeyboard::shiftHeld() { return isKeyDown(INP_KEY_RSHIFT) || isKeyDown(INP_KEY_LSHIFT); }
// Stops at the first key that reports, as controlPressed does, and uses up the press that the
// one-sided shift queries would have seen.
bool wsKeyboard::shiftPressed() { return wasKeyPressed(INP_KEY_RSHIFT) || wasKeyPressed(INP_KEY_LSHIFT); }
bool wsKeyboard::rightShiftHeld() { return isKeyDown(INP_KEY_RSHIFT); }
bool wsKeyboard::leftShiftHeld() { return isKeyDown(INP_KEY_LSHIFT); }
bool wsKeyboard::rightShiftPressed() { return wasKeyPressed(INP_KEY_RSHIFT); }
bool wsKeyboard::leftShiftPressed() { return wasKeyPressed(INP_KEY_LSHIFT); }
bool wsKeyboard::spaceHeld() { return isKeyDown(INP_KEY_SPACE); }
bool wsKeyboard::spacePressed() { return wasKeyPressed(INP_KEY_SPACE); }
bool wsKeyboard::backspacePressed() { return wasKeyPressed(INP_KEY_BACK); }
bool wsKeyboard::escapePressed() { return wasKeyPressed(INP_KEY_ESCAPE); }
bool wsKeyboard::backspaceHeld() { return isKeyDown(INP_KEY_BACK); }
bool wsKeyboard::escapeHeld() { return isKeyDown(INP_KEY_ESCAPE); }
bool wsKeyboard::functionHeld(int32_t n) { return isKeyDown(functionKey(n)); }
bool wsKeyboard::functionPressed(int32_t n) { return wasKeyPressed(functionKey(n)); }
