// enAnimation: lengths, motion and events of an entry; the entry list's lookup; the phase rule.
#include "engine/model/enAnimation.h"

#include <cmath>

// Holds the timing arithmetic of one animation entry and the lookup of entries by name. Times are
// counted in animation lengths: stepPerTick gives the advance for one tick, and enAnimPhase folds
// the running time back into one cycle.
float enAnimPhase(float time) {
    if (!std::isfinite(time)) return 0.0f;
    float phase;
    if (time >= 0.0f) {
        phase = time - std::trunc(time);
    } else {
        const float magnitude = -time;
        // -0.25 gives 0.75; a whole negative time such as -2 gives exactly 1, which the last line
        // lowers to 0.99999.
        phase = 1.0f - (magnitude - std::trunc(magnitude));
    }
    return phase >= 1.0f ? 0.99999f : phase;
}

enAnimation::enAnimation(const enAnimation& other) { *this = other; }

enAnimation& enAnimation::operator=(const enAnimation& other) {
    if (this == &other) return *this;
    for (int i = 0; i < 3; ++i) motion[i] = other.motion[i];
    name = other.name;
    frameCount = other.frameCount;
    framesPerSecond = other.framesPerSecond;
    further = other.further;
    for (int i = 0; i < 8; ++i) rest[i] = other.rest[i];
    // The events are owned through a unique pointer, so a copy gets its own vector.
    m_events = other.m_events ? std::make_unique<std::vector<enAnimEvent>>(*other.m_events) : nullptr;
    return *this;
}

float enAnimation::duration() const { return frameCount / framesPerSecond; }

// 60 frames at 30 per second last 2 s, so a tick advances about 0.0167.
float enAnimation::stepPerTick() const { return 1.0f / duration() * 0.033333335f; }

void enAnimation::totalMotion(float out[3]) const {
    for (int i = 0; i < 3; ++i) out[i] = motion[i] * frameCount;
}

std::vector<enAnimEvent>& enAnimation::createEvents() {
    m_events = std::make_unique<std::vector<enAnimEvent>>();
    return *m_events;
}

int32_t enAnimationList::indexOf(enName n) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == n) return int32_t(i);
    return -1;
}
