// The button pulser: shows its entity's 2D part where the screens' pulser keys put it, plus an offset.
#pragma once
#include "engine/core/enAI.h"

class gaFrontendPulserAI : public enAI {
public:
    gaFrontendPulserAI() : enAI("gaFrontendPulserAI") {}

    enAI* create() const override { return new gaFrontendPulserAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg*) override {}

    float position[3] = {0, 0, 0};  // kept and written back only
    float offset[3] = {0, 0, 0};
    bool visible = false;  // kept and written back only
};
