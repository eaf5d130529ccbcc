// The debug car viewer's camera: orbits its entity under numeric-keypad control, with zoom, offsets and reset.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaFrontendCarViewCameraAI : public enAI {
public:
    gaFrontendCarViewCameraAI() : enAI("gaFrontendCarViewCameraAI") {}

    enAI* create() const override { return new gaFrontendCarViewCameraAI(); }
    enXmlNode* writeProperties() const override;
    /// Also keeps rotation, distance and offset as the values the reset returns to.
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// The view set holds at least camera index + 1 active views.
    void start(enEgg* egg) override;

    float speed = 0.0104720f;  // pi / 300 radians a tick
    float rotation[3] = {0, 0, 0};  // pitch, yaw, and a third angle nothing reads
    float distance = 10.0f;
    float zoomSpeed = 1.0f;
    float fov = 60.0f;
    int32_t cameraIndex = 0;
    float offset[3] = {0, 0, 0};
    float offsetStep = 0.1f;
    float initialRotation[3] = {0, 0, 0};
    float initialDistance = 10.0f;
    float initialOffset[3] = {0, 0, 0};
    bool disableInput = false;
};
