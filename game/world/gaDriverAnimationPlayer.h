// The four animation channels of a driver figure: steering on 0, gear change or cheer on 1, knocks on 2 and 3,
// each with its own time and weight rates, handed to the figure's animation channels every tick.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class enAnimationSet;
class enAnimChannelSet;

class gaDriverAnimationPlayer {
public:
    enum Mode : int32_t { kOnce = 0, kBackAndForth = 2, kLoop = 3, kFinished = 4 };
    struct Channel {
        enName animation;
        bool used = false;
        int32_t mode = kFinished;
        float time = 0.0f;  // in animation lengths
        float weight = 0.0f;
        float timeRate = 0.0f;
        float weightRate = 0.0f;
        float startTime = 0.0f;
        float targetWeight = 0.0f;
    };

    /// The bank the channels' animations are found in (not owned; null finds none).
    void setBank(const enAnimationSet* bank) { m_bank = bank; }
    /// Starts the animation on the channel: time := start (-1 takes the time of the channel below), weight 0
    /// rising by the animation's step x the length factor when useLength is set; time rises by rate / (30 x
    /// duration) a tick. An animation absent from the bank leaves the channel unused.
    void start(int32_t channel, enName animation, float startTime, float targetWeight, float lengthFactor, bool useLength,
               float rate, int32_t mode);
    void disable(int32_t channel);
    /// True when the channel is unused or has finished.
    bool idle(int32_t channel) const;
    /// One tick of every channel with an animation and a mode other than finished.
    void advance();
    /// Hands time, weight, animation and enabled flag of each channel to the figure's channels.
    void apply(enAnimChannelSet* out) const;

    Channel channels[4];

private:
    const enAnimationSet* m_bank = nullptr;
};
