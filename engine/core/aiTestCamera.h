// A behaviour that flies view 0 freely with the keyboard, for looking around a scene during development.
#pragma once
#include "engine/core/enAI.h"

class aiTestCamera : public enAI {
public:
    aiTestCamera() : enAI("aiTestCamera", -1) {}

    enAI* create() const override { return new aiTestCamera(); }
    /// "Speed" and "FOV", in that order.
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Places view 0 at the first "StartArea" marker, else at the entity, turned 45 degrees about y.
    void start(enEgg* egg) override;
    /// w/s forward and back, a/d sideways, r/f up and down, the arrows turn, e toggles fast, Home resets.
    void update(enEgg* egg) override;

    float speed = 0.3f;  // distance per tick while a movement key is held
    float fov = 70.0f;   // degrees, given to view 0 every tick
    uint8_t fast = 0;
};
