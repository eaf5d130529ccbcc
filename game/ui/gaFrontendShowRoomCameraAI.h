// The front end's showroom camera: turns the model it sits on about the vertical axis and keeps one view in
// front of it, at a height and distance taken from the model's size, easing towards random new speeds.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

class gaFrontendShowRoomCameraAI : public enAI {
public:
    gaFrontendShowRoomCameraAI() : enAI("gaFrontendShowRoomCameraAI") {}

    enAI* create() const override { return new gaFrontendShowRoomCameraAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Writes no view for a camera id outside 0..3.
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    int32_t cameraId = 0;
    float followWeight = 0.0f;
    bool useEntityPosition = true;
    float position[3] = {0, 0, 0};
    float direction[3] = {1, 0, 0};
    float targetOffset[3] = {0, 0, 0};
    enName editorsKey{"Editing/EditorsOpen"};
    float extentX = 0, extentY = 0, extentZ = 0, extentXZ = 0;
    float speedTarget = 0, speed = 0, speedStep = 0;
    float angle = 0, angularVelocity = 0;
    float offset[3] = {0, 0, 0};
    float offsetVelocity[3] = {0, 0, 0};
    float heightTerm = 0, depthTerm = 0;
    enResourceRef modelSeen;
};
