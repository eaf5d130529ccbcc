// The record every front-end screen behaviour owns: its id, the screen it asked for, whether select and
// back are accepted yet, and the screens' shared operations (input codes, screen change, UI reset).
#pragma once
#include <cstdint>

class gaFEScreenBase {
public:
    /// Result codes of readButtonInput besides a button id (> 0).
    enum Result : int32_t {
        kNothing = -1,
        kSelectNoButton = -2,
        kBack = -3,
        kRight = -4,
        kLeft = -5,
        kDown = -6,
        kUp = -7,
        kRightHeld = -8,
        kLeftHeld = -9,
        kDownHeld = -10,
        kUpHeld = -11,
        kSelectDisabled = -12,
    };

    /// Re-arms the screen's controller, restores the screen's last active button and publishes its name.
    explicit gaFEScreenBase(int32_t id);
    virtual ~gaFEScreenBase() = default;

    /// The screen changes to `screen` (an index of the screen table) at its next applyPendingScreen.
    void setNextScreen(int32_t screen) { m_next = screen; }
    bool hasNextScreen() const { return m_next != -1; }
    int32_t nextScreen() const { return m_next; }
    int32_t id() const { return m_id; }
    bool enabled() const { return m_enabled; }

    /// Enables the screen once the opening press is released; carries out a pending change.
    void applyPendingScreen();
    /// This tick's input as a button id or one of the Result codes.
    int32_t readButtonInput(bool playSounds);

private:
    int32_t m_id;
    int32_t m_next = -1;
    bool m_enabled = false;
};

/// Kills the named entity when it exists.
void killEggByName(const char* name);
/// "UI/ChangeTo", "UI/Active", "UI/Control" 0, the button manager emptied, every entity of group 0 killed.
void resetScreenUi();
/// "ProfileTop" and "ProfileBottom": tick priority 3 and the colour's alpha.
void setProfileBarsAlpha(float alpha);
/// The next readButtonInput answers nothing.
void skipNextInput();
