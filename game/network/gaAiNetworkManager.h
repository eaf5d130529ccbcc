// The behaviour that ticks the network session in a network race; it has nothing to tick until the
// session manager lands.
#pragma once
#include "engine/core/enAI.h"

class gaAiNetworkManager : public enAI {
public:
    gaAiNetworkManager() : enAI("gaAiNetworkManager") {}
    enAI* create() const override { return new gaAiNetworkManager(); }
};
