// The camera manager of a normal race: follows the viewport's human player's car through a list of
// selectable cameras and the start, finish and rear cameras, blends or cuts between them, adds speed
// effects, hides the own car in the inside views and switches the HUD's layers with the camera.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"
#include "game/camera/gaCameraManager.h"

class gaBlendCameraBehaviour;
class gaCamera;
class gaHudAiLayout;

class gaRaceCameraManager : public gaCameraManager {
public:
    static constexpr int32_t kFinish = -1;
    static constexpr int32_t kRear = -2;
    static constexpr int32_t kStart = -4;
    static constexpr int32_t kNone = -100;
    static constexpr int32_t kNoBumper = -101;

    gaRaceCameraManager();
    ~gaRaceCameraManager() override;

    void update(enEgg* director) override;
    void init(enEgg* director) override;
    void setCameraId(int32_t id) override { cameraId = id; }

    /// The camera of an index (list, or -1, -2, -4), or null.
    gaCamera* cameraAt(int32_t index) const;
    bool isBumper(int32_t index) const { return index == firstBumper || index == secondBumper; }

    std::vector<std::unique_ptr<gaCamera>> cameras;
    std::unique_ptr<gaCamera> startCamera, finishCamera, rearCamera, outputCamera;
    gaBlendCameraBehaviour* blend = nullptr;  // owned by the output camera
    int32_t player = 0;
    int32_t cameraId = 0;
    int32_t car = 0;  // the followed car
    int32_t lastReset = 0;
    int32_t previousIndex = kNone;
    int32_t selected = 0;
    float hideCounter = 0.0f;
    float topSpeed = 120.0f;  // miles per hour
    bool splitScreen = false;
    bool hideRequested = false, carHidden = false;
    int32_t firstBumper = kNoBumper, secondBumper = kNoBumper;

private:
    struct Keys {
        enName next, rear, selected, finished, finishType, resetNo, bumperCam, car, driver, wheel;
    };
    void forEachCamera(void (*step)(gaCamera&));
    void speedEffects();
    void select();
    void hudSwitch(int32_t next, int32_t previous);
    void hideOwnCar();
    gaHudAiLayout* hud() const;

    Keys m_keys;
    enEggHandle m_hudManager;
};
