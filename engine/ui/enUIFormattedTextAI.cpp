// enUIFormattedTextAI and enUIFormattedTextAI2: properties, the line breaker and the two-pass block layout.
#include "engine/ui/enUIFormattedTextAI.h"

#include <algorithm>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/enUIColour.h"
#include "engine/ui/gaLocal.h"

namespace {
// Lays a text out as a block of broken and justified lines on an entity's 2D part. readProperties
// loads the settings and marks a start as pending, start picks the text and makes the first
// layout, and update lays out again when relayout is set, then applies colour, following and
// position. layout runs nextLine over the text twice, first to find the block's vertical extent
// and then to draw. The setters only change fields and raise flags, so they show at the next
// update.
bool isBlank(char c) { return c == ' ' || c == '\t'; }
// The marker is the two characters backslash and n inside the text, not a newline character.
bool breakAt(const std::string& s, size_t i) { return i + 1 < s.size() && s[i] == '\\' && s[i + 1] == 'n'; }

// Sizes and offsets stay within a million pixels (the screen is 640 by 480), so a scale or a spacing from the
// data that is huge or no number never overflows an int; a size that is no number counts as 0.
constexpr double kMaxPixels = 1000000.0;
int32_t pixels(double v) { return v == v ? int32_t(std::clamp(v, -kMaxPixels, kMaxPixels)) : 0; }

int32_t widthOf(const enFont* font, const std::string& s, size_t from, size_t length, float scale) {
    // Without a font each word measures 0, so a positive width limit breaks nothing.
    if (!font) return 0;
    int32_t w, h;
    font->measureRange(s.data() + from, length, w, h);
    return pixels(float(w) * scale);
}

void appendGlyphs(en2d* part, const std::string& text) {
    // Unsigned, so that character codes above 127 do not become negative glyph indices.
    for (unsigned char c : text) part->appendIndex(c);
}

std::string readText(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) ? s.c_str() : "";
}
}  // namespace

// Takes whole words until the limit, a break marker or the end of the text. consumed is counted
// from `from` and includes skipped blanks and the marker, so the caller only adds it on. "one
// two\nthree" without a limit gives "one two" with 9 consumed, then "three" as the last line.
enUITextLine enUIFormattedTextAI::nextLine(const std::string& s, size_t from, const enFont* font, float scale, int32_t limit) {
    enUITextLine out;
    size_t i = from;
    while (i < s.size() && isBlank(s[i])) ++i;
    const size_t lineStart = i;
    size_t lineEnd = i;  // end of the words taken so far
    int64_t running = 0;  // many words of the widest size still add up without overflowing
    bool first = true;
    for (;;) {
        // Each word after the first is measured with the blanks before it, so running is the width
        // of the line including its gaps.
        const size_t wordStart = first ? lineStart : lineEnd;
        size_t j = wordStart;
        while (j < s.size() && isBlank(s[j])) ++j;
        if (breakAt(s, j)) {  // a line break before any character of a word
            out.text = s.substr(lineStart, lineEnd - lineStart);
            out.consumed = j + 2 - from;
            // A marker at the very end closes the text and adds no empty line.
            out.last = j + 2 >= s.size();
            return out;
        }
        while (j < s.size() && !isBlank(s[j]) && !breakAt(s, j)) ++j;
        running += widthOf(font, s, wordStart, j - wordStart, scale);
        // Limit 0 means no limit, and a width equal to the limit is already too much. The word
        // that did not fit stays for the next call, which skips the blanks before it.
        if (limit != 0 && running >= limit) {
            out.text = s.substr(lineStart, lineEnd - lineStart);
            out.consumed = lineEnd - from;
            out.last = false;
            return out;
        }
        if (j >= s.size()) {
            out.text = s.substr(lineStart);
            out.consumed = s.size() - from;
            out.last = true;
            return out;
        }
        lineEnd = j;
        first = false;
    }
}

enXmlNode* enUIFormattedTextAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    static const float zero[3] = {0, 0, 0};
    p.writeInt("Font#", fontId);
    p.writeText("Text*", valueKey.id ? valueKey.text() : "");
    p.writeInt("Text ID#", textGroup);
    p.writeInt("Text ID Index#", textId);
    p.writeText("Text String", literal.c_str());
    p.writeVec3("Offset", zero);
    p.writeInt("Horizontal Justification", 0);
    p.writeInt("Vertical Justification", 2);
    p.writeInt("Max. Width", widthLimit);
    // enUIFormattedTextAI2 puts its own width property here, the same place at which readExtra
    // reads it.
    writeExtra(p);
    p.writeInt("Max. Height", widthLimit);
    p.writeVec4("Colour", colour);
    p.writeBool("Drop Shadow", dropShadow);
    p.writeVec2("Drop Shadow Offset", shadowOffset);
    p.writeText("Entity To Follow", followName.id ? followName.text() : "");
    p.writeVec3("Follow Offset", followOffset);
    p.writeBool("Use Follow Alpha", useFollowAlpha);
    p.writeInt("Line Spacing", lineSpacing);
    p.writeFloat("Scale", scale);
    return e;
}

void enUIFormattedTextAI::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("Font#", fontId);
    const std::string key = readText(p, "Text*");
    valueKey = key.empty() ? enName() : enName(key.c_str());
    p.readInt("Text ID#", textGroup);
    p.readInt("Text ID Index#", textId);
    literal = readText(p, "Text String");
    p.readVec3("Offset", offset);
    p.readInt("Horizontal Justification", hJustify);
    p.readInt("Vertical Justification", vJustify);
    p.readInt("Max. Width", widthLimit);
    readExtra(p);
    p.readInt("Max. Height", heightLimit);
    p.readVec4("Colour", colour);
    p.readBool("Drop Shadow", dropShadow);
    p.readVec2("Drop Shadow Offset", shadowOffset);
    const std::string follow = readText(p, "Entity To Follow");
    followName = follow.empty() ? enName() : enName(follow.c_str());
    p.readVec3("Follow Offset", followOffset);
    p.readBool("Use Follow Alpha", useFollowAlpha);
    p.readInt("Line Spacing", lineSpacing);
    p.readFloat("Scale", scale);
    // Without a 2D part no start becomes pending, so start then does nothing for this read.
    if (!enUI2dHelper::instance().has2d(egg)) return;
    following = followName.id != 0;
    enUI2dHelper::instance().setColour(egg, colour[0], colour[1], colour[2], colour[3]);
    // The anchor is the part's position without the offset, which is added each time the part is
    // placed and so does not pile up.
    const float* row = egg->part2d()->transform.m[3];
    anchor[0] = row[0], anchor[1] = row[1], anchor[2] = row[2];
    colourChanged = true;
    startPending = true;
}

void enUIFormattedTextAI2::writeExtra(enPropertyList& p) const { p.writeInt("Max. String Width", maxStringWidth); }

void enUIFormattedTextAI2::readExtra(enPropertyList& p) { p.readInt("Max. String Width", maxStringWidth); }

// The broker key goes first, then the text table, then the literal. A key whose string is missing
// gives an empty text and does not fall back to the others.
void enUIFormattedTextAI::chooseText() {
    if (valueKey.id) {
        const enString* s = enBroker::instance().getString(valueKey);
        setText(s ? s->c_str() : "");
    } else if (textGroup != 0) {
        setText(gaLocal::instance().text(textGroup, textId));
    } else {
        setText(literal.c_str());
    }
}

void enUIFormattedTextAI::start(enEgg* egg) {
    if (!startPending) return;
    startPending = false;
    // Set before layout, which gives this resource to the part and takes the glyph table for
    // measuring from it.
    fontResource = enResourceRef::fromPath(gaLocal::instance().fontPath(fontId));
    chooseText();
    if (!enUI2dHelper::instance().has2d(egg)) return;
    layout(egg);
    enUI2dHelper::instance().setPosition(egg, anchor[0] + offset[0], anchor[1] + offset[1]);
    relayout = true;
}

void enUIFormattedTextAI::setText(const char* t) {
    text = t ? t : "";
    relayout = true;
}

void enUIFormattedTextAI::setTextFromTable(int32_t group, int32_t id) { setText(gaLocal::instance().text(group, id)); }

void enUIFormattedTextAI::setColour(float r, float g, float b, float a) {
    const float next[4] = {r, g, b, a};
    // Compared with the stored colour, not the last one asked for: from 0.5 a call with 0.505 is
    // dropped, and a later 0.511 is taken.
    if (!colourDiffers(next, colour)) return;
    for (int i = 0; i < 4; ++i) colour[i] = next[i];
    colourChanged = true;
    // Records carry their own colour, set in layout, so a new colour needs them built again.
    relayout = true;
}

// While following, update replaces this anchor as soon as the followed entity's 2D part is found.
void enUIFormattedTextAI::setPosition(float x, float y) {
    anchor[0] = x, anchor[1] = y, anchor[2] = 0;
    anchorChanged = true;
}

void enUIFormattedTextAI::measure(const enFont* font, const std::string& s, int32_t& w, int32_t& h) const {
    // Zero for no font or no text is also the sign by which layout ends its loops.
    w = h = 0;
    if (!font || s.empty()) return;
    font->measureText(s.c_str(), w, h);
    w = pixels(float(w) * measureScale());
    h = pixels(float(h) * measureScale());
}

void enUIFormattedTextAI2::beforeLayout(en2d* part) {
    if (maxStringWidth == 0 || text.empty()) return;
    // The glyph table comes from the bank the part now shows, so the resource has to be set before
    // fontOf.
    part->setModel(fontResource);
    const enFont* font = enUI2dHelper::fontOf(part);
    if (!font) return;
    int32_t w, h;
    font->measureText(text.c_str(), w, h);
    if (w <= maxStringWidth) return;
    text += "..";
    font->measureText(text.c_str(), w, h);
    // Each turn drops one more character along with the old dots: "Hello.." becomes "Hell..". It
    // stops at ".." at the latest. The shortened form replaces text itself, and the width is
    // measured without the scale.
    while (w > maxStringWidth && text.size() >= 3) {
        text.resize(text.size() - 3);
        text += "..";
        font->measureText(text.c_str(), w, h);
    }
}

// The caller must have checked for the 2D part; neither the entity nor the part is tested here.
// With font 0 the records stay as they were.
void enUIFormattedTextAI::layout(enEgg* egg) {
    if (fontId == 0) return;
    en2d* part = egg->part2d();
    part->clearIndices();
    beforeLayout(part);
    part->setRecordColour(colour[0], colour[1], colour[2], colour[3]);
    part->setModel(fontResource);
    part->setPosition(0, 0, 0);
    part->setScale(scale, scale, 1);
    const enFont* font = enUI2dHelper::fontOf(part);
    // Copied after beforeLayout, which may have shortened the text.
    const std::string s = text;
    const float ms = measureScale();

    auto run = [&](const std::string& line, float x, float y) {
        if (dropShadow) {
            // The shadow goes in ahead of the line, and the colour is put back so that the line
            // itself is not black.
            part->setFrame(0);
            part->setPosition(x + shadowOffset[0], y + shadowOffset[1], 0);
            part->setRecordColour(0, 0, 0, 1);
            appendGlyphs(part, line);
            part->setFrame(1);
            part->setRecordColour(colour[0], colour[1], colour[2], colour[3]);
        }
        part->setPosition(x, y, 0);
        appendGlyphs(part, line);
    };

    int32_t W, H;
    measure(font, s, W, H);
    // With no font or no width there is nothing to break or justify, so the text goes out in one
    // piece at the origin.
    if (W <= 0) {
        run(s, 0, 0);
        return;
    }

    int32_t U = 0;
    for (size_t at = 0, k = 0;; ++k) {
        const enUITextLine L = nextLine(s, at, font, ms, widthLimit);
        int32_t w, h;
        measure(font, L.text, w, h);
        // Spacing 0 stands for a third of the line height. The sums are 64 bits wide and pixels
        // limits the result.
        const int64_t sp = lineSpacing != 0 ? lineSpacing : h / 3;
        const int64_t kk = int64_t(k);
        if (vJustify == 2) U = pixels(double(h + kk * (h + sp)));
        else if (vJustify == 1) U = pixels(double(kk * (h + sp) + h / 2));
        else U = pixels(double(-kk * (h + sp)));
        at += L.consumed;
        // A first word too wide for the limit gives an empty line and uses up no words; without
        // the width test the loop would stay at that word for good.
        if (L.last || w <= 0) break;
    }

    // W starts as the width of the whole text and then holds each line's, so a line of no width
    // ends this loop as well.
    for (size_t at = 0, k = 0; W > 0; ++k) {
        const enUITextLine L = nextLine(s, at, font, ms, widthLimit);
        int32_t h;
        measure(font, L.text, W, h);
        int32_t x = 0, y = 0;
        // The area is 0 wide, so each line is justified about the origin by itself: one 100 wide
        // starts at -50 when centred and at -100 in mode 2.
        if (vJustify == 1 || vJustify == 2) enUIJustify::instance().justify(x, y, W, H, hJustify, vJustify, 0, U);
        else enUIJustify::instance().justifyAtOrigin(x, y, W, H, hJustify, vJustify);
        const int64_t sp = lineSpacing != 0 ? lineSpacing : H / 3;
        const int32_t dy = pixels(double(-int64_t(k) * (H + sp)));
        run(L.text, float(x), float(y + dy));
        at += L.consumed;
        if (L.last) break;
    }
}

void enUIFormattedTextAI::update(enEgg* egg) {
    if (!enUI2dHelper::instance().has2d(egg)) return;
    // The broker is asked on each update, so a changed string shows without a call to setText; a
    // missing one counts as empty.
    if (valueKey.id) {
        const enString* s = enBroker::instance().getString(valueKey);
        const char* now = s ? s->c_str() : "";
        if (text != now) setText(now);
    }
    if (relayout) layout(egg);
    if (colourChanged) {
        enUI2dHelper::instance().setColour(egg, colour[0], colour[1], colour[2], colour[3]);
        colourChanged = false;
    }
    if (following) {
        enEgg* other = followed.get();
        // An empty handle means not found yet or gone, so the name is tried again on each update.
        if (!other) {
            other = enEggManager::instance().findByName(followName);
            if (other) followed = enEggHandle(other);
        }
        if (other && other->part2d()) {
            const en2d* p = other->part2d();
            anchor[0] = p->transform.m[3][0] + followOffset[0];
            anchor[1] = p->transform.m[3][1] + followOffset[1];
            anchor[2] = 0;
            anchorChanged = true;
            if (useFollowAlpha) {
                en2d* own = egg->part2d();
                // Comes after the widget's own colour has been applied, so the followed alpha
                // wins.
                own->setColour(own->colour[0], own->colour[1], own->colour[2], p->colour[3]);
            }
        }
    }
    // Placed last, so a move of the followed part seen above takes effect in the same update.
    if (anchorChanged) {
        enUI2dHelper::instance().setPosition(egg, anchor[0] + offset[0], anchor[1] + offset[1]);
        anchorChanged = false;
    }
    relayout = false;
}
