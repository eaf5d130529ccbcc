// The option slider: a knob moved along x by a 0..1 broker value, stepped by the navigation codes,
// writing the value and a real-valued setting back and publishing its arrow keys.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class enUISliderAI : public enAI {
public:
    enUISliderAI() : enAI("enUISliderAI") {}

    enAI* create() const override { return new enUISliderAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    void stepLeft(int32_t n);
    void stepRight(int32_t n);

    int32_t buttonId = 0;
    enName valueKey;
    int32_t stepSize = 1;
    int32_t lower = 0, upper = 0;
    float coordinate = 0;
    float startY = 0;
    int32_t offsetX = 0, offsetY = 0;
    bool leftHeld = false, rightHeld = false;
    int32_t holdCounter = 0;
    enName lowerKey, upperKey, realKey;
    std::string leftArrowKey, rightArrowKey;

private:
    void place(enEgg* egg);
    void writeValues();
    void input();
};
