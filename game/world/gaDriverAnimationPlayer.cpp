// gaDriverAnimationPlayer: the channel rules of once, back-and-forth and looped play.
#include "game/world/gaDriverAnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimationSet.h"

// Runs four animation channels, each with its own clock and weight. A start fills a channel with
// rates worked out from the bank's entry, a tick adds those rates and lets the play mode decide
// the turn, wrap or end, and the result is then copied to the figure's channels. Time is counted
// in animation lengths, so 1 is the end whatever the duration.
void gaDriverAnimationPlayer::start(int32_t channel, enName animation, float startTime, float targetWeight,
                                    float lengthFactor, bool useLength, float rate, int32_t mode) {
    if (channel < 0 || channel > 3) return;
    Channel& c = channels[channel];
    const enAnimation* entry = nullptr;
    if (m_bank && m_bank->animations) {
        const int32_t i = m_bank->animations->indexOf(animation);
        if (i >= 0) entry = &m_bank->animations->entries[size_t(i)];
    }
    const float duration = entry ? entry->duration() : 0.0f;
    // Written as a negated comparison so that a NaN duration also clears the channel; the division
    // by duration below then has a positive divisor.
    if (!entry || !(duration > 0.0f) || !std::isfinite(startTime) || !std::isfinite(targetWeight)) {
        c = Channel();
        return;
    }
    // Minus one is an exact marker: the channel joins at the phase of its lower neighbour, and
    // channel 0, having none, begins at 0.
    if (startTime == -1.0f) startTime = channel > 0 ? channels[channel - 1].time : 0.0f;
    c.animation = animation;
    c.used = true;
    c.mode = mode;
    c.startTime = startTime;
    c.time = startTime;
    c.targetWeight = std::min(targetWeight, 1.0f);
    c.weightRate = useLength ? entry->stepPerTick() * lengthFactor : 0.0f;
    // A channel that does not fade in stands at its target weight.
    c.weight = c.weightRate == 0.0f ? c.targetWeight : 0.0f;
    // At rate 1, a 2 second animation gains 1/60 a tick and reaches its end after 60 ticks.
    c.timeRate = rate / (30.0f * duration);
}

void gaDriverAnimationPlayer::disable(int32_t channel) {
    if (channel >= 0 && channel <= 3) channels[channel] = Channel();
}

bool gaDriverAnimationPlayer::idle(int32_t channel) const {
    if (channel < 0 || channel > 3) return true;
    const Channel& c = channels[channel];
    return !c.used || c.mode == kFinished;
}

void gaDriverAnimationPlayer::advance() {
    constexpr float kLength = 1.0f;
    for (Channel& c : channels) {
        if (!c.used || c.mode == kFinished) continue;
        c.time += c.timeRate;
        c.weight += c.weightRate;
        switch (c.mode) {
        case kLoop:
            // Keeps the overshoot, so 1.25 goes on from 0.25 and the loop does not lose time.
            if (c.time >= kLength) c.time -= std::floor(c.time);
            c.weight = std::min(c.weight, 1.0f);
            break;
        case kOnce:
            if (c.time >= kLength) {
                c.weight = 0.0f;
                // The fade turns round at half time, and the test for a positive rate keeps it
                // from flipping back on later ticks.
                c.mode = kFinished;
            } else if (c.time >= kLength * 0.5f && c.weightRate > 0.0f) {
                c.weightRate = -c.weightRate;
            }
            c.weight = std::clamp(c.weight, 0.0f, 1.0f);
            break;
        case kBackAndForth:
            if (c.time >= kLength) {
                // Both rates are negated, so the play runs backwards and fades out until it passes
                // its own start time, not zero.
                c.timeRate = -c.timeRate;
                c.weightRate = -c.weightRate;
            }
            if (c.time < c.startTime) {
                c.weight = 0.0f;
                c.mode = kFinished;
            }
            c.weight = std::clamp(c.weight, 0.0f, 1.0f);
            break;
        default: break;
        }
    }
}

void gaDriverAnimationPlayer::apply(enAnimChannelSet* out) const {
    if (!out) return;
    for (int i = 0; i < 4; ++i) {
        const Channel& c = channels[i];
        enAnimChannel& a = out->channels[i];
        // A finished channel is still in use: it stays enabled and hands over its last time and
        // weight.
        if (!c.used) {
            a.setEnabled(0);
            continue;
        }
        a.setAnimation(c.animation);
        a.setEnabled(1);
        a.setTime(c.time);
        a.setWeight(c.weight);
    }
}
