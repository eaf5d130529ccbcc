// The general spline mover: runs an entity along a marker path, optionally only while car 0 is near.
#pragma once
#include <cstdint>

#include "game/world/gaSplineMover.h"

class gaEntitySpline : public gaSplineMover {
public:
    gaEntitySpline() : gaSplineMover("gaEntitySpline", false) {}
    enAI* create() const override { return new gaEntitySpline(); }
    /// Builds the path from "MarkerList Name" (a failure kills the entity) and writes the start pose; still
    /// with the trigger system, moving without.
    void start(enEgg* egg) override;
    /// The trigger's hysteresis on car 0's horizontal distance, then while active one placing and a step.
    void update(enEgg* egg) override;

    bool active = false;
    int32_t restCount = 0;
};
