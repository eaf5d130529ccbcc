// The train: an entity shuttling between the first two markers of a list, pausing at each end.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "engine/core/enVector3.h"

class gaTrain : public enAI {
public:
    static constexpr int32_t kTicksPerSecond = 30;

    gaTrain() : enAI("gaTrain") {}
    enAI* create() const override { return new gaTrain(); }
    /// "Duration" and "Pause" as the held ticks divided by 30, truncated.
    enXmlNode* writeProperties() const override;
    /// Seconds read as ticks (x 30).
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Kills the entity when the list is missing or holds fewer than two markers.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    enName markerList;
    int32_t travelTicks = 0;
    int32_t pauseTicks = 0;

    // Run-time state.
    enVector3 from{0, 0, 0};
    enVector3 to{0, 0, 0};
    float progress = 0.0f;  // 0..1 along the current trip
    float step = 0.0f;      // per tick
    bool moving = false;
    bool outbound = true;
    int32_t countdown = 0;  // pause ticks left at an end

private:
    int32_t m_ticksMoved = 0;  // of the current trip
};
