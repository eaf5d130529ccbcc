// The target speed of a computer driver from the corners of its path, lowered ahead of tight corners by its
// braking deceleration; and the test of whether car 0 sits in one of two boxes just ahead of a car.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/enVector3.h"

class gaIContDriver;

class gaIContSpeedController {
public:
    /// Metres per second; 0 for an empty path.
    float targetSpeed(gaIContDriver& driver);
    /// 1: car j in the right box ahead of car i, 2: in the left box, 3: both, 0: neither.
    int32_t carZeroTest(const gaIContDriver& driver, int32_t i, int32_t j) const;

    /// The corner radii of the last call (tens of metres), before and after smoothing.
    std::span<const float> radii() const { return {m_radii, m_corners}; }
    std::span<const float> entries() const { return {m_work, m_corners}; }

private:
    static constexpr size_t kMaxSegments = 58;
    static constexpr size_t kLaneSlots = 64;  // the most segments rounded up to whole lanes, and one lane more
    size_t m_corners = 0;
    alignas(16) float m_radii[kLaneSlots];
    alignas(16) float m_work[kLaneSlots];
};
