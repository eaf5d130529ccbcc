// Keeps an entity's 3D part at an offset, in the target's frame, from a named entity.
#pragma once

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class aiAttachToEntity : public enAI {
public:
    aiAttachToEntity() : enAI("aiAttachToEntity") {}

    enAI* create() const override { return new aiAttachToEntity(); }
    /// "OffsetX", "OffsetY", "OffsetZ", "EntityName", "Orientation".
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// No entity of that name: the entity stays where it is.
    void update(enEgg* egg) override;
    /// The working offset becomes the properties' offset.
    void start(enEgg* egg) override;

    float offsetX = 0.0f, offsetY = 0.0f, offsetZ = 0.0f;
    enName entityName;
    bool orientation = true;  // also copy the target's axes
    float offset[3] = {0, 0, 0};
};
