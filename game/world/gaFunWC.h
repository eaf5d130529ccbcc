// The flying cabin: an entity carried once along a path through the markers of a list when it is set going.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "game/world/gaSplinePath.h"

class gaFunWC : public enAI {
public:
    gaFunWC() : enAI("gaFunWC") {}
    enAI* create() const override { return new gaFunWC(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Keys the path at the speed; the entity dies unless the path has more than 3 keys and a total above 0.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// Keys marker 0 at time 0 and every further marker at its straight distance / speed after the last
    /// (only when the speed is above 0.0001). False when the list is missing or the path already has keys.
    bool buildPath();

    enName markerList = enName("WC");
    float speed = 15.0f;  // units per second

    gaSplinePath path;
    float totalTime = 0.0f;
    float time = 0.0f;
    bool running = false;
    int32_t updates = 0;

    static constexpr float kStep = 1.0f / 30.0f;
};
