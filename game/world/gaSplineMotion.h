// The motion the spline movers share: time along a path, the per-tick step, the orientation from the
// last two positions and the bank ring that smooths the lean into curves.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enVector3.h"
#include "game/world/gaSplinePath.h"

class gaSplineMotion {
public:
    /// Builds the path (see gaSplinePath::build), fills the bank ring with zeros (a sample count below 1
    /// is 1, one line), puts t at 0 at the path's start facing its point at 1 s, upright; banking is on
    /// when the bank factor is not 0. False when the path fails.
    bool start(const enMarkerList* list, const char* listName, bool constSpeed, bool closedLoop, float speed,
               float banking, int32_t samples);
    /// One placing: steps the bank ring, evaluates the path at t and turns the frame towards the new point.
    void place();
    /// t += 1/30 s. A closed path passing its total restarts at 0; an open one stays at its total and
    /// answers true (the end was reached this tick or earlier).
    bool advance();
    /// Turns the frame from the current position to p and makes p current (the orientation rules).
    void orientTo(const enVector3& p);
    /// Ring index back to 0 (a mover that is triggered again starts its ring there).
    void resetRingIndex() { ringIndex = 0; }

    gaSplinePath path;
    float t = 0.0f;
    float speed = 15.0f;
    float banking = 0.0f;
    bool bankOn = false;
    enVector3 position{0, 0, 0};
    enVector3 forward{0, 0, 1};
    enVector3 up{0, 1, 0};
    enVector3 side{1, 0, 0};
    std::vector<float> ring;
    int32_t ringIndex = 0;
    float meanBank = 0.0f;

    static constexpr float kStep = 1.0f / 30.0f;
};
