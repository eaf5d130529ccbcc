// The front end's small indicator widgets that show broker state: the arrow in three looks, the
// background colour pulse, the button unlocker fed by up to three flags, and the two-image disabler.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"

class gaFrontendArrowAI : public enAI {
public:
    gaFrontendArrowAI() : enAI("gaFrontendArrowAI") {}

    enAI* create() const override { return new gaFrontendArrowAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;

    /// Images come in threes per arrow type: normal, highlighted, pressed.
    static constexpr int32_t kFlashTicks = 5;

    enName statusKey;
    int32_t arrowType = 0;
    int32_t flash = 0;
    int32_t buttonId = 0;
    enName groupKey;
    bool following = false;
    enEggHandle followed;
    enName followName;
    float followOffset[3] = {0, 0, 0};
    bool useFollowAlpha = false;
};

class gaFrontendBackgroundFaderAI : public enAI {
public:
    gaFrontendBackgroundFaderAI() : enAI("gaFrontendBackgroundFaderAI") {}

    enAI* create() const override { return new gaFrontendBackgroundFaderAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;

    /// The weight of the end colour, 0..1, at a tick of the engine's frame counter.
    float weight(int32_t tick) const;

    float fadeTime = 1;
    float fadeOffset = 0;
    float colourStart[4] = {1, 1, 1, 1};
    float colourEnd[4] = {1, 1, 1, 1};
    enName activeKey;
};

class gaFrontendButtonUnlockerAI : public enAI {
public:
    gaFrontendButtonUnlockerAI() : enAI("gaFrontendButtonUnlockerAI") {}

    enAI* create() const override { return new gaFrontendButtonUnlockerAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override { unlock(egg); }

    /// False without the first key; a missing second key ignores the third.
    bool unlockValue() const;

    enName unlock1, unlock2, unlock3;
    bool or12 = true;
    bool or3 = true;
    int32_t slot = 0;

private:
    void unlock(enEgg* egg) const;
};

class gaFrontendDisablerAI : public enAI {
public:
    gaFrontendDisablerAI() : enAI("gaFrontendDisablerAI") {}

    enAI* create() const override { return new gaFrontendDisablerAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    /// The OR of those of the three flags that exist.
    bool computeState() const;

    bool state = false;
    enName flag1, flag2, flag3;
    int32_t trueImage = 0, falseImage = 0;

private:
    void redraw(enEgg* egg, bool on);
};
