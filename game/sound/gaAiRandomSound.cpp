// gaAiRandomSound: with two named sounds only the last pick is refused, so the two alternate; with more,
// the last two picks are.
#include "game/sound/gaAiRandomSound.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enRandom.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/sound/enAiSoundSource.h"
#include "engine/sound/enSoundManager.h"

namespace {
// Waits out a random delay, then plays one of the named sounds at a position taken once, and draws
// the next delay. readProperties has to run before start, because start counts the filled slots
// and update relies on that count to decide how many recent picks to refuse. All waiting is done
// in ticks through countdown, which start and update both set from delayTicks. A pick is made by
// drawing slots until one passes, so a tick can end without a sound.
const enName kSfxVolume("Sound/SFX/Volume");
}

enXmlNode* gaAiRandomSound::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    char name[16];
    for (int i = 0; i < 4; ++i) {
        // These keys have to match the ones readProperties builds, or the slots are lost on
        // reloading. "Sound 3" takes 8 bytes with its terminator, well inside the 16.
        std::snprintf(name, sizeof name, "Sound %d", i);
        p.writeText(name, sounds[i].isNull() ? "" : sounds[i].text());
    }
    p.writeFloat("Min Distance", minDistance);
    p.writeFloat("Max Distance", maxDistance);
    p.writeFloat("Volume", volume);
    p.writeFloat("Min Delay", minDelay);
    p.writeFloat("Max Delay", maxDelay);
    enWriteSoundHints(p, hints, true);
    return e;
}

void gaAiRandomSound::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    char name[16];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof name, "Sound %d", i);
        enString text;
        const bool hit = p.readString(name, text) && text.text() && text.text()[0];
        sounds[i] = hit ? enName::fromString(text) : enName();  // an empty name is no sound
    }
    p.readFloat("Min Distance", minDistance);
    p.readFloat("Max Distance", maxDistance);
    if (!p.readFloat("Volume", volume)) volume = 1.0f;
    if (!p.readFloat("Min Delay", minDelay)) minDelay = 2.0f;
    if (!p.readFloat("Max Delay", maxDelay)) maxDelay = 4.0f;
    // Delays shorter than two seconds are raised to two, and the maximum is then raised to the
    // minimum, so the span in delayTicks is never negative. A minimum of 5 with a maximum of 3
    // becomes 5 and 5, a steady 150 ticks.
    minDelay = std::max(minDelay, 2.0f);
    maxDelay = std::max(maxDelay, minDelay);
    enReadSoundHints(p, hints, true);
}

// Maps u from 0..1 onto the delay range at 30 ticks a second. With delays of 2 and 4 seconds, u =
// 0.5 gives 60 + 30 = 90 ticks. Each part is cut to whole ticks separately.
int32_t gaAiRandomSound::delayTicks(float u) const {
    return int32_t(minDelay * 30.0f) + int32_t(u * (maxDelay - minDelay) * 30.0f);
}

void gaAiRandomSound::start(enEgg* egg) {
    // The position is copied once, so the sounds do not follow an entity that moves later.
    if (egg && egg->part3d())
        for (int i = 0; i < 3; ++i) position[i] = egg->part3d()->transform.m[3][i];
    countdown = delayTicks(enRandom::instance().nextFloat(0.0f, 1.0f));
    named = 0;
    for (const enName& s : sounds)
        if (!s.isNull()) ++named;
    if (named == 0 && egg) egg->kill();
    // -1 matches no slot, so the first pick is free.
    lastPick = previousPick = -1;
}

void gaAiRandomSound::update(enEgg* egg) {
    (void)egg;
    if (--countdown > 0) return;
    // Holding the count at zero means that if every draw below is refused, the next tick tries
    // again.
    countdown = 0;
    // The draws are bounded so that a tick cannot hang when few slots qualify. With two sounds
    // named, only one slot in four passes after the first pick.
    for (int attempt = 0; attempt < 19; ++attempt) {
        const int32_t i = enRandom::instance().nextInt(0, 4);
        if (sounds[i].isNull()) continue;
        // With exactly three sounds named this leaves one candidate after two picks, so the first
        // order drawn keeps repeating. A single named sound meets neither test and may repeat.
        if (named > 2 && (i == lastPick || i == previousPick)) continue;
        if (named == 2 && i == lastPick) continue;
        // The older pick has to be saved before lastPick is overwritten.
        previousPick = lastPick;
        lastPick = i;
        countdown = delayTicks(enRandom::instance().nextFloat(0.01f, 1.0f));
        enSoundManager::instance().play3d(sounds[i], enBroker::instance().getFloat(kSfxVolume) * volume, 1.0f, position,
                                          minDistance, maxDistance, hints);
        return;
    }
}
