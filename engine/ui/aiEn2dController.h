// Fills a 2D entity once with a text or an image and holds it at a fixed scale.
#pragma once

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"

class aiEn2dController : public enAI {
public:
    aiEn2dController() : enAI("aiEn2dController") {}

    enAI* create() const override { return new aiEn2dController(); }
    /// "UseText", "String", "Scale".
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// The first update that finds a 2D part fills it ("String" printed as it is, never as a format,
    /// or image 0); every update that finds one sets its scale.
    void update(enEgg* egg) override;

    bool useText = true;
    enName string;
    float scale = 0.99f;
    bool started = false;
    enEggHandle entity;  // the entity it filled
};
