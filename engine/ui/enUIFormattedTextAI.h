// The block text widgets: word wrapping, line breaks, justification of the block, spacing, drop
// shadow and following; the second variant also shortens a too-wide text with "..".
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

class en2d;
struct enFont;

/// One line taken from the front of a text: the line's characters and how many characters of the
/// text it consumed (skipped blanks, the line, a line break and the blanks before it).
struct enUITextLine {
    std::string text;
    size_t consumed = 0;
    bool last = false;
};

class enUIFormattedTextAI : public enAI {
public:
    enUIFormattedTextAI() : enAI("enUIFormattedTextAI") {}

    enAI* create() const override { return new enUIFormattedTextAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    /// Null or empty gives an empty text.
    void setText(const char* text);
    void setTextFromTable(int32_t group, int32_t id);
    /// Ignored unless a component differs by more than 0.01.
    void setColour(float r, float g, float b, float a);
    void setPosition(float x, float y);

    /// The next line of `text` from `from`, words measured in `font` (times `scale`, truncated)
    /// against `limit` (0: no wrapping). Ends on every text and limit.
    static enUITextLine nextLine(const std::string& text, size_t from, const enFont* font, float scale, int32_t limit);

    int32_t fontId = 0;
    float offset[3] = {0, 0, 0};
    int32_t hJustify = 0, vJustify = 2;
    enResourceRef fontResource;
    int32_t widthLimit = 0;
    int32_t heightLimit = 0;
    float anchor[3] = {0, 0, 0};
    bool relayout = false, anchorChanged = false, colourChanged = false;
    std::string text;
    int32_t textGroup = 0, textId = 0;
    enName valueKey;
    std::string literal;
    bool dropShadow = false;
    float shadowOffset[2] = {2, -2};
    float colour[4] = {1, 1, 1, 1};
    bool following = false;
    enEggHandle followed;
    enName followName;
    float followOffset[3] = {0, 0, 0};
    bool useFollowAlpha = true;
    int32_t lineSpacing = 0;
    float scale = 1;
    bool startPending = false;

protected:
    explicit enUIFormattedTextAI(const char* className) : enAI(className) {}
    /// Measures scaled by the scale, or plain for the second variant.
    virtual float measureScale() const { return scale; }
    virtual void writeExtra(class enPropertyList& p) const { (void)p; }
    virtual void readExtra(class enPropertyList& p) { (void)p; }
    virtual void beforeLayout(en2d* part) { (void)part; }
    void layout(enEgg* egg);
    void measure(const enFont* font, const std::string& s, int32_t& w, int32_t& h) const;
    void chooseText();
};

class enUIFormattedTextAI2 : public enUIFormattedTextAI {
public:
    enUIFormattedTextAI2() : enUIFormattedTextAI("enUIFormattedTextAI2") {}
    enAI* create() const override { return new enUIFormattedTextAI2(); }

    int32_t maxStringWidth = 0;

protected:
    float measureScale() const override { return 1.0f; }
    void writeExtra(enPropertyList& p) const override;
    void readExtra(enPropertyList& p) override;
    /// Shortens the text to fit "Max. String Width", ending it with "..".
    void beforeLayout(en2d* part) override;
};
