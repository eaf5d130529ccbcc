// The gear read-out: the shown car's forward gear, "R" in reverse ("_" on an LED display); neutral keeps
// the last gear shown.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaHudAiRaceGear : public enAI {
public:
    gaHudAiRaceGear() : enAI("gaHudAiRaceGear") {}
    enAI* create() const override { return new gaHudAiRaceGear(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    int32_t hudNo = 0;
    bool blend = false;
    bool led = false;
    int32_t lastGear = 1;  // neutral: nothing shown yet
};
