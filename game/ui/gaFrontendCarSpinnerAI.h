// Front-end turntables: a model spun slowly about the up axis, and the trophy chosen by a key, centred on
// its height and spun from a random start angle.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"
#include "engine/core/enRandom.h"

class gaFrontendCarSpinnerAI : public enAI {
public:
    gaFrontendCarSpinnerAI() : enAI("gaFrontendCarSpinnerAI") {}

    enAI* create() const override { return new gaFrontendCarSpinnerAI(); }
    void update(enEgg* egg) override;

    float angle = 0.0f;
};

class gaFrontendCupSpinnerAI : public enAI {
public:
    static constexpr int32_t kTrophyCount = 4;

    gaFrontendCupSpinnerAI() : enAI("gaFrontendCupSpinnerAI") {}

    enAI* create() const override { return new gaFrontendCupSpinnerAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// Finds "TrophyModel" and shows the wanted trophy.
    void start(enEgg* egg) override;

    /// "Trophies/<name>/Trophy" for 0..kTrophyCount-1; null outside.
    static const char* trophyModel(int32_t index);

    enName modelKey;
    float rotationSpeed = 0.0f;
    float angle = 0.0f;
    int32_t shownTrophy = -1;
    int32_t showCountdown = 0;
    enEggHandle trophy;
    bool spinBackwards = false;

private:
    void refresh(enEgg* egg);
    /// 0..32767 like the runtime library's generator, from a generator of our own.
    int32_t draw() { return m_random.nextInt(0, 32768); }

    enRandom m_random;
};
