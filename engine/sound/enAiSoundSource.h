// The sound-source behaviours a scene places sounds with: a looping flat sample (enAiSoundSource2d) and a
// positioned sample that loops or fires at random (enAiSoundSource). Each owns one emitter, which it leaves
// to the sound manager's next reset.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class enSoundEmitter;

/// Hint bits of the sound properties, by property name.
enum enSoundHints : int32_t {
    EN_HINT_TRUE_3D = 1 << 0,
    EN_HINT_NO_FREQUENCY = 1 << 1,
    EN_HINT_NO_VOLUME = 1 << 2,
    EN_HINT_CHANNEL_FIRST = 1 << 3,  // seven channel hints, bits 3 to 9
    EN_HINT_CENTRE_EMPHASIS = 1 << 11,
    EN_HINT_SUBWOOFER_EMPHASIS = 1 << 12,
};
/// The property names of the seven channel hints, in bit order 3 to 9.
extern const char* const kSoundChannelHintNames[7];

class enAiSoundSource2d : public enAI {
public:
    enAiSoundSource2d() : enAI("enAiSoundSource2d") {}
    enAI* create() const override { return new enAiSoundSource2d(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    enName sound;
    float volume = 1.0f;
    float frequency = 1.0f;
    int32_t hints = 0;
    enSoundEmitter* emitter = nullptr;  // not owned
    float fade = 0.0f;
};

class enAiSoundSource : public enAI {
public:
    enAiSoundSource() : enAI("enAiSoundSource") {}
    enAI* create() const override { return new enAiSoundSource(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    enName sound;
    bool attachToEntity = false;
    float minDistance = 40.0f;
    float maxDistance = 80.0f;
    float volume = 1.0f;
    bool randomSpotMode = false;
    float randomSpotProbability = 0.1f;
    int32_t hints = 0;
    enSoundEmitter* emitter = nullptr;  // not owned
    float fade = 0.0f;
    int32_t countdown = 0;
};

/// Shared by the sound behaviours: reads and writes the hint booleans of the given bits.
void enReadSoundHints(class enPropertyList& p, int32_t& hints, bool positionedHints);
void enWriteSoundHints(class enPropertyList& p, int32_t hints, bool positionedHints);
