// The speed unit's label: "km/h" or "MPH" in the broker and the matching image on the entity.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaHudAiRaceSpeedUnits : public enAI {
public:
    gaHudAiRaceSpeedUnits() : enAI("gaHudAiRaceSpeedUnits") {}
    enAI* create() const override { return new gaHudAiRaceSpeedUnits(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;

    int32_t hudNo = 0;
    enName mphImage, kmhImage;
    int32_t mphIndex = 0, kmhIndex = 0;
    bool blend = false;
};
