// The scaler: grows or shrinks its entity's 2D part (or 3D part) about a pivot or corner while highlighted.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/ui/enUIHighlightTimer.h"

// Declares a widget that plugs into the engine through the overrides of enAI and keeps measure and
// apply to itself. Its number and flag fields all carry defaults, so they hold known values before
// readProperties or start runs. The matrix type needs no include, as apply takes it by reference.
struct enMatrix44;

class enUIScaler : public enAI {
public:
    enUIScaler() : enAI("enUIScaler") {}

    // Gives a new object with the defaults; this one's settings are not copied.
    enAI* create() const override { return new enUIScaler(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    int32_t uiNo = 0;
    float scaleFrom = 1.0f;
    float scaleTo = 3.0f;
    int32_t startTime = 0;
    int32_t finishTime = 10;
    bool pulseOnActive = false;
    bool isGxp = false;
    bool useFirstImage = false;
    bool tagBottomLeft = false, tagBottomRight = false, tagTopLeft = false, tagTopRight = false;
    bool test = false;

    float pivot[2] = {0, 0};
    float scale = 1.0f;
    float scaleStep = 0;
    enUIHighlightTimer timer;
    float base[3] = {0, 0, 0};
    float lastWritten[3] = {0, 0, 0};
    bool measurePending = false;

private:
    void measure(enEgg* egg);
    void apply(enMatrix44& t);
};
