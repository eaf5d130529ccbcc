// The engine behaviour that gives its entity's 3D part a tyre-track renderer as it is hatched, with
// the produces and receives flags of its two properties.
#pragma once
#include "engine/core/enAI.h"

class aiTrackBoot : public enAI {
public:
    aiTrackBoot() : enAI("aiTrackBoot") {}
    enAI* create() const override { return new aiTrackBoot(); }
    /// "Produces tracks", "Receives tracks".
    enXmlNode* writeProperties() const override;
    /// Reads both flags; an entity with a 3D part that has no track settings yet gets a renderer
    /// with them, even when both are false.
    void readProperties(enEgg* egg, enXmlNode* element) override;

    bool producesTracks = false;
    bool receivesTracks = false;
};
