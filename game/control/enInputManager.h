// The engine's input facade as car control needs it: the keyboard, mouse and controller
// interfaces in their slot order, and the holder that hands out the current ones (do-nothing
// objects until the input manager installs its devices). The entity-world work owns the engine's
// own copy of this facade; this one stands in for it until the two meet.
#pragma once
#include <vector>

class enString;

/// Keyboard queries. Held: true while the key is down; pressed: true once per press, to the first
/// caller that asks after the key went down. The do-nothing keyboard answers false to all.
class enKeyboard {
public:
    virtual ~enKeyboard() = default;
    virtual bool insertPressed() { return false; }                 // 0
    virtual bool insertHeld() { return false; }                    // 1
    virtual bool deletePressed() { return false; }                 // 2
    virtual bool deleteHeld() { return false; }                    // 3
    virtual bool downHeld() { return false; }                      // 4
    virtual bool downPressed() { return false; }                   // 5
    virtual bool homePressed() { return false; }                   // 6
    virtual bool homeHeld() { return false; }                      // 7
    virtual bool endPressed() { return false; }                    // 8
    virtual bool endHeld() { return false; }                       // 9
    virtual bool pageUpPressed() { return false; }                 // 10
    virtual bool pageUpHeld() { return false; }                    // 11
    virtual bool pageDownPressed() { return false; }               // 12
    virtual bool pageDownHeld() { return false; }                  // 13
    virtual bool characterPressed(char c) { (void)c; return false; }  // 14: '0'-'9', letters
    virtual bool characterHeld(char c) { (void)c; return false; }     // 15
    virtual bool leftHeld() { return false; }                      // 16
    virtual bool rightHeld() { return false; }                     // 17
    virtual bool upHeld() { return false; }                        // 18
    virtual bool leftPressed() { return false; }                   // 19
    virtual bool rightPressed() { return false; }                  // 20
    virtual bool upPressed() { return false; }                     // 21
    virtual bool returnPressed() { return false; }                 // 22
    virtual bool returnHeld() { return false; }                    // 23
    virtual bool numpadDigitPressed(int d) { (void)d; return false; }  // 24: 0..9
    virtual bool numpadDigitHeld(int d) { (void)d; return false; }     // 25
    virtual bool numpadPlusPressed() { return false; }             // 26
    virtual bool numpadMinusPressed() { return false; }            // 27
    virtual bool numpadDividePressed() { return false; }           // 28
    virtual bool numpadMultiplyPressed() { return false; }         // 29
    virtual bool numpadPlusHeld() { return false; }                // 30
    virtual bool numpadMinusHeld() { return false; }               // 31
    virtual bool numpadDivideHeld() { return false; }              // 32
    virtual bool numpadMultiplyHeld() { return false; }            // 33
    virtual bool controlHeld() { return false; }                   // 34: either
    virtual bool controlPressed() { return false; }                // 35: right asked first
    virtual bool rightControlHeld() { return false; }              // 36
    virtual bool leftControlHeld() { return false; }               // 37
    virtual bool rightControlPressed() { return false; }           // 38
    virtual bool leftControlPressed() { return false; }            // 39
    virtual bool shiftHeld() { return false; }                     // 40: either
    virtual bool shiftPressed() { return false; }                  // 41: right asked first
    virtual bool rightShiftHeld() { return false; }                // 42
    virtual bool leftShiftHeld() { return false; }                 // 43
    virtual bool rightShiftPressed() { return false; }             // 44
    virtual bool leftShiftPressed() { return false; }              // 45
    virtual bool spaceHeld() { return false; }                     // 46
    virtual bool spacePressed() { return false; }                  // 47
    virtual bool backspacePressed() { return false; }              // 48
    virtual bool escapePressed() { return false; }                 // 49
    virtual bool backspaceHeld() { return false; }                 // 50
    virtual bool escapeHeld() { return false; }                    // 51
    virtual bool functionKeyHeld(int n) { (void)n; return false; }     // 52: 1..10 are F1..F10
    virtual bool functionKeyPressed(int n) { (void)n; return false; }  // 53
    virtual void disable() {}                                      // 54
    virtual void enable() {}                                       // 55
    virtual bool isDisabled() { return false; }                    // 56
};

/// A game controller. The do-nothing controller answers false, 0.0, 0, an empty name, and true
/// for the last query.
class enController {
public:
    virtual ~enController() = default;
    virtual bool buttonPressed(int n) { (void)n; return false; }  // 0
    virtual bool buttonHeld(int n) { (void)n; return false; }     // 1
    virtual bool query2() { return false; }                       // 2..5: no meaning on our devices
    virtual bool query3() { return false; }
    virtual bool query4() { return false; }
    virtual bool query5() { return false; }
    bool query6() { return query2(); }                            // 6..9 ask 2..5
    bool query7() { return query3(); }
    bool query8() { return query4(); }
    bool query9() { return query5(); }
    /// -1..1 from the raw 0..65535: (raw - 32768) / 32768.
    virtual float axisValue(int n) { (void)n; return 0.0f; }      // 10
    virtual int buttonCount() { return 0; }                       // 11
    virtual void name(enString& out);                             // 12
    virtual int axisCount() { return 0; }                         // 13
    virtual bool query14() { return false; }                      // 14, 15
    virtual bool query15() { return false; }
    virtual bool query16(int argument) { (void)argument; return true; }  // 16
};

/// The pointer device. The do-nothing mouse answers false and 0.
class enMouse {
public:
    virtual ~enMouse() = default;                                  // 0
    virtual bool buttonHeld(int n) { (void)n; return false; }     // 1
    virtual bool buttonPressed(int n) { (void)n; return false; }  // 2
    /// Motion since the last update.
    virtual float xMovement() { return 0.0f; }                    // 3
    virtual float yMovement() { return 0.0f; }                    // 4
    virtual int buttonCount() { return 0; }                       // 5
    virtual void reacquire() {}                                   // 6
};

class enInputManager {
public:
    static enInputManager& instance();

    /// The current keyboard, or the do-nothing one.
    enKeyboard& keyboard() { return m_keyboard ? *m_keyboard : m_nullKeyboard; }
    /// Not owned; null puts the do-nothing keyboard back.
    void setKeyboard(enKeyboard* keyboard) { m_keyboard = keyboard; }
    enMouse& mouse() { return m_mouse ? *m_mouse : m_nullMouse; }
    void setMouse(enMouse* mouse) { m_mouse = mouse; }
    /// Appends a controller (not owned), so controller n is the n-th one added; false when full.
    bool addController(enController* controller);
    /// Controller n, or the do-nothing controller when n is out of range.
    enController& getController(int n);
    int controllerCount() const { return int(m_controllers.size()); }
    /// Forgets every controller (the input manager does it before it enumerates again).
    void clearControllers() { m_controllers.clear(); }

    static constexpr int kMaxControllers = 8;

private:
    enKeyboard* m_keyboard = nullptr;
    std::vector<enController*> m_controllers;
    enKeyboard m_nullKeyboard;
    enController m_nullController;
    enMouse* m_mouse = nullptr;
    enMouse m_nullMouse;
};
