// The behaviour of every manager's output camera: copies one camera's view or interpolates between two
// over a duration, and rates the placement 0 inside the bounding sphere of a listed car.
#pragma once
#include <vector>

#include "engine/core/enBoundingSphere.h"
#include "engine/core/enName.h"
#include "game/camera/gaCameraBehaviour.h"

class gaBlendCameraBehaviour : public gaCameraBehaviour {
public:
    void update(gaCamera& camera) override;
    float getRating(gaCamera& camera) override;
    void onDeactivate() override { cut = false; }
    void onActivate() override { cut = true; }
    /// Adds the car's model sphere to the exclusions; nothing for a car without a model.
    void addCar(enName car);

    gaCamera* from = nullptr;  // not owned
    gaCamera* to = nullptr;    // not owned
    float duration = 0.01f;    // seconds
    float factor = 0.0f;       // 0 all from, 1 all to
    std::vector<enName> cars;
    std::vector<enBoundingSphere> spheres;
    bool cut = false;
};
