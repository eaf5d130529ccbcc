// Scrolls a 2D entity sideways and wraps it round the 640-wide virtual screen.
#pragma once

#include "engine/core/enAI.h"

class aiEn2dManipulator : public enAI {
public:
    aiEn2dManipulator() : enAI("aiEn2dManipulator") {}

    enAI* create() const override { return new aiEn2dManipulator(); }
    /// "XScrollSpeed".
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Moves the 2D part by the speed; at x 640 or more it jumps back 1280 without gliding.
    void update(enEgg* egg) override;

    float xScrollSpeed = 1.0f;  // virtual pixels a tick
};
