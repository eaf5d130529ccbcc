// The text button: the state's image of the entity's bank, a justified label with optional shadow,
// brackets, scale and a smaller fit font, and an optional icon.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

class enUITextButtonAI : public enAI {
public:
    enUITextButtonAI() : enAI("enUITextButtonAI") {}

    enAI* create() const override { return new enUITextButtonAI(); }
    /// The label properties are written as fixed values; icon, shadow and following as they are.
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// Fonts, label, measuring and the first draw in state 0.
    void start(enEgg* egg) override;

    /// The image index to draw, the label's scale and whether it is shown in brackets.
    void setState(enEgg* egg, int32_t state, float labelScale, bool brackets);
    /// Shown at the next redraw.
    void setLabelColour(float r, float g, float b, float a);
    void setText(const char* text);
    /// The label switches to the font once it measures wider than `fitWidth`.
    void setFitFont(int32_t fitWidth, int32_t fontId);

    static constexpr const char* kIcons = "Frontend/Icons/ButtonIcons";

    int32_t fontId = 0;
    int32_t labelOffset[2] = {0, 0};
    int32_t labelPosition[2] = {0, 0};
    int32_t hJustify = 1, vJustify = 1;
    enResourceRef imageResource;
    enResourceRef currentFont, normalFont, fitFont;
    bool relayout = false;
    std::string label;
    bool redraw = false;
    int32_t drawnState = 0, state = 0;
    float labelColour[4] = {1, 1, 1, 1};
    enName valueKey;
    int32_t textGroup = 0, textId = 0;
    std::string literal;
    int32_t icon = 0;
    bool dropShadow = false;
    float labelScale = 1;
    bool brackets = false;
    bool fitPending = false;
    int32_t fitWidth = -1;
    bool following = false;
    enEggHandle followed;
    enName followName;
    float followOffset[3] = {0, 0, 0};
    bool useFollowAlpha = true;

private:
    void measure(enEgg* egg);
    void draw(enEgg* egg, int32_t s);
};
