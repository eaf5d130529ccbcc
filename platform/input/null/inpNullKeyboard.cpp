// The keyboard that is never there.
#include "platform/input/null/inpNullKeyboard.h"

bool inpNullKeyboard::poll(inpKeyState& state) {
    state.fill(0);
    return false;
}
