// The input system with no devices: the null keyboard and no joysticks.
#pragma once
#include "platform/input/inpDevice.h"
#include "platform/input/null/inpNullKeyboard.h"

class inpNullSystem : public inpSystem {
public:
    inpKeyboard& keyboard() override { return m_keyboard; }
    int joystickCount() const override { return 0; }

private:
    inpNullKeyboard m_keyboard;
};
