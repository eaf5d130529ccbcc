// The input interfaces the input layer polls: the keyboard's 256 key states and the list of
// joysticks (their first operations; they grow with the input layer).
#pragma once
#include <array>
#include <cstdint>

/// One byte per DirectInput key code; bit 7 set while the key is down.
using inpKeyState = std::array<uint8_t, 256>;

class inpKeyboard {
public:
    virtual ~inpKeyboard() = default;
    /// Fills `state` with the keys as they are now; false (and all keys up) when it cannot be read.
    virtual bool poll(inpKeyState& state) = 0;
};

class inpSystem {
public:
    virtual ~inpSystem() = default;
    virtual inpKeyboard& keyboard() = 0;
    virtual int joystickCount() const = 0;
};
