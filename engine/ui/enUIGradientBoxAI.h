// The gradient box: a row of boxes of which the first n are lit, n read from an int key.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class enUIGradientBoxAI : public enAI {
public:
    enUIGradientBoxAI() : enAI("enUIGradientBoxAI") {}

    enAI* create() const override { return new enUIGradientBoxAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg*) override {}

    enName valueKey;
    int32_t initialXOffset = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    int32_t xSpacing = 0;
    bool tiledBackground = false;
    int32_t maxBoxes = 0;
    int32_t lastValue = -1;
};
