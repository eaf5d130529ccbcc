// Drives a car of the vehicle simulation round a closed road through its controls record, as a test's
// stand-in for a driver: steering towards a point ahead on a line beside the road's centre, with throttle
// and brake holding a speed that the bends ahead allow. Shared by the sample race's end-to-end tests.
#pragma once
#include <vector>

#include "engine/core/enMatrix44.h"
#include "engine/core/enVector3.h"
#include "tests/support/raceRulesScenario.h"

namespace sfTest {

class RoadFollower {
public:
    struct Command {
        float steering = 0.0f;  // road-wheel radians, positive towards the transform's first row
        float throttle = 0.0f;  // 0..1
        float brake = 0.0f;     // 0..1
    };

    /// The road's centre in driving order (a closed loop, points a few metres apart) and the line's offset
    /// from it, positive to the left of the direction of travel.
    RoadFollower(std::vector<enVector3> road, float offset);

    /// The command that keeps a car with this transform (rows right, up, forward, position) and forward speed
    /// on its line, at no more than `topSpeed` and no faster than the bends ahead allow.
    Command steer(const enMatrix44& transform, float forwardSpeed, float topSpeed);
    /// Where the car was at the last steer, along the road from its first point, unwrapped: laps count on (a
    /// car that starts behind the first point starts at a small negative place).
    float along() const { return m_s; }
    float roadLength() const { return m_path.length(); }
    const CircuitPath& path() const { return m_path; }

private:
    float bendSpeed(float from) const;

    CircuitPath m_path;
    float m_offset;
    float m_s = 0.0f;
    bool m_placed = false;
};

}  // namespace sfTest

class gaCarControls;
class inpScriptedSystem;

namespace sfTest {

/// A player on a scripted joystick: a road follower's command turned into the positions of the joystick's
/// axes, through the bindings and the response record that `bind` sets, so the player car controller writes
/// the command into the car's controls record.
class JoystickRider {
public:
    static constexpr int kSteerAxis = 0, kAccelAxis = 2, kBrakeAxis = 3, kResetButton = 1;

    /// Binds steering (axis 0 both ways), accelerator (axis 2), brake (axis 3) and reset (button 1) for the
    /// input manager's joystick `joystick`, and publishes responses that follow an analog reading at once
    /// (no dead zone, gamma 1, no steering penalties); all kept through a scene's reset, as settings are.
    static void bind(int joystick);
    /// The axes for the command on the scripted system's device: the steering inverted through the lock
    /// the controller gives at the car's speed (from the controls record's steering limits).
    static void apply(inpScriptedSystem& system, int device, const RoadFollower::Command& command, const gaCarControls& controls);
    /// The stick centred, both pedal axes and the reset button let go.
    static void rest(inpScriptedSystem& system, int device);
    /// Presses or lets go of the reset button.
    static void pressReset(inpScriptedSystem& system, int device, bool down);
};

}  // namespace sfTest
