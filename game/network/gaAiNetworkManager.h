// The behaviour that ticks the network session in a network race, also while the game is paused.
#pragma once
#include "engine/core/enAI.h"

class gaAiNetworkManager : public enAI {
public:
    gaAiNetworkManager() : enAI("gaAiNetworkManager") {}
    enAI* create() const override { return new gaAiNetworkManager(); }
    void update(enEgg* egg) override;
    /// Tick priority 6, not freezable.
    void start(enEgg* egg) override;
};
