// The name tag over a car: the text, the car it follows and how it is drawn. The HUD draws it when it
// lands; until then a tag keeps what its maker set and draws nothing.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"

class gaAiVehicleTitle : public enAI {
public:
    explicit gaAiVehicleTitle(int32_t car = 0) : enAI("gaAiVehicleTitle"), car(car) {}
    enAI* create() const override { return new gaAiVehicleTitle(); }

    /// Draws the text outlined in the colour from now on.
    void drawOutlinedText(const char* text, float r, float g, float b, float a) {
        this->text = text ? text : "";
        colour[0] = r, colour[1] = g, colour[2] = b, colour[3] = a;
        outlined = true;
    }

    int32_t car;
    std::string text;
    float colour[4] = {1, 1, 1, 1};
    bool outlined = false;
    bool networkTag = false;  // a peer's name over its car
};
