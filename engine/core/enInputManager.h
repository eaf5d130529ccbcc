// The input the engine core asks for: keyboard, game controllers and mouse, do-nothing until devices start.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/input/wsInputClient.h"

class enString;

/// "Pressed" answers true once when the key goes down; "held" while it is down. Every query of the
/// base answers false.
class enKeyboard {
public:
    virtual ~enKeyboard() = default;
    virtual bool insertPressed() { return false; }
    virtual bool insertHeld() { return false; }
    virtual bool deletePressed() { return false; }
    virtual bool deleteHeld() { return false; }
    virtual bool downHeld() { return false; }
    virtual bool downPressed() { return false; }
    virtual bool homePressed() { return false; }
    virtual bool homeHeld() { return false; }
    virtual bool endPressed() { return false; }
    virtual bool endHeld() { return false; }
    virtual bool pageUpPressed() { return false; }
    virtual bool pageUpHeld() { return false; }
    virtual bool pageDownPressed() { return false; }
    virtual bool pageDownHeld() { return false; }
    /// '0' to '9', 'a' to 'z' or 'A' to 'Z'; other characters answer false.
    virtual bool charPressed(char c) { return (void)c, false; }
    virtual bool charHeld(char c) { return (void)c, false; }
    virtual bool leftHeld() { return false; }
    virtual bool rightHeld() { return false; }
    virtual bool upHeld() { return false; }
    virtual bool leftPressed() { return false; }
    virtual bool rightPressed() { return false; }
    virtual bool upPressed() { return false; }
    virtual bool returnPressed() { return false; }
    virtual bool returnHeld() { return false; }
    virtual bool padDigitPressed(int32_t digit) { return (void)digit, false; }
    virtual bool padDigitHeld(int32_t digit) { return (void)digit, false; }
    virtual bool padPlusPressed() { return false; }
    virtual bool padMinusPressed() { return false; }
    virtual bool padDividePressed() { return false; }
    virtual bool padMultiplyPressed() { return false; }
    virtual bool padPlusHeld() { return false; }
    virtual bool padMinusHeld() { return false; }
    virtual bool padDivideHeld() { return false; }
    virtual bool padMultiplyHeld() { return false; }
    virtual bool controlHeld() { return false; }
    virtual bool controlPressed() { return false; }
    virtual bool rightControlHeld() { return false; }
    virtual bool leftControlHeld() { return false; }
    virtual bool rightControlPressed() { return false; }
    virtual bool leftControlPressed() { return false; }
    virtual bool shiftHeld() { return false; }
    virtual bool shiftPressed() { return false; }
    virtual bool rightShiftHeld() { return false; }
    virtual bool leftShiftHeld() { return false; }
    virtual bool rightShiftPressed() { return false; }
    virtual bool leftShiftPressed() { return false; }
    virtual bool spaceHeld() { return false; }
    virtual bool spacePressed() { return false; }
    virtual bool backspacePressed() { return false; }
    virtual bool escapePressed() { return false; }
    virtual bool backspaceHeld() { return false; }
    virtual bool escapeHeld() { return false; }
    /// Function key n, counted from 1.
    virtual bool functionHeld(int32_t n) { return (void)n, false; }
    virtual bool functionPressed(int32_t n) { return (void)n, false; }
    virtual void disable() {}
    virtual void enable() {}
    virtual bool isDisabled() { return false; }
};

class enController {
public:
    virtual ~enController() = default;
    virtual bool buttonPressed(int32_t button) { return (void)button, false; }
    virtual bool buttonHeld(int32_t button) { return (void)button, false; }
    virtual bool query2() { return false; }
    virtual bool query3() { return false; }
    virtual bool query4() { return false; }
    virtual bool query5() { return false; }
    virtual bool query6() { return query2(); }
    virtual bool query7() { return query3(); }
    virtual bool query8() { return query4(); }
    virtual bool query9() { return query5(); }
    /// -1 to 1: (raw value - 32768) / 32768.
    virtual float axis(int32_t index) { return (void)index, 0.0f; }
    virtual int32_t buttonCount() { return 0; }
    virtual void deviceName(enString& out);
    virtual int32_t axisCount() { return 0; }
    virtual bool query14() { return false; }
    virtual bool query15() { return false; }
    virtual bool query16(int32_t) { return true; }
};

class enMouse {
public:
    virtual ~enMouse() = default;
    virtual bool buttonHeld(int32_t button) { return (void)button, false; }
    virtual bool buttonPressed(int32_t button) { return (void)button, false; }
    virtual float x() { return 0.0f; }
    virtual float y() { return 0.0f; }
    virtual int32_t buttonCount() { return 0; }
    virtual void update(intptr_t) {}
};

/// The input client UI widgets embed: menu navigation, polled through the keyboard and every
/// controller. Constructing it registers it with the input manager, which pairs it with the
/// menu-navigation adapter at the next input step; destroying it unregisters it.
class enMenuInput : public wsInputClient {
public:
    explicit enMenuInput(int32_t player = 0) : wsInputClient(player, WS_CLIENT_MENU) {}

    uint8_t select = 0;
    uint8_t down = 0;   // y above +0.5
    uint8_t up = 0;     // y below -0.5
    uint8_t back = 0;
    uint8_t left = 0;   // x below -0.5
    uint8_t right = 0;  // x above +0.5
    uint8_t rearm = 0;  // set by the UI controller; the adapter holds the source for 15 ticks and clears it
};

/// The input manager's optional interface: told of changes of the game's state that devices care about.
/// Operations in slot order; the base does nothing.
class enInputHook {
public:
    virtual ~enInputHook() = default;
    virtual void reserved1() {}
    virtual void reserved2() {}
    virtual void reserved3() {}
    /// The game has left a race for the front end.
    virtual void frontendEntered() {}
};

class enInputManager {
public:
    static constexpr size_t kMaxControllers = 7;
    static enInputManager& instance();

    /// The current keyboard becomes k (not owned); null puts the null keyboard back.
    void setKeyboard(enKeyboard* k) { keyboard = k ? k : &m_nullKeyboard; }
    /// Appends unless 7 controllers are held already (not owned).
    bool addController(enController* controller);
    /// Controller i, or the null controller for an index outside the list.
    enController* controller(int32_t i) const;
    void setMouse(enMouse* m) { mouse = m ? m : &m_nullMouse; }
    /// Back to the null devices, with no controllers (tests, device shutdown).
    void resetToDefaults();

    enKeyboard* keyboard;
    std::vector<enController*> controllers;
    enInputHook* hook = nullptr;  // optional; not owned
    enMouse* mouse;

private:
    enInputManager();
    enKeyboard m_nullKeyboard;
    enController m_nullController;
    enMouse m_nullMouse;
};
