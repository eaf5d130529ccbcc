// First base of every sound object: what to play and how loud, read each frame by the voice.
#pragma once
#include <cstdint>

class enSoundPlayback {
public:
    virtual ~enSoundPlayback() = default;

    uint32_t word0 = 0;
    uint32_t word1 = 0;
    uint8_t status = 1;       // cleared by the voice when the sound is not playing and no play is asked
    uint8_t byte0 = 0;
    uint8_t byte1 = 0;
    uint8_t playRequest = 0;  // while 1 the voice plays; cleared when a one-shot sound has ended
    uint8_t loop = 1;
    float volume = 1.0f;          // gain factor; the range fade multiplies it
    float frequencyRatio = 1.0f;  // times the sample's own rate
    uint32_t word2 = 0;
    uint32_t word3 = 0;
};
