// The plain text widget: a literal, a table text or a broker value drawn into the entity's 2D part.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

class en2d;

class enUIText : public enAI {
public:
    enUIText() : enAI("enUIText") {}

    enAI* create() const override { return new enUIText(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Redraws only when a setter or the value key's change counter asked for it; every update that
    /// gets past the drawing pins the part to the start position.
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    void clearText();
    void setText(const char* text);
    void setTextId(int32_t group, int32_t id);
    void setTextGroup(int32_t group);
    void setFont(int32_t font);
    /// Ignored unless it differs by more than 0.0001.
    void setScale(float scale);
    /// Ignored unless it differs by more than 0.001.
    void setAlpha(float alpha);
    void setColourRGB(float r, float g, float b);
    void setColour(float r, float g, float b, float a);

    /// The value of a broker slot as this widget shows it; false for a key past the broker's slots.
    static bool formatValue(enName key, std::string& out);

    float startPosition[3] = {0, 0, 0};
    float colour[4] = {1, 1, 1, 1};
    bool breakAtSpace = false;
    int32_t breakSpaceNumber = 1;
    int32_t fontId = 0;
    float justifyX = 0, justifyY = 0;
    float scale = 1;
    std::string literal;
    std::string display;
    int32_t textGroup = 0, textId = 0;
    enName valueKey;
    int32_t seenCount = 0;
    bool seenSlot = false;  // the key's slot existed at the last look
    int32_t seenType = -1;
    bool redraw = true;
    std::string hotkey;
    enResourceRef fontResource;

private:
    void drawLine(en2d* part, const std::string& line, int which) const;
    void pinToStart(en2d* part) const;
};
