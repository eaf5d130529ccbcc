// gaKeyboardFlagsInput: each pressed query is asked at most once a tick, so a press is not spent twice.
#include "game/control/gaKeyboardFlagsInput.h"

#include "engine/core/enInputManager.h"

void gaKeyboardFlagsInput::update() {
    enKeyboard& k = *enInputManager::instance().keyboard;
    const bool escape = k.escapePressed();
    const bool chat = k.functionPressed(8);
    const bool skip = escape || k.spacePressed() || k.returnPressed();
    m_client.escape = escape;
    m_client.chat = chat;
    m_client.skip = skip;
}
