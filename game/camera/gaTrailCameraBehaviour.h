// The chase camera held on an imaginary tether behind a car: it swings out behind the car's path in turns,
// settles behind it on straights and keeps between two heights above it.
#pragma once
#include "engine/core/enVector3.h"
#include "game/camera/gaCameraBehaviour.h"

class gaTrailCameraBehaviour : public gaCameraBehaviour {
public:
    gaTrailCameraBehaviour(enName car, float distance, float tether, float minHeight, float maxHeight, float lookHeight,
                           float lookAhead);
    void update(gaCamera& camera) override;
    void onActivate() override { snap = true; }
    void onDeactivate() override { snap = false; }

    enName car;
    float distance, tether, minHeight, maxHeight, lookHeight, lookAhead;
    enVector3 cameraPoint{0, 0, 0};
    enVector3 tetherPoint{0, 0, 0};
    enVector3 carPosition{0, 0, 0};
    enVector3 previousCarPosition{0, 0, 0};
    bool snap = true;
};
