// Copies a named entity's transform onto its entity, optionally mirrored top to bottom with its model.
#pragma once

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class aiCloneTransform : public enAI {
public:
    aiCloneTransform() : enAI("aiCloneTransform") {}

    enAI* create() const override { return new aiCloneTransform(); }
    /// "EntityToClone", "MirrorVertical".
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// No entity of that name: nothing. Mirrored: the target's model too, right and up axes negated.
    void update(enEgg* egg) override;

    enName entityToClone;
    bool mirrorVertical = false;
};
