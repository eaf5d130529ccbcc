// First base of every sound object: what to play and how loud, read each tick by its voice.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class enSoundPlayback {
public:
    virtual ~enSoundPlayback() = default;

    enName sound;          // the sample (an engine sound's type, a group's name)
    int32_t hints = 0;     // hint bits of the sound-source properties; no voice acts on them
    uint8_t changed = 1;   // set by the owner with every change; cleared by the voice after its update
    uint8_t voiced = 0;    // the sound layer tried to make a voice; cleared when sound is switched off
    uint8_t failed = 0;    // no voice could be made
    uint8_t playing = 0;   // the owner starts (1) and stops (0); the voice clears it when a one-shot ended
    uint8_t looping = 1;
    float volume = 1.0f;     // linear gain, 0 to 1
    float frequency = 1.0f;  // playback-rate ratio to the sample's own rate
};
