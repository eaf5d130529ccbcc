// RoadFollower: pure pursuit on the offset line, a speed limit from the heading change ahead.
#include "tests/support/sampleRaceDriving.h"

#include <algorithm>
#include <cmath>

namespace sfTest {
namespace {
constexpr float kLateralGrip = 5.0f;  // m/s^2 the follower asks of the tyres in a bend
constexpr float kBraking = 4.0f;      // m/s^2 it plans to brake with before one
constexpr float kMaxSteer = 0.6f;     // radians: the car's lock

// The angle is measured in the ground plane, 0 along +z and growing towards +x. It is taken on the
// centre line, so the follower's offset does not enter it.
float heading(const CircuitPath& path, float s) {
    enVector3 p, f;
    path.sample(s, 0.0f, p, f);
    return std::atan2(f.x, f.z);
}

// Headings jump by a full turn where atan2 wraps, so a raw difference can be far too large: 3.0 -
// (-3.0) = 6.0 becomes -0.28, the real small turn.
float wrapAngle(float a) {
    while (a > 3.14159265f) a -= 6.2831853f;
    while (a < -3.14159265f) a += 6.2831853f;
    return a;
}
}  // namespace

// The offset only shifts the point steered at; progress and bend speeds are taken along the centre
// line.
RoadFollower::RoadFollower(std::vector<enVector3> road, float offset) : m_path(std::move(road)), m_offset(offset) {}

float RoadFollower::bendSpeed(float from) const {
    // Each 20 m stretch of the next 80 m allows sqrt(grip / curvature); braking reaches it from here.
    float allowed = 1e9f;
    // The stretches start 10 m apart and overlap, the last ending 100 m ahead. A turn of 0.4 rad
    // gives curvature 0.02 and v = sqrt(5 / 0.02) = 15.8 m/s; if it starts 40 m ahead, sqrt(250 +
    // 2 * 4 * 40) = 23.9 m/s is allowed here.
    for (float d = 0.0f; d <= 80.0f; d += 10.0f) {
        const float turn = std::fabs(wrapAngle(heading(m_path, from + d + 20.0f) - heading(m_path, from + d)));
        const float curvature = turn / 20.0f;
        // On a near-straight stretch the division would blow up, so it sets no practical limit.
        const float v = curvature > 1e-4f ? std::sqrt(kLateralGrip / curvature) : 1e9f;
        allowed = std::min(allowed, std::sqrt(v * v + 2.0f * kBraking * d));
    }
    return allowed;
}

RoadFollower::Command RoadFollower::steer(const enMatrix44& transform, float forwardSpeed, float topSpeed) {
    const enVector3 right = transform.row(0), forward = transform.row(2), position = transform.row(3);
    const float L = m_path.length();
    const float w = m_path.nearest(position);
    if (!m_placed) {
        m_s = w > 0.5f * L ? w - L : w;  // a car behind the road's first point starts just short of it
        m_placed = true;
    } else {
        // fmod keeps the sign of m_s, which is negative for a car still short of the first point.
        float wrapped = std::fmod(m_s, L);
        if (wrapped < 0.0f) wrapped += L;
        // The shorter way round is taken as the movement, so laps add up: with L = 1000, m_s =
        // 1995 and w = 5, delta goes from -990 to 10 and m_s to 2005. This holds only if the car
        // moves less than half a lap between calls.
        float delta = w - wrapped;
        if (delta > 0.5f * L) delta -= L;
        if (delta < -0.5f * L) delta += L;
        m_s += delta;
    }
    Command c;
    // About 0.9 s of travel, so the aim point moves out with speed (18 m at 20 m/s); the 8 m floor
    // keeps it off the car when slow.
    const float lookahead = std::max(8.0f, 0.9f * std::fabs(forwardSpeed));
    enVector3 target, f;
    m_path.sample(m_s + lookahead, m_offset, target, f);
    const enVector3 to = target - position;
    const float across = enVector3::dot(to, right), ahead = enVector3::dot(to, forward);
    // With the target beside or behind the car, the 0.1 floor keeps the angle below a right angle
    // and on the target's side, so the clamp gives full lock that way.
    c.steering = std::clamp(std::atan2(across, std::max(ahead, 0.1f)), -kMaxSteer, kMaxSteer);
    const float want = std::min(topSpeed, bendSpeed(m_s));
    // Throttle is full from 2 m/s below the wanted speed and never under 0.3 while below it. Up to
    // 1 m/s above it the car coasts, which stops it switching between pedals.
    if (forwardSpeed < want) {
        c.throttle = std::clamp((want - forwardSpeed) * 0.5f, 0.3f, 1.0f);
    } else if (forwardSpeed > want + 1.0f) {
        c.brake = std::clamp((forwardSpeed - want) * 0.3f, 0.0f, 1.0f);
    }
    return c;
}

}  // namespace sfTest

#include <string>

#include "engine/core/enBroker.h"
#include "game/control/ControllerCarParams.h"
#include "game/control/gaCarControls.h"
#include "game/control/wsInputDeviceCtrl.h"
#include "game/control/wsInputManager.h"
#include "platform/input/scripted/inpScriptedSystem.h"

namespace sfTest {
namespace {
// Maps -1, 0 and 1 to 1, 32768 and 65535. A released pedal therefore sits at mid-range, and
// throttle and brake use only the upper half.
int32_t rawAxis(float v) {
    const float r = 32768.0f + std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return int32_t(r);
}
}  // namespace

void JoystickRider::bind(int joystick) {
    enBroker& broker = enBroker::instance();
    char guid[64] = "";
    // If the manager has no such joystick, the guid stays empty and the bindings go under
    // "Controller/Car/Joystick/".
    if (wsInputDeviceCtrl* j = wsInputManager::instance().joystick(joystick)) j->guidText(guid, sizeof guid);
    const std::string prefix = std::string("Controller/Car/Joystick") + guid + "/";
    broker.setBool(enName((prefix + "Defined").c_str()), true);
    struct Binding {
        const char* action;
        int type, code;  // type 1 an axis (code + 100 its negative direction), 0 a button
    };
    for (const Binding& b : {Binding{"TurnRight", 1, kSteerAxis}, Binding{"TurnLeft", 1, 100 + kSteerAxis}, Binding{"Accel", 1, kAccelAxis},
                             Binding{"Brake", 1, kBrakeAxis}, Binding{"Reset", 0, kResetButton}}) {
        const std::string at = prefix + b.action + "/";
        broker.setInt(enName((at + "Type").c_str()), b.type);
        broker.setInt(enName((at + (b.type == 1 ? "Axis" : "Button")).c_str()), b.code);
        broker.setScope(enName((at + "Type").c_str()), 0);
        broker.setScope(enName((at + (b.type == 1 ? "Axis" : "Button")).c_str()), 0);
    }
    broker.setScope(enName((prefix + "Defined").c_str()), 0);
    ControllerCarParams* p = new ControllerCarParams();
    p->digitalSteerRiseRate = p->digitalSteerFallRate = 30.0f;
    p->digitalAccelRiseRate = p->digitalAccelFallRate = 30.0f;
    p->digitalBrakeRiseRate = p->digitalBrakeFallRate = 30.0f;
    p->analogSteerRiseRate = p->analogSteerFallRate = 30.0f;
    p->analogAccelRiseRate = p->analogAccelFallRate = 30.0f;
    p->analogBrakeRiseRate = p->analogBrakeFallRate = 30.0f;
    p->handbrakeRiseRate = p->handbrakeFallRate = 30.0f;
    p->analogGamma = 1.0f;
    p->speedSteerRatePenalty = p->angleSteerRatePenalty = p->maxSteerRatePenalty = 0.0f;
    p->joypadDeadZone = p->precisionDeadZone = 0.0f;
    broker.setObject(enName("Controller/Responses"), p);
    broker.setScope(enName("Controller/Responses"), 0);
}

void JoystickRider::apply(inpScriptedSystem& system, int device, const RoadFollower::Command& command, const gaCarControls& c) {
    // The controller's output is -scale x lock x stick (the scale falling with speed above the minimum), and
    // the vehicle turns a positive output towards its transform's first row.
    const float smin = c.minSteeringSpeed, smax = c.maxSteeringSpeed;
    const float v = std::max(c.forwardSpeed, smin);
    // For limits 10 and 50, steeringScale 1 and speed 20, the scale is 50 / 60 = 0.83. With
    // maxSteering 0.6 the lock is 0.5, so a command of 0.25 needs the stick at -0.5.
    const float scale = smax / (smax + (v - smin) * c.steeringScale);
    const float lock = scale * c.maxSteering;
    // A command beyond the lock gives a stick past 1, which rawAxis clamps; a lock near zero
    // centres the stick instead of dividing by it.
    const float stick = lock > 1e-4f ? -command.steering / lock : 0.0f;
    system.setAxis(device, kSteerAxis, rawAxis(stick));
    system.setAxis(device, kAccelAxis, rawAxis(command.throttle));
    system.setAxis(device, kBrakeAxis, rawAxis(command.brake));
}

void JoystickRider::rest(inpScriptedSystem& system, int device) {
    for (int axis : {kSteerAxis, kAccelAxis, kBrakeAxis}) system.setAxis(device, axis, rawAxis(0.0f));
    pressReset(system, device, false);
}

void JoystickRider::pressReset(inpScriptedSystem& system, int device, bool down) { system.setButton(device, kResetButton, down); }

}  // namespace sfTest
