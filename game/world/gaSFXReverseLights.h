// A car's reversing lights: the "rlight" lamp lit while the car is in reverse (gear 0).
#pragma once
#include "engine/core/enAI.h"
#include "game/world/gaCarLampSwitch.h"

class gaSFXReverseLights : public enAI {
public:
    gaSFXReverseLights() : enAI("gaSFXReverseLights") {}
    enAI* create() const override { return new gaSFXReverseLights(); }
    enXmlNode* writeProperties() const override;
    void start(enEgg* egg) override;
    /// With the node and the car's output record: lit in gear 0, unlit in any other.
    void update(enEgg* egg) override;

    gaCarLampSwitch lamp;
};
