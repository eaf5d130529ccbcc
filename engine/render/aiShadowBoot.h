// The engine behaviour that gives its entity's 3D part a shadow request as it is hatched: a caster's,
// a receiver's or none, after its properties.
#pragma once
#include "engine/core/enAI.h"

class aiShadowBoot : public enAI {
public:
    aiShadowBoot() : enAI("aiShadowBoot") {}
    enAI* create() const override { return new aiShadowBoot(); }
    /// "Casts shadows", "Receives shadows", "Max Distance".
    enXmlNode* writeProperties() const override;
    /// Reads the properties; an entity whose 3D part has no shadow object yet gets a caster's request
    /// (casting wins when both flags are set), else a receiver's, else nothing.
    void readProperties(enEgg* egg, enXmlNode* element) override;

    bool castsShadows = false;
    bool receivesShadows = false;
    float maxDistance = 5.0f;
};
