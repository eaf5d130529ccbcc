// The four animation channels of a 3D part: each plays one named animation of the part's
// animation set at its own time and weight; any real change makes the part's pose stale.
#pragma once
#include "engine/core/enName.h"
#include "engine/core/enPartObjects.h"

#include <cstdint>

class enAnimChannelSet;

class enAnimChannel {
public:
    // Each setter stores the value; a value different from the stored one clears the owning
    // part's pose-valid flag.
    void setEnabled(uint8_t value);
    void setWeight(float value);
    void setAnimation(enName value);
    void setTime(float value);
    /// As setTime, but fires the events of the channel's animation passed over (through the event
    /// registry); true when events were considered. With events on and an unchanged phase the
    /// time is not stored.
    bool setTimeWithEvents(float value);
    /// Time 0, disabled, weight 0, no animation, events off; the set stays.
    void reset();

    float time = 0.0f;
    uint8_t enabled = 0;
    float weight = 0.0f;
    enName animation;
    int32_t eventsOn = 0;
    enAnimChannelSet* set = nullptr;

private:
    void poseChanged();
};

class enAnimChannelSet : public enAnimationObject {
public:
    static constexpr int kChannels = 4;
    /// Four reset channels pointing at this set; event owner id 0.
    enAnimChannelSet();
    enAnimChannelSet(const enAnimChannelSet&) = delete;
    enAnimChannelSet& operator=(const enAnimChannelSet&) = delete;
    /// Resets the four channels and points each at this set.
    void reset();

    enAnimChannel channels[kChannels];
    int32_t eventOwner = 0;
};
