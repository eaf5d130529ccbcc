// The biped mixer's playback behaviour.
#include "tools/aiEditBoneAnimation.h"

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimationSet.h"

// Advances the enabled channels of the mixer's entity on each update, scaled by a speed index read
// from the broker. update passes that index through speedFactor, whose 0 doubles as the answer for
// an index outside the table, so such an index leaves the channel times as they were.
float aiEditBoneAnimation::speedFactor(int32_t index) {
    static const float kFactors[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    return index >= 0 && index < 5 ? kFactors[index] : 0.0f;
}

void aiEditBoneAnimation::update(enEgg* egg) {
    static const enName kEntity("AnimationMixer_Entity"), kSpeed("BipedAnimationEditor/AnimationSpeed");
    if (!egg || egg->name() != kEntity || !egg->part3d()) return;
    auto* channels = dynamic_cast<enAnimChannelSet*>(egg->part3d()->animationObject());
    const enAnimationSet* set = egg->part3d()->getAnimationSetObject();
    if (!channels || !set || !set->animations) return;
    enBroker& broker = enBroker::instance();
    const int32_t index = broker.exists(kSpeed) ? broker.getInt(kSpeed) : 2;
    const float factor = speedFactor(index);
    if (factor == 0.0f) return;
    for (enAnimChannel& ch : channels->channels) {
        if (!ch.enabled) continue;
        const int32_t at = set->animations->indexOf(ch.animation);
        // A negative index means the set lacks this animation; cast to size_t it would reach far
        // outside entries.
        if (at < 0) continue;
        ch.setTime(ch.time + set->animations->entries[size_t(at)].stepPerTick() * factor);
    }
}
