// The fun car: a spline mover that stays hidden until car 0 drives into an area, then runs its path.
#pragma once
#include <vector>

#include "game/world/gaSplineMover.h"

class gaEntityFUNCarSpline : public gaSplineMover {
public:
    gaEntityFUNCarSpline() : gaSplineMover("gaEntityFUNCarSpline", false) {}
    enAI* create() const override { return new gaEntityFUNCarSpline(); }
    /// Builds the path (a failure kills the entity), takes "ActivatorMarkerList Name" as the area when it
    /// exists, places the position row at the path's start and hides the entity.
    void start(enEgg* egg) override;
    /// Triggered (shown, moving) when car 0 stands inside the area; while moving one placing and a step;
    /// the transform is written every tick, upright.
    void update(enEgg* egg) override;

    bool moving = false;
    bool hasArea = false;
    std::vector<float> area;  // x, z per corner
};
