// A zoom modifier: steps its view's field of view while the entity is near the eye, once or back and forth.
#pragma once
#include "engine/camera/enCameraBehaviour.h"

class aiCameraZoom : public enCameraBehaviour {
public:
    aiCameraZoom() : enCameraBehaviour("aiCameraZoom") {}

    enAI* create() const override { return new aiCameraZoom(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// Puts the field of view at the bound in the direction of "Zoom In".
    void start(enEgg* egg) override;

    float triggerDistance = 100.0f;
    float maxFov = 90.0f;
    float minFov = 10.0f;
    float fovChange = 0.5f;
    bool zoomIn = false;  // also the run-time direction, saved as it stands
    bool zoomContinual = false;
    int32_t cameraId = 0;
};
