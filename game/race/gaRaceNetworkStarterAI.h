// The network start synchroniser of a network race; it holds the start until every machine is ready,
// which it will do when network play lands. Until then it holds nothing.
#pragma once
#include "engine/core/enAI.h"

class gaRaceNetworkStarterAI : public enAI {
public:
    gaRaceNetworkStarterAI() : enAI("gaRaceNetworkStarterAI") {}
    enAI* create() const override { return new gaRaceNetworkStarterAI(); }
};
