// An animation entry of an animation set (length, motion, events), the entry list, and the phase
// rule every channel and the mixer use.
#pragma once
#include "engine/core/enName.h"

#include <cstdint>
#include <memory>
#include <vector>

/// The phase in [0, 1) of a time in animation lengths: the fractional part, for a negative time 1
/// less the fractional part of its magnitude; 1 or more becomes 0.99999. A time that is not a
/// finite number has phase 0.
float enAnimPhase(float time);

/// One event of an animation: where in the cycle it stands and the value handed to its handler.
struct enAnimEvent {
    float phase = 0.0f;
    int32_t value = 0;
};

class enAnimation {
public:
    enAnimation() = default;
    enAnimation(const enAnimation& other);
    enAnimation& operator=(const enAnimation& other);
    enAnimation(enAnimation&&) = default;
    enAnimation& operator=(enAnimation&&) = default;

    /// Frame count over frames per second, in seconds.
    float duration() const;
    /// The phase one 1/30 s tick advances.
    float stepPerTick() const;
    /// The motion per frame times the frame count.
    void totalMotion(float out[3]) const;

    const std::vector<enAnimEvent>* events() const { return m_events.get(); }
    /// The event at i; i must lie within the vector.
    const enAnimEvent& eventAt(size_t i) const { return (*m_events)[i]; }
    /// Makes an empty event vector (dropping any before) and answers it.
    std::vector<enAnimEvent>& createEvents();
    void destroyEvents() { m_events.reset(); }

    float motion[3] = {0, 0, 0};
    enName name = enName("");
    float frameCount = 0.0f;
    float framesPerSecond = 0.0f;
    int32_t further = 0;
    uint8_t rest[8] = {};  // bytes 28 to 35 of the stored entry, kept as read

private:
    std::unique_ptr<std::vector<enAnimEvent>> m_events;
};

class enAnimationList {
public:
    /// The index of the first entry of that name, or -1.
    int32_t indexOf(enName name) const;
    std::vector<enAnimation> entries;
};
