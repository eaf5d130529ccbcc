// The keyboard device: 256 key bytes read once a tick, the fixed key queries of the engine's
// keyboard interface, and a pressed memory per key shared by every caller.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enInputManager.h"
#include "platform/input/inpDevice.h"

class wsKeyboard : public enKeyboard {
public:
    wsKeyboard() = default;
    ~wsKeyboard() override { release(); }

    /// Opens the system keyboard for the window (shared, while the window is in front).
    bool create(inpSystem& system, wsWindowHandle window);
    /// Reads the keys: up to two tries with an acquire between; after two failures every key
    /// reads up and the answer is false. False with no device.
    bool poll();
    void release();
    bool hasDevice() const { return m_device != nullptr; }

    /// Codes outside 0..255 are never down.
    bool isKeyDown(int code) const;
    /// True for the first caller after the key went down; a release re-arms it.
    bool wasKeyPressed(int code);
    /// "UP", "DOWN", "LEFT", "RIGHT" for the arrows, else the driver's name; valid until the next call.
    const char* keyName(int code);
    const inpKeyState& keyState() const { return m_state; }

    bool insertPressed() override;
    bool insertHeld() override;
    bool deletePressed() override;
    bool deleteHeld() override;
    bool downHeld() override;
    bool downPressed() override;
    bool homePressed() override;
    bool homeHeld() override;
    bool endPressed() override;
    bool endHeld() override;
    bool pageUpPressed() override;
    bool pageUpHeld() override;
    bool pageDownPressed() override;
    bool pageDownHeld() override;
    bool charPressed(char c) override;
    bool charHeld(char c) override;
    bool leftHeld() override;
    bool rightHeld() override;
    bool upHeld() override;
    bool leftPressed() override;
    bool rightPressed() override;
    bool upPressed() override;
    bool returnPressed() override;
    bool returnHeld() override;
    bool padDigitPressed(int32_t d) override;
    bool padDigitHeld(int32_t d) override;
    bool padPlusPressed() override;
    bool padMinusPressed() override;
    bool padDividePressed() override;
    bool padMultiplyPressed() override;
    bool padPlusHeld() override;
    bool padMinusHeld() override;
    bool padDivideHeld() override;
    bool padMultiplyHeld() override;
    bool controlHeld() override;
    bool controlPressed() override;
    bool rightControlHeld() override;
    bool leftControlHeld() override;
    bool rightControlPressed() override;
    bool leftControlPressed() override;
    bool shiftHeld() override;
    bool shiftPressed() override;
    bool rightShiftHeld() override;
    bool leftShiftHeld() override;
    bool rightShiftPressed() override;
    bool leftShiftPressed() override;
    bool spaceHeld() override;
    bool spacePressed() override;
    bool backspacePressed() override;
    bool escapePressed() override;
    bool backspaceHeld() override;
    bool escapeHeld() override;
    /// n from 1 to 10 is F1 to F10; any other n is no key.
    bool functionHeld(int32_t n) override;
    bool functionPressed(int32_t n) override;
    void disable() override { m_disabled = true; }
    void enable() override { m_disabled = false; }
    bool isDisabled() override { return m_disabled; }

    /// The key code of a character query ('0'-'9', letters of either case), or -1.
    static int characterKey(char c);
    /// The key code of numeric-pad digit 0..9, or -1.
    static int numpadKey(int digit);
    /// The key code of function key n (1..10), or -1.
    static int functionKey(int n);

private:
    inpKeyState m_state{};
    uint8_t m_pressed[256] = {};
    std::unique_ptr<inpDevice> m_device;
    bool m_disabled = false;
    char m_name[260] = {};
};
