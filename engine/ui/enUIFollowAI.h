// The follow widget: keeps its entity's 2D part at an offset from another entity's and can copy its alpha.
#pragma once

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"

/// Places `egg`'s 2D part at the followed entity's 2D position plus `offset` (x, y), looking the entity
/// up by name while `found` holds none; with `copyAlpha` copies its 2D colour alpha. Nothing without
/// either 2D part.
void enUIFollowEntity(enEgg* egg, enName name, enEggHandle& found, const float* offset, bool copyAlpha);

class enUIFollowAI : public enAI {
public:
    enUIFollowAI() : enAI("enUIFollowAI") {}

    enAI* create() const override { return new enUIFollowAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg*) override {}

    enName entityToFollow;
    float followOffset[3] = {0, 0, 0};
    bool useFollowAlpha = true;
    enEggHandle followed;
};
