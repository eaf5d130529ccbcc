// The menu input client that UI widgets embed: seven flags that the menu-navigation adapter
// writes every tick. The entity-world work owns the engine's own copy; this one stands in for it.
#pragma once
#include <cstdint>

#include "platform/input/wsInputClient.h"

class enMenuInput : public wsInputClient {
public:
    /// Registers with the input manager as a client of kind 2 for the player.
    explicit enMenuInput(int player = 0) : wsInputClient(player, WS_CLIENT_MENU) {}

    uint8_t select = 0;
    uint8_t down = 0;   // y above +0.5
    uint8_t up = 0;     // y below -0.5
    uint8_t back = 0;
    uint8_t left = 0;   // x below -0.5
    uint8_t right = 0;  // x above +0.5
    uint8_t rearm = 0;  // set by the UI controller, cleared by the adapter
};
