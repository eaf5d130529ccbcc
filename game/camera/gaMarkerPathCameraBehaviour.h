// A camera that runs a set distance ahead of the car along a closed marker path, looks back at the car
// and shakes with the car's speed.
#pragma once
#include <cstdint>

#include "engine/core/enVector3.h"
#include "game/camera/gaCameraBehaviour.h"
#include "game/world/gaMarkerSpline.h"

class gaMarkerPathCameraBehaviour : public gaCameraBehaviour {
public:
    /// Builds the closed path from the marker list when it exists.
    gaMarkerPathCameraBehaviour(enName car, enName markerList);
    void update(gaCamera& camera) override;
    float getRating(gaCamera& camera) override {
        (void)camera;
        return rating;
    }
    void onActivate() override { reset = true; }
    void onDeactivate() override { reset = false; }

    enName car;
    enName markerList;
    float leadDistance = 20.0f;  // metres along the path
    float offset[3] = {0, 0, 0};  // x, height, z along the world's axes
    float shakeFactor = 0.04f;
    float tickLength = 1.0f / 30.0f;
    enVector3 previousCarPosition{0, 0, 0};
    enName lastMarkerKey;  // "Race/<car>/LastMarker"
    float followRate = 0.5f;
    bool reset = true;
    gaMarkerSpline path;
    float pathPosition = 0.0f;
    enVector3 cameraPoint{0, 0, 0};
    float rating = 0.5f;
    float pathLength = 0.0f;

private:
    /// The index wrapped into the path's points.
    int32_t wrap(int32_t i) const;
};
