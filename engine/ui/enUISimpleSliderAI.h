// The simple slider: a float broker value shown as a row of lit and unlit image cells, stepped by the
// navigation codes within its clamps, publishing its arrow keys and optionally riding along with another entity.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"

class enUISimpleSliderAI : public enAI {
public:
    enUISimpleSliderAI() : enAI("enUISimpleSliderAI") {}

    enAI* create() const override { return new enUISimpleSliderAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    /// The lit cells and the clamp cells from the value key.
    void computeCount();
    /// Writes the value of the lit cells, redraws the cells and sets the arrow keys.
    void apply(enEgg* egg);
    void stepLeft(enEgg* egg);
    void stepRight(enEgg* egg);

    int32_t buttonId = 0;
    int32_t maxEntries = 0;
    float minValue = 0, maxValue = 0;
    enName valueKey;
    int32_t spacing = 0;
    enName forceKey;
    float onColour[4] = {1, 1, 1, 1};
    float offColour[4] = {1, 1, 1, 1};
    float clampColour[4] = {1, 1, 1, 1};
    float shadowOffset[2] = {0, 0};
    float minClamp = 0, maxClamp = 1000.0f;
    enName followName;
    float followOffset[3] = {0, 0, 0};

    int32_t cellsOn = 0;
    int32_t firstAllowed = 0, lastAllowed = 1000;
    bool leftHeld = false, rightHeld = false;
    int32_t repeatCounter = 0;
    int32_t soundCountdown = 0;
    std::string leftArrowKey, rightArrowKey;
    bool shadows = false;
    float onShadow[4] = {0, 0, 0, 1};
    float offShadow[4] = {0, 0, 0, 1};
    bool following = false;
    enEggHandle followed;

private:
    void play(enName sound);
    void input(enEgg* egg);
};
