// The keyboard that is never there: every poll fails with all keys up.
#pragma once
#include "platform/input/inpDevice.h"

class inpNullKeyboard : public inpKeyboard {
public:
    bool poll(inpKeyState& state) override;
};
