// The introduction before a race: the marker shots of "StartCamList", a fly-in to a point behind the
// player's car and the hand-over to the race camera, with screen fades between the shots.
#pragma once
#include <cstdint>

#include "engine/core/enEggHandle.h"
#include "engine/core/enVector3.h"
#include "game/camera/gaCameraBehaviour.h"

class gaHudAiLayout;

class gaStartCameraBehaviour : public gaCameraBehaviour {
public:
    enum Stage : int32_t { kShots = 0, kFlyIn = 1, kBehindCar = 2, kEnd = 3 };

    /// Finds the HUD layout of "HudManager" when that entity exists.
    gaStartCameraBehaviour(enName car, int32_t player);
    void update(gaCamera& camera) override;
    void onDeactivate() override { snap = false; }
    /// Restarts the sequence from the first shot.
    void onActivate() override;

    gaCamera* camera = nullptr;
    enName car;
    int32_t player;
    enVector3 carPosition{0, 0, 0}, carRight{0, 0, 0}, carForward{0, 0, 0}, carUp{0, 0, 0};
    bool snap = true;
    int32_t stage = kShots;
    bool stageEntry = true;
    bool started = false;
    enVector3 cameraDirection{0, 0, 0};
    enVector3 cameraEnd{0, 0, 0};
    enVector3 lookPoint{0, 0, 0};
    enVector3 cameraPoint{0, 0, 0};
    enVector3 lookEnd{0, 0, 0};
    enVector3 lookDirection{0, 0, 0};
    float cameraSpeed = 0.0f, lookSpeed = 0.0f;  // metres per tick
    float carWidth = 3.0f;
    int32_t shotIndex = 0, markerCount = 0;
    bool jump = false;
    bool skipHandled = false;
    int32_t tick = 0;
    float previousDistance = 5000.0f;

private:
    enVector3 carFramePoint(float x, float y, float z) const;
    void enterStage(int32_t s);
    void runShots();
    bool loadShot();
    void runFlyIn();
    void runBehindCar();
    void end();
    void fade(float seconds, bool in);
    gaHudAiLayout* hud() const;

    enEggHandle m_fader;
    enEggHandle m_hudManager;
};
