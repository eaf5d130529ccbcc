// A car's control state: its controls record, its race-state stage, this frame's controls as the car reads
// them, the keys it writes (cameras, force feedback) and the force-feedback components it keeps between frames.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"
#include "gaPhysicsManager/gaVehicleRaceState.h"

class gaCarControls;
class gaVehicle;
struct gaVehicleParams;

class gaVehicleControlState {
public:
    /// Makes the controls record for car n and the race-state stage, clears "Controller/Pause" and binds the keys.
    gaVehicleControlState(int32_t carIndex, const enName* entityName);
    /// Deletes the controls record and the stage and clears the force-feedback values.
    ~gaVehicleControlState();
    gaVehicleControlState(const gaVehicleControlState&) = delete;
    gaVehicleControlState& operator=(const gaVehicleControlState&) = delete;

    /// Force-feedback switch, the controller's speed-dependent steering and the traction-control toggle from the
    /// parameters; VibrationFrequency 14.
    void initialise();
    /// VibrationStrength, VibrationFrequency, HorizontalPush and SpringStrength 0, Stiffness 1.
    void clearForceFeedback();

    enMatrix44 resetTransform = enMatrix44::identity();
    gaVehicle* vehicle = nullptr;
    const gaVehicleParams* params = nullptr;
    std::unique_ptr<gaCarControls> controls;
    std::unique_ptr<gaVehicleRaceState> raceState;
    enName cameraRearKey, cameraNextKey;
    enName vibrationStrengthKey, vibrationFrequencyKey;
    enName outputKey;
    enName horizontalPushKey, springStrengthKey, stiffnessKey;
    enName controllerRemovedKey;
    float throttle = 0.0f, brake = 0.0f, handbrake = 0.0f, steering = 0.0f;
    float landingVibration = 0.0f, surfaceVibration = 0.0f, horizontalPush = 0.0f, pushVibration = 0.0f;
    float maxSlip = 0.0f, slipVibration = 0.0f, lastStrength = 0.0f;
    int32_t tyreSetCounter = 0;
    int32_t carIndex = 0;
    int32_t pushCooldown = 0;
    int32_t tickCount = 0, lastActiveTick = 0;
    bool gearUp = false, gearDown = false, cameraNext = false, cameraRear = false, reverse = false, holdGears = false;
    bool fire = false, spareButton = false;  // copied; nothing in the car reads them
    bool resetRequest = false;
    bool tractionControl = true;
    bool replayPlayback = false;
    bool feedbackActive = false;
    bool activity = false;
    bool lastResetButton = false;
    int32_t autoPauseCountdown = -1;  // the automatic-pause test: ticks to the next pause, -1 before the first draw
};
