// A modifier that pulls the eye back when its entity is faster than its two-second average speed and
// pushes it forward when slower; runs after the camera that places the view.
#pragma once
#include "engine/camera/enCameraBehaviour.h"

class aiCameraAccelerator : public enCameraBehaviour {
public:
    aiCameraAccelerator() : enCameraBehaviour("aiCameraAccelerator") {}

    enAI* create() const override { return new aiCameraAccelerator(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// Empties the speed ring and takes the entity's position as the last one.
    void start(enEgg* egg) override;

    static constexpr int32_t kRing = 60;  // two seconds of speeds

    float maxDist = 10.0f;
    float minDist = 0.001f;
    float speedMulti = 0.15f;
    float distMulti = 0.9f;
    int32_t cameraId = 0;

    enVector3 lastPosition{0, 0, 0};
    float offset = 0.0f;
    float speeds[kRing] = {};
    int32_t next = 0;
};
