// gaPlayerCarController: device choice, input shaping, rate-limited controls and force feedback.
#include "game/control/gaPlayerCarController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enInputManager.h"
#include "game/control/gaCarControls.h"
#include "game/control/gaJoystickDevice.h"
#include "game/control/gaKeyboardDevice.h"
#include "game/control/wsInputDeviceCtrl.h"
#include "game/control/wsInputManager.h"

namespace {

const enName kResponses("Controller/Responses");
const enName kResponsesClass("ControllerCarParams");
const enName kForceFeedbackStrength("Controller/ForceFeedback/Strength");

enName formatted(const char* format, int n) {
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    return enName(text);
}

/// Moves a value toward its target by the rise or fall rate, never past it.
void approach(float& value, float target, float rise, float fall, float dt) {
    // With value 0.9, target 1, rise 6 and dt 1/30 the step of 0.2 would give 1.1, so it stops at
    // 1. A value equal to its target takes the other branch, which subtracts and clamps straight
    // back.
    if (value < target) {
        value += rise * dt;
        if (value > target) value = target;
    } else {
        value -= fall * dt;
        if (value < target) value = target;
    }
}

// A result that is not finite (zero steering parameters before the vehicle set them up) counts as 0,
// so that no NaN stays in the steering state for the rest of the race.
float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

// Zero or nearly full travel could come from a plain button as well; only a value in between shows
// a real axis. NaN fails the comparisons.
bool analogReading(float v) { return v > -0.99f && v < 0.99f && v != 0.0f; }

}  // namespace

float clampDeadZone(float deadZone) {
    if (!(deadZone > 0.0f)) return 0.0f;  // also NaN
    // The cap keeps the divisor 1 - deadZone in applyDeadZone at about 0.01 or more: a setting of
    // 1.5 becomes 0.99.
    return deadZone < 0.99f ? deadZone : 0.99f;
}

float applyDeadZone(float x, float deadZone) {
    const float magnitude = std::fabs(x);
    if (magnitude < deadZone) return 0.0f;
    // Rescaling avoids a jump at the edge of the zone: x = -0.6 with a dead zone of 0.2 gives 0.4
    // / 0.8 = 0.5, returned as -0.5.
    const float shaped = (magnitude - deadZone) / (1.0f - deadZone);
    return x > 0.0f ? shaped : -shaped;
}

float applyDeadZoneGamma(float x, float deadZone, float gamma) {
    const float d = applyDeadZone(x, deadZone);
    if (d > 0.0f) return std::pow(d, gamma);
    // pow of a negative base with a fractional exponent is NaN, so the sign is taken off first and
    // put back. With gamma 2, -0.5 becomes -0.25.
    if (d < 0.0f) return -std::pow(-d, gamma);
    return 0.0f;
}

gaControlResponse gaControlResponse::fromParams(const ControllerCarParams& p, float deadZone) {
    gaControlResponse r;
    r.handbrakeRise = p.handbrakeRiseRate;
    r.handbrakeFall = p.handbrakeFallRate;
    r.brakeRise = p.digitalBrakeRiseRate;
    r.brakeFall = p.digitalBrakeFallRate;
    r.throttleRise = p.digitalAccelRiseRate;
    r.throttleFall = p.digitalAccelFallRate;
    r.steeringRise = p.digitalSteerRiseRate;
    r.steeringFall = p.digitalSteerFallRate;
    r.anglePenalty = p.angleSteerRatePenalty;
    r.speedPenalty = p.speedSteerRatePenalty;
    r.maxPenalty = p.maxSteerRatePenalty;
    // Linear until detectAnalog sees a real steering axis and brings in the analog gamma along
    // with the analog rates.
    r.gamma = 1.0f;
    r.deadZone = clampDeadZone(deadZone);
    return r;
}

gaPlayerCarController::gaPlayerCarController(gaCarControls& controls) : m_controls(controls) {
    const int car = controls.index();
    // Car 0 reads the key ending in Player1, while the force feedback keys below use the plain
    // index. With a negative index the key stays empty, readDeviceMap answers -2 and update does
    // nothing.
    if (car >= 0) m_deviceMapKey = formatted("Controller/DeviceMap/Player%d", car + 1);
    m_vibrationStrengthKey = formatted("ForceFeedback/Car%d/VibrationStrength", car);
    m_vibrationFrequencyKey = formatted("ForceFeedback/Car%d/VibrationFrequency", car);
    m_horizontalPushKey = formatted("ForceFeedback/Car%d/HorizontalPush", car);
    m_stiffnessKey = formatted("ForceFeedback/Car%d/Stiffness", car);
    m_springStrengthKey = formatted("ForceFeedback/Car%d/SpringStrength", car);

    // Only this reading decides which devices are built. Later readings in update are tested just
    // for -2, so another value written during the race does not change the device list.
    m_deviceMap = readDeviceMap();
    m_minSteeringSpeed = controls.minSteeringSpeed;
    m_maxSteeringSpeed = controls.maxSteeringSpeed;
    m_maxSteering = controls.maxSteering;
    m_steeringScale = controls.steeringScale;
    enXmlData* held = enBroker::instance().getObject(kResponses, kResponsesClass);
    // The type name is checked before the cast; without a matching object m_params keeps its
    // defaults. This must come before the devices are added, because each response record is
    // filled from m_params.
    if (held && held->typeName == kResponsesClass) m_params = *static_cast<ControllerCarParams*>(held);

    // The order fixes the device numbers: 0 and 1 are the keyboard binding sets and joystick n is
    // device n + 2. A map of -2 adds nothing and leaves m_active at -1.
    if (m_deviceMap == -1) {
        addKeyboard(0);
        addKeyboard(1);
        const int joysticks = int(enInputManager::instance().controllers.size());
        for (int n = 0; n < joysticks; ++n) addJoystick(n);
        setActiveDevice(0);
    } else if (m_deviceMap == 0 || m_deviceMap == 1) {
        addKeyboard(m_deviceMap);
        setActiveDevice(0);
    } else if (m_deviceMap >= 2) {
        addJoystick(m_deviceMap - 2);
        setActiveDevice(0);
    }
    // One stored snapshot per device, so that m_devices, m_responses and m_stored share the same
    // index.
    m_stored.assign(m_devices.size(), gaInputSnapshot{});
}

gaPlayerCarController::~gaPlayerCarController() {
    while (!m_devices.empty()) m_devices.pop_back();  // last first
}

void gaPlayerCarController::addKeyboard(int bindingSet) {
    m_devices.push_back(std::make_unique<gaKeyboardDevice>(bindingSet));
    m_responses.push_back(gaControlResponse::fromParams(m_params, m_params.precisionDeadZone));
}

void gaPlayerCarController::addJoystick(int joystick) {
    m_devices.push_back(std::make_unique<gaJoystickDevice>(joystick));
    // Stays empty when the joystick has no device control; the type key then ends at "Joystick".
    char guid[64] = "";
    if (wsInputDeviceCtrl* ctrl = wsInputManager::instance().joystick(joystick)) ctrl->guidText(guid, sizeof guid);
    char key[128];
    std::snprintf(key, sizeof key, "Controller/Types/Joystick%s", guid);
    // The type setting only selects the dead zone; the rates come from the same parameters for
    // both kinds.
    const bool joypad = enBroker::instance().getInt(enName(key)) == 1;
    m_responses.push_back(
        gaControlResponse::fromParams(m_params, joypad ? m_params.joypadDeadZone : m_params.precisionDeadZone));
}

int32_t gaPlayerCarController::readDeviceMap() const {
    // Every car reads its own key; the race set-up writes one for each car it places.
    if (m_deviceMapKey.id == 0) return -2;
    return enBroker::instance().getInt(m_deviceMapKey);
}

void gaPlayerCarController::setActiveDevice(int device) {
    if (device == m_active || device < 0 || device >= deviceCount()) return;
    // The old device gets no more force feedback once it is inactive, so its effects are set to
    // zero here or the last ones could linger. On the first call m_active is -1 and there is
    // nothing to silence.
    if (gaInputDevice* previous = this->device(m_active)) {
        previous->vibration(0.0f, 1.0f);
        previous->constantForce(0.0f);
        previous->friction(0.0f);
        previous->spring(0.0f);
    }
    m_active = device;
    // A copy, not a reference: a later change to the record in m_responses must also be copied
    // here to take effect.
    m_activeResponse = m_responses[size_t(device)];
}

void gaPlayerCarController::chooseActiveDevice() {
    const int count = deviceCount();
    if (count < 2) return;
    // One snapshot per device: compared against the last tick's, then kept as the next tick's.
    m_now.resize(size_t(count));
    for (int d = count - 1; d >= 0; --d) m_devices[size_t(d)]->snapshot(m_now[size_t(d)]);
    // The active device has priority: while its own input changes, no other device can take over,
    // even if it changes in the same tick.
    m_inputChanged = device(m_active) && inputSnapshotDiffers(m_now[size_t(m_active)], m_stored[size_t(m_active)]);
    if (!m_inputChanged) {
        // Searched from the highest number down, so joysticks come before the keyboard sets: with
        // device 0 idle and active and devices 1 and 3 both changed, 3 takes over.
        for (int d = count - 1; d >= 0; --d) {
            if (d == m_active) continue;
            if (inputSnapshotDiffers(m_now[size_t(d)], m_stored[size_t(d)])) {
                setActiveDevice(d);
                break;
            }
        }
    }
    // Swapping makes this tick's snapshots the next comparison base and keeps the old buffer for
    // reuse. It must come after both comparisons above.
    m_stored.swap(m_now);
}

void gaPlayerCarController::detectAnalog(const gaInputSnapshot& s) {
    if (m_active < 0) return;
    // Works on the device's own record, so the finding survives a switch to another device and
    // back. Each control turns analog separately and never returns to digital: a throttle reading
    // of 0.4 changes the throttle rates but leaves brake and steering alone.
    gaControlResponse& r = m_responses[size_t(m_active)];
    bool changed = false;
    if (!r.throttleAnalog && analogReading(s.throttle)) {
        r.throttleRise = m_params.analogAccelRiseRate;
        r.throttleFall = m_params.analogAccelFallRate;
        r.throttleAnalog = changed = true;
    }
    if (!r.brakeAnalog && analogReading(s.brake)) {
        r.brakeRise = m_params.analogBrakeRiseRate;
        r.brakeFall = m_params.analogBrakeFallRate;
        r.brakeAnalog = changed = true;
    }
    if (!r.steeringAnalog && analogReading(s.steering)) {
        r.steeringRise = m_params.analogSteerRiseRate;
        r.steeringFall = m_params.analogSteerFallRate;
        r.gamma = m_params.analogGamma;
        r.steeringAnalog = changed = true;
    }
    // Copied at once, so that the shaping and rate limits later in this same tick already use the
    // new values.
    if (changed) m_activeResponse = r;
}

void gaPlayerCarController::readSnapshot(const gaInputSnapshot& s) {
    // True only on the tick the input goes down: a button held for ten ticks gives one true and
    // nine false. The last states belong to the controller, not to a device, so a button held
    // across a switch of devices does not fire again if the new device holds it too.
    auto edge = [](bool input, bool& last) {
        const bool rose = input && !last;
        last = input;
        return rose;
    };
    m_gearUp = edge(s.gearUp, m_lastGearUp);
    m_gearDown = edge(s.gearDown, m_lastGearDown);
    m_reset = edge(s.reset, m_lastReset);
    m_changeView = edge(s.changeView, m_lastChangeView);
    m_pause = edge(s.pause, m_lastPause);
    m_tractionControl = edge(s.tractionControl, m_lastTractionControl);
    // These four are passed on as held states, true for as long as the input is.
    m_gearHold = s.gearHold;
    m_lookBack = s.lookBack;
    m_reverse = s.reverse;
    m_fire = s.fire;

    const float dz = m_activeResponse.deadZone;
    m_throttleTarget = applyDeadZone(s.throttle, dz);
    m_brakeTarget = applyDeadZone(s.brake, dz);
    m_handbrakeTarget = s.handbrake ? 1.0f : 0.0f;
    // Only steering gets the response exponent; throttle and brake stay linear outside the dead
    // zone.
    m_steeringTarget = applyDeadZoneGamma(s.steering, dz, m_activeResponse.gamma);
}

void gaPlayerCarController::approachAll() {
    const gaControlResponse& r = m_activeResponse;
    approach(m_handbrakeValue, m_handbrakeTarget, r.handbrakeRise, r.handbrakeFall, m_tickLength);
    approach(m_throttleValue, m_throttleTarget, r.throttleRise, r.throttleFall, m_tickLength);
    approach(m_brakeValue, m_brakeTarget, r.brakeRise, r.brakeFall, m_tickLength);
}

void gaPlayerCarController::steer() {
    const gaControlResponse& r = m_activeResponse;
    const float s = m_controls.forwardSpeed;
    const float smin = m_minSteeringSpeed, smax = m_maxSteeringSpeed;
    // Below the minimum steering speed, and in reverse if that is a negative speed, the minimum is
    // used, so slow driving adds no speed penalty when the minimum is not negative.
    const float v = s > smin ? s : smin;
    // The second term uses the output of the previous tick, as the new one is only computed at the
    // end. With a minimum of 5, a maximum of 50 and a speed of 30, the first term is 25 / 50 = 0.5
    // times the speed penalty.
    float penalty = finiteOrZero((std::fabs(v) - smin) / smax * r.speedPenalty) +
                    finiteOrZero(std::fabs(m_steeringOutput) * r.anglePenalty / m_maxSteering);
    if (penalty > r.maxPenalty) penalty = r.maxPenalty;
    // The penalty slows turning in but speeds up the return to centre: at 0.4 the rate is 0.6 of
    // the rise, or 1.4 of the fall once the target is within 0.2 of centre.
    const float rate = std::fabs(m_steeringTarget) < 0.2f ? (1.0f + penalty) * r.steeringFall : (1.0f - penalty) * r.steeringRise;
    approach(m_steeringState, m_steeringTarget, rate, rate, m_tickLength);
    // Full lock at the minimum speed, less above it: with smax 50, a scale of 2 and a speed 25
    // over the minimum, it is 50 / (50 + 50) = 0.5.
    const float speedScale = finiteOrZero(smax / (smax + (v - smin) * m_steeringScale));
    // The sign turns over here: a positive steering state gives a negative output when the maximum
    // and the scale are positive.
    m_steeringOutput = finiteOrZero(-speedScale * m_maxSteering * m_steeringState);
}

void gaPlayerCarController::writeControls() {
    gaCarControls& c = m_controls;
    c.setThrottle(m_throttleValue);
    c.setBrake(m_brakeValue);
    c.setHandbrake(m_handbrakeValue);
    c.setSteering(m_steeringOutput);
    c.setLatchedFlag(gaCarControls::LATCH_GEAR_UP, m_gearUp);
    c.setLatchedFlag(gaCarControls::LATCH_GEAR_DOWN, m_gearDown);
    c.setLatchedFlag(gaCarControls::LATCH_RESET, m_reset);
    c.setLatchedFlag(gaCarControls::LATCH_REVERSE, m_reverse);
    c.changeView = m_changeView;
    c.pause = m_pause;
    c.tractionControl = m_tractionControl;
    c.gearHold = m_gearHold;
    c.lookBack = m_lookBack;
    c.fire = m_fire;
    c.inputChanged = m_inputChanged;
}

void gaPlayerCarController::sendForceFeedback() {
    gaInputDevice* active = device(m_active);
    if (!active) return;
    enBroker& broker = enBroker::instance();
    // One overall strength multiplies each value sent, so 0 turns all the effects off.
    const float strength = broker.getFloat(kForceFeedbackStrength);
    active->vibration(strength * broker.getFloat(m_vibrationStrengthKey), strength * broker.getFloat(m_vibrationFrequencyKey));
    active->friction(strength * broker.getFloat(m_stiffnessKey));
    active->constantForce(strength * broker.getFloat(m_horizontalPushKey));
    active->spring(strength * broker.getFloat(m_springStrengthKey));
}

void gaPlayerCarController::update() {
    // Read again each tick: while the map is -2 this controller leaves the controls record and the
    // device effects untouched.
    if (readDeviceMap() == -2) return;
    m_tickLength = 1.0f / 30.0f;
    chooseActiveDevice();
    gaInputSnapshot s;
    // Taken after the choice, since the active device may just have changed. Without a device the
    // default snapshot is used.
    if (gaInputDevice* active = device(m_active)) active->snapshot(s);
    detectAnalog(s);
    readSnapshot(s);
    approachAll();
    steer();
    writeControls();
    sendForceFeedback();
}
