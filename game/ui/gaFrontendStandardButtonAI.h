// Free-standing front-end buttons with a button id: the standard button (states, pulse, paths), the
// always-enabled button that only dims, and the replay button that flashes while highlighted.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

/// The button ids the highlight moves to; 0 for no move.
struct gaNavigationPaths {
    int32_t up = 0, down = 0, left = 0, right = 0;
    /// The path of a direction code (1 down, 2 left, 3 right, 7 up); 0 for any other code.
    int32_t forCode(int32_t code) const;
};

class gaFrontendStandardButtonAI : public enAI {
public:
    gaFrontendStandardButtonAI() : enAI("gaFrontendStandardButtonAI") {}

    enAI* create() const override { return new gaFrontendStandardButtonAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;

    /// In the order of the properties: up, right, down, left.
    void setPaths(int32_t up, int32_t right, int32_t down, int32_t left);
    /// The image or text-button state of the button's look: 0..3.
    int32_t stateIndex(bool highlighted) const;

    /// The pulse shared by every standard button, 0..360.
    static int32_t& sharedPulse();

    int32_t buttonId = 0;
    gaNavigationPaths paths;
    bool enabled = true;
    bool shown = true;
    bool forceVisibility = true;
    bool statePending = true;
    bool lastHighlighted = false, lastEnabled = false;
    bool alternateOrder = false;
    float selectedScale = 1.0f;
    bool bypassControllerRemoval = false;
    bool activeColour = true;
    bool disableColour = false;

private:
    void navigate();
};

class gaFrontendEnabledButtonAI : public enAI {
public:
    gaFrontendEnabledButtonAI() : enAI("gaFrontendEnabledButtonAI") {}

    enAI* create() const override { return new gaFrontendEnabledButtonAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override { refresh(egg); }

    int32_t buttonId = 0;
    gaNavigationPaths paths;

private:
    void refresh(enEgg* egg);
};

class gaFrontendReplayButtonAI : public enAI {
public:
    gaFrontendReplayButtonAI() : enAI("gaFrontendReplayButtonAI") {}

    enAI* create() const override { return new gaFrontendReplayButtonAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;

    int32_t buttonId = 0;
    int32_t flashCount = 0;
    bool flashing = false;
};
