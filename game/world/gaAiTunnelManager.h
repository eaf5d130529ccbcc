// The tunnel manager of a race; the tunnels it switches land with the race world, until then it has none.
#pragma once
#include "engine/core/enAI.h"

class gaAiTunnelManager : public enAI {
public:
    gaAiTunnelManager() : enAI("gaAiTunnelManager") {}
    enAI* create() const override { return new gaAiTunnelManager(); }
};
