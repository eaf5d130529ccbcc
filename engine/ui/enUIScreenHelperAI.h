// The screen helpers: a one-line prompt (button symbol and label) drawn from a helper-type key, and the
// movement that slides its entity out of sight and back while the prompt changes. The two share four keys.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

class enEgg;

class enUIScreenHelperAI : public enAI {
public:
    enUIScreenHelperAI() : enAI("enUIScreenHelperAI") {}

    enAI* create() const override { return new enUIScreenHelperAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    /// Draws the prompt of type 1 to 9 (1 clears it); any other type leaves the part as it is.
    void draw(enEgg* egg, int32_t type) const;
    /// The prompt's text for the justification; false for a type without one.
    bool promptText(int32_t type, std::string& out) const;

    int32_t fontId = 0;
    enName typeKey;
    int32_t justification = 0;
    enName changeEnabledKey, changeOccurredKey, changeInstantlyKey;
    int32_t yOffset = 0;
    bool dropShadow = false;

    int32_t currentType = 0;
    bool pending = false;
    int32_t counter = 14;  // so that the first change after creation is taken at once
    enResourceRef font;
};

class enUIScreenHelperMovementAI : public enAI {
public:
    enUIScreenHelperMovementAI() : enAI("enUIScreenHelperMovementAI") {}

    enAI* create() const override { return new enUIScreenHelperMovementAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    enName changeEnabledKey, changeOccurredKey, changeInstantlyKey;
    int32_t xDistance = 0, yDistance = 0;
    float xSpeed = 0, ySpeed = 0;

    bool moving = false;
    bool outward = false;
    float home[2] = {0, 0};
    float position[2] = {0, 0};
    int32_t target[2] = {0, 0};

private:
    void step(enEgg* egg);
    void place(enEgg* egg) const;
};
