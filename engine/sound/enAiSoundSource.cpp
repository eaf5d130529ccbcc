// enAiSoundSource and enAiSoundSource2d: fade in over ten ticks, fade by 0.75 a tick while paused, silenced or the race is over.
#include "engine/sound/enAiSoundSource.h"

#include <algorithm>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enRandom.h"
#include "engine/core/enXmlNode.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/enSoundObjects.h"

// Two scene behaviours read their settings from XML, build one emitter in start and adjust it in
// update. start copies the settings into the emitter, so readProperties has to come first, and
// later changes to the sound name or hints do not reach it. Both updates go through stepVolume,
// whose result tells the positioned source whether it may also roll for a random playback. The
// hint functions convert between a bit mask and separate boolean properties.
const char* const kSoundChannelHintNames[7] = {
    "Hint: Channel Env Main",   "Hint: Channel Env Extra",   "Hint: Channel Char Main",  "Hint: Channel Char Extra",
    "Hint: Channel Event Main", "Hint: Channel Event Extra", "Hint: Channel Debug Main",
};

namespace {
const enName kSfxVolume("Sound/SFX/Volume");

struct HintName {
    const char* name;
    int32_t bit;
};
// Leading and trailing hints have separate tables so that the written properties run leading,
// channel, trailing.
const HintName kLeadingHints[] = {{"Hint: True 3D", EN_HINT_TRUE_3D},
                                  {"Hint: No frequency", EN_HINT_NO_FREQUENCY},
                                  {"Hint: No volume", EN_HINT_NO_VOLUME}};
const HintName kTrailingHints[] = {{"Hint: Centre Emphasis", EN_HINT_CENTRE_EMPHASIS},
                                   {"Hint: Subwoofer Emphasis", EN_HINT_SUBWOOFER_EMPHASIS}};

bool quiet() {
    const enSoundManager& sound = enSoundManager::instance();
    return enEggManager::instance().frozen() || sound.silenced || sound.raceOver;
}

// One tick of a source's volume: fade by 0.75 while quiet, else the effects volume times the fade-in.
bool stepVolume(enSoundEmitter* e, float volume, float& fade) {
    if (!e) return false;
    if (quiet()) {
        // Works on the emitter's last volume: 0.8 becomes 0.6, then 0.45. `fade` is left alone, so
        // the first tick after the quiet resumes at the level already reached.
        e->volume *= 0.75f;
        e->changed = 1;
        return false;
    }
    e->volume = enBroker::instance().getFloat(kSfxVolume) * volume * fade;
    e->changed = 1;
    // Advanced after use, so the first tick is silent; nine steps reach 0.99 and the tenth is
    // clamped to 1.
    fade = std::clamp(fade + 0.11f, 0.0f, 1.0f);
    return true;
}
}  // namespace

void enReadSoundHints(enPropertyList& p, int32_t& hints, bool positioned) {
    hints = 0;
    bool on = false;
    if (positioned)
        for (const HintName& h : kLeadingHints)
            if (p.readBool(h.name, on) && on) hints |= h.bit;
    // The index in the name table is the bit offset: index 2 gives 8 << 2 = 32, which is bit 5. A
    // missing or false property leaves its bit clear, because the mask started at 0.
    for (int i = 0; i < 7; ++i)
        if (p.readBool(kSoundChannelHintNames[i], on) && on) hints |= EN_HINT_CHANNEL_FIRST << i;
    if (positioned)
        for (const HintName& h : kTrailingHints)
            if (p.readBool(h.name, on) && on) hints |= h.bit;
}

void enWriteSoundHints(enPropertyList& p, int32_t hints, bool positioned) {
    if (positioned)
        for (const HintName& h : kLeadingHints) p.writeBool(h.name, (hints & h.bit) != 0);
    // Unset hints are written as false. Bits that no table names, such as bit 10, are not saved.
    for (int i = 0; i < 7; ++i) p.writeBool(kSoundChannelHintNames[i], (hints & (EN_HINT_CHANNEL_FIRST << i)) != 0);
    if (positioned)
        for (const HintName& h : kTrailingHints) p.writeBool(h.name, (hints & h.bit) != 0);
}

enXmlNode* enAiSoundSource2d::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeText("Sound", sound.isNull() ? "" : sound.text());
    p.writeFloat("Volume", volume);
    p.writeFloat("Frequency", frequency);
    enWriteSoundHints(p, hints, false);
    return e;
}

void enAiSoundSource2d::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readStringAsName("Sound", sound);
    // A missing number goes back to its default instead of keeping an earlier value.
    if (!p.readFloat("Volume", volume)) volume = 1.0f;
    if (!p.readFloat("Frequency", frequency)) frequency = 1.0f;
    enReadSoundHints(p, hints, false);
}

void enAiSoundSource2d::start(enEgg* egg) {
    (void)egg;
    emitter = new enSoundEmitter();
    emitter->flat = 1;
    emitter->looping = 1;
    emitter->sound = sound;
    emitter->hints = hints;
    emitter->volume = volume;
    emitter->frequency = frequency;
    emitter->changed = 1;
    emitter->playing = 1;
}

void enAiSoundSource2d::update(enEgg* egg) {
    (void)egg;
    stepVolume(emitter, volume, fade);
}

enXmlNode* enAiSoundSource::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeText("Sound", sound.isNull() ? "" : sound.text());
    p.writeBool("Attach To Entity", attachToEntity);
    p.writeFloat("Min Distance", minDistance);
    p.writeFloat("Max Distance", maxDistance);
    p.writeFloat("Volume", volume);
    p.writeBool("Random Spot Event Mode", randomSpotMode);
    p.writeFloat("Random Spot Probability", randomSpotProbability);
    enWriteSoundHints(p, hints, true);
    return e;
}

void enAiSoundSource::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readStringAsName("Sound", sound);
    p.readBool("Attach To Entity", attachToEntity);
    if (!p.readFloat("Min Distance", minDistance)) minDistance = 40.0f;
    if (!p.readFloat("Max Distance", maxDistance)) maxDistance = 80.0f;
    if (!p.readFloat("Volume", volume)) volume = 1.0f;
    p.readBool("Random Spot Event Mode", randomSpotMode);
    if (!p.readFloat("Random Spot Probability", randomSpotProbability)) randomSpotProbability = 0.1f;
    enReadSoundHints(p, hints, true);
}

void enAiSoundSource::start(enEgg* egg) {
    emitter = new enSoundEmitter();
    emitter->sound = sound;
    emitter->hints = hints;
    emitter->minDistance = minDistance;
    emitter->maxDistance = maxDistance;
    emitter->volume = 0.0f;
    emitter->changed = 1;
    // An attached source refers to the entity by its handle. Otherwise the position is copied once
    // from the matrix's translation row, and a part that moves later leaves the sound behind.
    if (attachToEntity && egg) {
        emitter->attached = egg->handle();
    } else if (egg && egg->part3d()) {
        for (int i = 0; i < 3; ++i) emitter->position[i] = egg->part3d()->transform.m[3][i];
    }
    // A random source starts silent, waits for update to trigger it, and does not loop.
    emitter->playing = randomSpotMode ? 0 : 1;
    emitter->looping = randomSpotMode ? 0 : 1;
}

void enAiSoundSource::update(enEgg* egg) {
    (void)egg;
    // A quiet tick returns here, so the countdown stands still as well.
    if (!stepVolume(emitter, volume, fade) || !randomSpotMode) return;
    if (countdown > 0) --countdown;
    if (countdown != 0) return;
    // Rolled on each tick once the countdown is 0; a probability of 0.1 means about ten ticks of
    // waiting on average.
    if (enRandom::instance().nextFloat(0.0f, 1.0f) < randomSpotProbability) {
        // The next roll comes on the sixtieth update from here that is not quiet.
        countdown = 60;  // one pass of the sample, then at least two seconds of rest
        emitter->playing = 1;
        emitter->changed = 1;
    }
}
