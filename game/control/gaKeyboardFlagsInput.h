// The keyboard-flags client of the game controller (Escape, the chat key and a skip press) and the
// adapter that writes it from the keyboard's pressed queries each tick.
#pragma once
#include <cstdint>

#include "platform/input/wsInputClient.h"

class gaKeyboardFlagsClient : public wsInputClient {
public:
    /// A client of kind 1 that serves no player.
    gaKeyboardFlagsClient() : wsInputClient(-1, WS_CLIENT_KEYBOARD_FLAGS) {}

    uint8_t escape = 0;
    uint8_t chat = 0;      // F8
    uint8_t third = 0;     // never written by the adapter
    uint8_t skip = 0;      // Escape, Space or Return
    uint8_t further[4] = {};
    void* words[2] = {nullptr, nullptr};  // the game controller's, null at construction
};

class gaKeyboardFlagsInput : public wsInputAdapter {
public:
    explicit gaKeyboardFlagsInput(gaKeyboardFlagsClient& client) : m_client(client) {}
    void update() override;

private:
    gaKeyboardFlagsClient& m_client;
};
