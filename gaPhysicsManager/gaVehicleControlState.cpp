// gaVehicleControlState: the keys a car writes, bound once, and the controls record it owns.
#include "gaPhysicsManager/gaVehicleControlState.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "gaPhysicsManager/gaNetworkPlay.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/control/gaCarControls.h"

namespace {
// The format must hold exactly one integer conversion; text beyond 95 characters is cut.
enName formatted(const char* format, int32_t n) {
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    return enName(text);
}
// VibrationFrequency until the first force-feedback frame.
constexpr float kInitialVibrationFrequency = 14.0f;
}  // namespace

gaVehicleControlState::gaVehicleControlState(int32_t n, const enName* entityName)
    : controls(std::make_unique<gaCarControls>(n)),
      raceState(std::make_unique<gaVehicleRaceState>(entityName)),
      carIndex(n) {
    enBroker& broker = enBroker::instance();
    broker.setBool(enName("Controller/Pause"), false);
    const gaNetworkPlay& network = gaNetworkPlay::instance();
    // In a network race the local car drives camera 0 and every other car camera 1.
    const int32_t camera = network.networking() ? (n == network.localCarIndex() ? 0 : 1) : n;
    // Camera keys use the camera number, the others the car index. With local car 2 in a network
    // race, car 2 writes "Camera0/Rear" and all other cars share "Camera1/Rear", where the last
    // write stays.
    cameraRearKey = formatted("Camera%d/Rear", camera);
    cameraNextKey = formatted("Camera%d/Next", camera);
    vibrationStrengthKey = formatted("ForceFeedback/Car%d/VibrationStrength", n);
    vibrationFrequencyKey = formatted("ForceFeedback/Car%d/VibrationFrequency", n);
    outputKey = formatted("Car%d", n);
    horizontalPushKey = formatted("ForceFeedback/Car%d/HorizontalPush", n);
    springStrengthKey = formatted("ForceFeedback/Car%d/SpringStrength", n);
    stiffnessKey = formatted("ForceFeedback/Car%d/Stiffness", n);
    controllerRemovedKey = formatted("Game/Pause/ControllerRemoved%d", n);
    // Sampled once here; readControls tests this copy to withhold force feedback and does not look
    // at the key again.
    replayPlayback = broker.getBool(enName("Race/PlaybackReplay"));
}

gaVehicleControlState::~gaVehicleControlState() {
    controls.reset();
    raceState.reset();
    // Needs only the bound keys, so it can run after the controls record and the stage are gone.
    clearForceFeedback();
}

void gaVehicleControlState::initialise() {
    enBroker& broker = enBroker::instance();
    // A strength below 0.01 does not switch feedback off; the switch then keeps the value it had.
    if (broker.getFloat(enName("Controller/ForceFeedback/Strength")) >= 0.01f)
        broker.setBool(enName("Controller/ForceFeedback/Enabled"), true);
    // Params must be assigned before this call; without them the controls record keeps its own
    // steering values, and only the broker keys are written.
    if (params && controls) {
        controls->minSteeringSpeed = params->MinSpeed;
        controls->maxSteeringSpeed = params->MaxSpeed;
        controls->steeringScale = params->SteerScale;
        controls->maxSteering = params->MaxSteer;
        controls->tractionControl = params->engine.HasTACS ? 1 : 0;
    }
    broker.setFloat(vibrationFrequencyKey, kInitialVibrationFrequency);
}

// Only the broker keys change. The components in the control state keep their values and go on
// fading from there if feedback resumes.
void gaVehicleControlState::clearForceFeedback() {
    enBroker& broker = enBroker::instance();
    broker.setFloat(vibrationStrengthKey, 0.0f);
    broker.setFloat(vibrationFrequencyKey, 0.0f);
    broker.setFloat(horizontalPushKey, 0.0f);
    broker.setFloat(springStrengthKey, 0.0f);
    broker.setFloat(stiffnessKey, 1.0f);
}
