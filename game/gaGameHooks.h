// The game layer's implementation of the game interface.
#pragma once
#include "engine/core/enGameHooks.h"

class gaGameHooks : public enGameHooks {
public:
    static gaGameHooks& instance();
    const char* title() override { return "Sornfury"; }
};
