// A camera fixed to a car's frame: the bumper, rear-view and other mounted views.
#pragma once
#include "game/camera/gaCameraBehaviour.h"

class gaMountCameraBehaviour : public gaCameraBehaviour {
public:
    explicit gaMountCameraBehaviour(enName car) : car(car) {}
    void update(gaCamera& camera) override;
    void onActivate() override { snap = true; }
    void onDeactivate() override { snap = false; }

    enName car;
    float eye[3] = {0.0f, 3.0f, -10.0f};  // along the car's right, up (or the world's) and forward axes
    float look[3] = {0.0f, 0.0f, 5.0f};
    bool worldUp = true;      // the eye's height along the world's up axis instead of the car's
    bool rollFollow = false;  // the view's roll follows the car's up axis
    bool snap = true;
};
