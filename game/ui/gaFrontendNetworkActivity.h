// The network activity indicator: fades itself and the "NetworkActivityBeams" sprite in while the
// network reports activity, and out after.
#pragma once
#include "engine/core/enAI.h"

class gaFrontendNetworkActivity : public enAI {
public:
    gaFrontendNetworkActivity() : enAI("gaFrontendNetworkActivity") {}

    enAI* create() const override { return new gaFrontendNetworkActivity(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg*, enXmlNode*) override {}
    void update(enEgg* egg) override;
    void start(enEgg*) override {}

    float level = 0;
    float beamPhase = 0;
};
