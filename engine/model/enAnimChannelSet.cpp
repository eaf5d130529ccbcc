// enAnimChannel: the setters that make a pose stale, and the event firing of a time step.
#include "engine/model/enAnimChannelSet.h"

#include "engine/core/en3d.h"
#include "engine/model/enAnimEventRegistry.h"
#include "engine/model/enAnimationSet.h"

// Keeps the owning part's pose flag in step with its channels. The setters compare before they
// store, since afterwards a change could not be seen, and poseChanged does nothing while the
// channel has no set or the set no owner. setTimeWithEvents also works out which event phases the
// step passed and calls their registered handlers.
void enAnimChannel::poseChanged() {
    if (set && set->owner) set->owner->flags3d &= uint8_t(~EN3D_POSE_VALID);
}

void enAnimChannel::setEnabled(uint8_t v) {
    if (v != enabled) poseChanged();
    enabled = v;
}

void enAnimChannel::setWeight(float v) {
    if (v != weight) poseChanged();
    weight = v;
}

void enAnimChannel::setAnimation(enName v) {
    if (v != animation) poseChanged();
    animation = v;
}

void enAnimChannel::setTime(float v) {
    if (v != time) poseChanged();
    time = v;
}

bool enAnimChannel::setTimeWithEvents(float t) {
    if (t != time) poseChanged();
    if (!eventsOn) {
        time = t;
        return false;
    }
    const float from = enAnimPhase(time), to = enAnimPhase(t);
    if (from == to) return false;
    // Stored before any handler runs, so a handler that looks at the channel sees the new time.
    time = t;
    const float d = to - from;
    float low, high;
    bool direct;
    if (d > 0.0f) {
        // Of the two ways round, the shorter is taken. From 0.2 to 0.4 is direct and fires phases
        // 0.2 to 0.4; from 0.9 to 0.1 gives d = -0.8, so phases above 0.9 or below 0.1 fire.
        low = from;
        high = to;
        direct = d < 0.5f;  // else the time went backwards across 0
    } else {
        low = to;
        high = from;
        direct = d > -0.5f;  // else the time went forwards across 1
    }
    en3d* part = set ? set->owner : nullptr;
    const enAnimationSet* animations = part ? part->getAnimationSetObject() : nullptr;
    if (!animations || !animations->animations) return true;
    const int32_t index = animations->animations->indexOf(animation);
    if (index < 0) return true;
    const enAnimation& entry = animations->animations->entries[size_t(index)];
    const std::vector<enAnimEvent>* events = entry.events();
    if (!events) return true;
    const enAnimEventRegistry& registry = enAnimEventRegistry::instance();
    for (size_t i = 0; i < events->size(); ++i) {
        const float phase = (*events)[i].phase;
        const bool fires = direct ? (low <= phase && phase <= high) : (phase < low || phase > high);
        if (!fires) continue;
        // The event's position in the list is part of the key, so reordering an animation's events
        // changes which handler answers.
        if (enAnimEventHandler* h = registry.lookup(set->eventOwner, animation, int32_t(i))) h->fire(part, (*events)[i].value);
    }
    return true;
}

void enAnimChannel::reset() {
    time = 0.0f;
    enabled = 0;
    weight = 0.0f;
    animation = enName();
    eventsOn = 0;
}

enAnimChannelSet::enAnimChannelSet() {
    reset();
    eventOwner = 0;
}

// eventOwner is left alone here; only the constructor sets it to 0.
void enAnimChannelSet::reset() {
    for (enAnimChannel& c : channels) {
        c.reset();
        c.set = this;
    }
}
