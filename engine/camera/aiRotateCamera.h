// Cameras that circle their entity: the rotate camera spins around it with eased distance and height and a
// metre of ground clearance; the orbit camera is turned and zoomed with the numeric keypad.
#pragma once
#include "engine/camera/enCameraBehaviour.h"

class aiRotateCamera : public enCameraBehaviour {
public:
    aiRotateCamera() : enCameraBehaviour("aiRotateCamera") {}

    enAI* create() const override { return new aiRotateCamera(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// Takes the view's eye and direction for the blend; a far view jumps in to twice the largest distance.
    void start(enEgg* egg) override;

    bool autoSpin = true;
    bool smoothMovement = true;
    float smoothSpeed = 0.06f;
    float speed = 0.0058177643f;  // radians a tick (10 degrees a second)
    float minDistAway = 4.0f;
    float maxDistAway = 15.0f;
    float distAway = 10.0f;
    float distUp = 4.0f;
    int32_t cameraNo = 0;

    float approachMin = 0.6f, approachMax = 0.6f;
    uint8_t passedMin = 0, passedMax = 0;
    enVector3 blendDirection{0, 0, 1};
    enVector3 lastEye{0, 0, 0};
    enVector3 orbit{0, 0, 0};
    int32_t blendLength = 120;
    uint8_t blendEnabled = 1;
    int32_t blendCounter = 0;

private:
    void ease(enVector3& E, enEgg* egg);
};

class aiOrbitCamera : public enCameraBehaviour {
public:
    aiOrbitCamera() : enCameraBehaviour("aiOrbitCamera") {}

    enAI* create() const override { return new aiOrbitCamera(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Every tick, editors open or not.
    void update(enEgg* egg) override;
    /// Raises the number of active views to hold its view.
    void start(enEgg* egg) override;

    float speed = 0.010471975f;  // radians a tick while a key is held
    float rotation[3] = {1.5707964f, 0.0f, 0.0f};  // about x, about y, and a stored third angle
    float distance = 10.0f;
    float zoomSpeed = 0.1f;
    float fov = 60.0f;
    int32_t camIndex = 0;
};
