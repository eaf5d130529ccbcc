// The tiled text button: a framed box of adjustable size behind a label, in one of eighteen looks;
// and the standard tile that picks its look from an image id and the highlight.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

class gaFrontendTextButtonTiledAI : public enAI {
public:
    static constexpr int32_t kStates = 18;

    gaFrontendTextButtonTiledAI() : enAI("gaFrontendTextButtonTiledAI") {}

    enAI* create() const override { return new gaFrontendTextButtonTiledAI(); }
    enXmlNode* writeProperties() const override;
    /// Reads the table, takes the background and the label, lays out and draws state 0.
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;

    void setState(int32_t state);
    /// Always relayouts and redraws, even for an equal text.
    void setText(const char* text);

    /// Outer, inner and text colour of a state; states outside 0..17 take the nearest one.
    static const float* outerColour(int32_t state);
    static const float* innerColour(int32_t state);
    static const float* textColour(int32_t state);

    int32_t fontId = 0;
    int32_t textOffset[2] = {0, 0};
    int32_t justified[2] = {0, 0};
    int32_t hJustify = 1, vJustify = 1;
    int32_t boxHJustify = 1;
    enResourceRef background;
    bool relayout = false;
    std::string text;
    bool redraw = false;
    int32_t drawnState = 0, wantedState = 0;
    enName textKey;
    int32_t width = 0, height = 0;
    bool pulse = false;
    bool dropShadow = false;

private:
    void layout(enEgg* egg);
    void draw(enEgg* egg, int32_t state);
};

class gaFrontendStandardTileAI : public enAI {
public:
    gaFrontendStandardTileAI() : enAI("gaFrontendStandardTileAI") {}

    enAI* create() const override { return new gaFrontendStandardTileAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;

    int32_t imageId = 0;
    int32_t buttonId = 0;
    int32_t activeSlot = 0;
};
