// The front-end positioner: the entity's 3D transform from a position, three angles and a scale, nudged by
// the buttons of the first game controller.
#pragma once
#include "engine/core/enAI.h"

class gaFrontendPositionerAI : public enAI {
public:
    gaFrontendPositionerAI() : enAI("gaFrontendPositionerAI") {}

    enAI* create() const override { return new gaFrontendPositionerAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg*) override {}

    bool dirty = true;
    float position[3] = {0, 0, 0};
    float rotation[3] = {0, 0, 0};  // radians about x, y and z
    float scale = 0;
};
