// "HUD/Position": the shown car's place among the racers, in races with traffic and more than one racer.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaHudAiRacePosition : public enAI {
public:
    gaHudAiRacePosition() : enAI("gaHudAiRacePosition") {}
    enAI* create() const override { return new gaHudAiRacePosition(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Kills the entity unless traffic is used and there is more than one racer.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    int32_t hudNo = 0;
    int32_t lastPosition = -1;
};
