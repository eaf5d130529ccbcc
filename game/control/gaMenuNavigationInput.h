// The menu-navigation adapter: turns the keyboard and every joystick into the six menu flags of an
// enMenuInput (left, right, up, down, select, back), following whichever device the player last moved.
#pragma once
#include <vector>

#include "platform/input/wsInputClient.h"

class enMenuInput;

/// One device read as a menu: stick or arrows in x and y, select and back.
struct gaMenuInputState {
    float x = 0.0f;
    float y = 0.0f;
    bool select = false;
    bool back = false;
    bool valid = false;
};

/// True when `stored` is valid and x or y moved by more than 0.2, or select or back changed.
bool menuStateDiffers(const gaMenuInputState& stored, const gaMenuInputState& now);

class gaMenuNavigationInput : public wsInputAdapter {
public:
    /// The number of joysticks is fixed now.
    explicit gaMenuNavigationInput(enMenuInput& client);
    void update() override;

    static gaMenuInputState readKeyboard();
    static gaMenuInputState readJoystick(int joystick);

    /// -1 for the keyboard, else the joystick index.
    int source() const { return m_source; }
    int holdOff() const { return m_holdOff; }
    int joystickCount() const { return m_joystickCount; }

private:
    enMenuInput& m_client;
    int m_joystickCount;
    std::vector<gaMenuInputState> m_joysticks;
    int m_source = -1;
    gaMenuInputState m_keyboard;
    int m_holdOff = 0;
};
