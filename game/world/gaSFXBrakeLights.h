// A car's brake lights: the "blight" lamp lit while the car's brake byte is above a tenth of full.
#pragma once
#include "engine/core/enAI.h"
#include "game/world/gaCarLampSwitch.h"

class gaSFXBrakeLights : public enAI {
public:
    gaSFXBrakeLights() : enAI("gaSFXBrakeLights") {}
    enAI* create() const override { return new gaSFXBrakeLights(); }
    enXmlNode* writeProperties() const override;
    /// Finds "blight"; only then is the key "Controller/" + the entity's name interned.
    void start(enEgg* egg) override;
    /// With the node: lit when brake / 255 > 0.1; nothing without the controls record.
    void update(enEgg* egg) override;

    gaCarLampSwitch lamp;
    enName controllerKey;
};
