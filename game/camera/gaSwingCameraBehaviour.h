// The finish camera: swings in behind the car within a height band, lagging along its viewing axis while
// the car has been still and following ever more tightly the longer it moves.
#pragma once
#include "engine/core/enVector3.h"
#include "game/camera/gaCameraBehaviour.h"

class gaSwingCameraBehaviour : public gaCameraBehaviour {
public:
    gaSwingCameraBehaviour(enName car, float distance, float height, float minHeight, float maxHeight, float lookAhead,
                           float lookHeight, float weightX, float weightY, float weightZ);
    void update(gaCamera& camera) override;
    void onActivate() override { snap = true; }
    void onDeactivate() override { snap = false; }

    enName car;
    float distance, height, minHeight, maxHeight, lookAhead, lookHeight;
    float weights[3];
    enVector3 previousDesired{0, 0, 0};
    bool snap = true;
    float travel = 0.0f;  // 0..10, grows while the car moves
};
