// The player car controller: the input adapter of a car's controls record. Each tick it picks the
// player's active device, shapes its input (dead zone, response curve), moves throttle, brake,
// handbrake and steering toward their targets at limited rates (steering also by the car's speed),
// writes the controls record and sends the car's force feedback to the active device.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enName.h"
#include "game/control/ControllerCarParams.h"
#include "game/control/gaInputDevice.h"
#include "platform/input/wsInputClient.h"

class gaCarControls;

/// One device's response: rates per second, the steering penalties, gamma and dead zone.
struct gaControlResponse {
    float handbrakeRise = 0.0f, handbrakeFall = 0.0f;
    float brakeRise = 0.0f, brakeFall = 0.0f;
    float throttleRise = 0.0f, throttleFall = 0.0f;
    float steeringRise = 0.0f, steeringFall = 0.0f;
    float anglePenalty = 0.0f;
    float speedPenalty = 0.0f;
    float maxPenalty = 0.0f;
    float gamma = 1.0f;
    float deadZone = 0.0f;
    bool throttleAnalog = false, brakeAnalog = false, steeringAnalog = false;

    /// The digital rates of the parameters, with the dead zone given.
    static gaControlResponse fromParams(const ControllerCarParams& p, float deadZone);
};

/// The dead zone as the shaping may use it: 0 up to just below 1 (a broker setting of 1 or more
/// would divide by zero or turn the sign over), 0 for a value that is not a number.
float clampDeadZone(float deadZone);
/// 0 within the dead zone, else the rest of the travel scaled back to 0..1, with the sign of x.
float applyDeadZone(float x, float deadZone);
/// The dead zone, then the response exponent, sign kept.
float applyDeadZoneGamma(float x, float deadZone, float gamma);

class gaPlayerCarController : public wsInputAdapter {
public:
    /// Reads the car's device map and builds its devices and their response records (fixed from now on).
    explicit gaPlayerCarController(gaCarControls& controls);
    ~gaPlayerCarController() override;

    void update() override;

    /// The device map value: -2 none, -1 every device, 0 and 1 the keyboard binding sets, n >= 2 joystick n - 2.
    int32_t readDeviceMap() const;
    void setActiveDevice(int device);
    void chooseActiveDevice();
    void detectAnalog(const gaInputSnapshot& s);
    void readSnapshot(const gaInputSnapshot& s);
    void approachAll();
    void steer();
    void writeControls();
    void sendForceFeedback();

    int deviceCount() const { return int(m_devices.size()); }
    gaInputDevice* device(int n) const { return (n >= 0 && n < deviceCount()) ? m_devices[size_t(n)].get() : nullptr; }
    int activeDevice() const { return m_active; }
    const gaControlResponse& activeResponse() const { return m_activeResponse; }
    /// Device n's response record, or null for a number outside the devices.
    const gaControlResponse* response(int n) const {
        return (n >= 0 && size_t(n) < m_responses.size()) ? &m_responses[size_t(n)] : nullptr;
    }
    bool inputChanged() const { return m_inputChanged; }

    float steeringState() const { return m_steeringState; }
    float steeringOutput() const { return m_steeringOutput; }
    float steeringTarget() const { return m_steeringTarget; }
    float throttleValue() const { return m_throttleValue; }
    float throttleTarget() const { return m_throttleTarget; }
    float brakeValue() const { return m_brakeValue; }
    float brakeTarget() const { return m_brakeTarget; }
    float handbrakeValue() const { return m_handbrakeValue; }

private:
    void addKeyboard(int bindingSet);
    void addJoystick(int joystick);

    std::vector<std::unique_ptr<gaInputDevice>> m_devices;
    std::vector<gaInputSnapshot> m_stored;
    std::vector<gaInputSnapshot> m_now;  // this tick's snapshots, kept to spare a reallocation
    gaCarControls& m_controls;
    std::vector<gaControlResponse> m_responses;
    ControllerCarParams m_params;
    enName m_vibrationStrengthKey, m_vibrationFrequencyKey, m_horizontalPushKey, m_stiffnessKey, m_springStrengthKey;
    gaControlResponse m_activeResponse;
    float m_minSteeringSpeed = 0.0f, m_maxSteeringSpeed = 0.0f, m_maxSteering = 0.0f, m_steeringScale = 0.0f;
    float m_steeringState = 0.0f, m_steeringOutput = 0.0f, m_steeringTarget = 0.0f;
    float m_brakeTarget = 0.0f, m_handbrakeValue = 0.0f, m_handbrakeTarget = 0.0f;
    float m_throttleTarget = 0.0f, m_brakeValue = 0.0f, m_throttleValue = 0.0f;
    float m_tickLength = 0.0f;
    int32_t m_deviceMap = 0;
    int m_active = -1;
    bool m_gearUp = false, m_gearDown = false, m_changeView = false, m_gearHold = false, m_reset = false;
    bool m_lookBack = false, m_reverse = false, m_pause = false, m_tractionControl = false, m_fire = false;
    bool m_inputChanged = false;
    bool m_lastGearUp = false, m_lastGearDown = false, m_lastReset = false, m_lastChangeView = false;
    bool m_lastPause = false, m_lastTractionControl = false;
    enName m_deviceMapKey;  // the car's "Controller/DeviceMap/Player%d"; none for a negative index
};
