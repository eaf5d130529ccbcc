// The camera director of one viewport. Until the cameras land it stands in for them at the race start:
// it removes itself for a view that does not exist and ends its view's start camera sequence at once.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaCameraDirectorAI : public enAI {
public:
    gaCameraDirectorAI() : enAI("gaCameraDirectorAI") {}

    enAI* create() const override { return new gaCameraDirectorAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Runs after every other priority; a director for a view past the active ones kills its entity.
    void start(enEgg* egg) override;
    /// Clears the view's start-camera key, as the start sequence does at its end.
    void update(enEgg* egg) override;

    int32_t cameraId = 0;  // the view 0..3 it drives
};
