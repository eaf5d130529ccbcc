// One row of a front-end text menu: background, label, highlight pulse, navigation of the highlight,
// glide to the list's place and fade by distance from the highlighted row.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

class gaFrontendMenuButtonAI : public enAI {
public:
    gaFrontendMenuButtonAI() : enAI("gaFrontendMenuButtonAI") {}

    enAI* create() const override { return new gaFrontendMenuButtonAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// Hides the row until the list shows it and makes its moves glide.
    void start(enEgg* egg) override;

    void configure(enEgg* egg, enName textKey, const char* literal, int32_t font, int32_t group, int32_t id,
                   int32_t offsetX, int32_t offsetY, int32_t hJust, int32_t vJust, bool shadow, bool isEnabled);
    /// An equal text changes nothing.
    void setText(const char* text);
    void setRowTarget(const float position[3], bool isShown, int32_t distance);
    /// Moves there at once, fading to the alpha of the row distance held before the call.
    void placeRow(const float position[3], bool isShown, int32_t distance);

    /// 1.0 for the highlighted row, 0.7 beside it, 0.5 further; 0 when not shown.
    static float rowAlpha(bool isShown, int32_t distance);

    bool enabled = true;
    int32_t buttonNumber = 0;
    float pulsePhase = 0;
    int32_t fontId = 0;
    int32_t textOffset[2] = {0, 0};
    int32_t justified[2] = {0, 0};
    int32_t hJustify = 1, vJustify = 1;
    enResourceRef background;
    bool relayout = false;
    std::string text;
    enName textKey;
    bool dropShadow = false;
    float pulseAlpha = 0;
    enEggHandle entity;
    float target[3] = {0, 0, 0};
    bool shown = false;
    int32_t rowDistance = 0;
    int32_t changeCount = 0;
    int32_t drawnCount = -1;
    int32_t lastHighlighted = -1;

private:
    void configureText(enEgg* egg, int32_t group, int32_t id, const char* literal);
    void layout(enEgg* egg);
    void navigate();
    void draw(enEgg* egg, bool highlighted);
    void animate(enEgg* egg);
};
