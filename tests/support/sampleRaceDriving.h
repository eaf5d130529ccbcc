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
        float steering = 0.0f;  // road-wheel radians, positive towards the car's right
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
