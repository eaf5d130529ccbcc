// A police car's flashing lights: "rcoplight" and "bcoplight" swap every sixth update.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "game/world/gaCarLampSwitch.h"

class gaSFXCopLights : public enAI {
public:
    gaSFXCopLights() : enAI("gaSFXCopLights") {}
    enAI* create() const override { return new gaSFXCopLights(); }
    enXmlNode* writeProperties() const override;
    void start(enEgg* egg) override;
    /// With both nodes: on every sixth update the phase flips; phase 1 lights blue, phase 0 red.
    void update(enEgg* egg) override;

    gaCarLampSwitch red, blue;
    int32_t counter = 0;
    uint8_t phase = 0;
};
