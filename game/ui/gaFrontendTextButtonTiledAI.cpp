// gaFrontendTextButtonTiledAI and gaFrontendStandardTileAI: the state colour table, box layout and drawing.
#include "game/ui/gaFrontendTextButtonTiledAI.h"

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"

namespace {
// outer, inner, text per state
const float kColours[gaFrontendTextButtonTiledAI::kStates][3][4] = {
    {{0, 0, 0, 1}, {0.13f, 0.35f, 0.56f, 1}, {0.95f, 0.95f, 0.95f, 0.45f}},
    {{0, 0, 0, 1}, {0.93f, 0.61f, 0, 1}, {0.95f, 0.95f, 0.95f, 1}},
    {{0, 0, 0, 1}, {0, 0, 0, 0.5f}, {0.95f, 0.95f, 0.95f, 0.55f}},
    {{0, 0, 0, 1}, {0.8f, 0.51f, 0, 0.5f}, {0, 0, 0, 0.55f}},
    {{0, 0, 0, 1}, {0.13f, 0.35f, 0.56f, 0.65f}, {1, 1, 1, 1}},
    {{0, 0, 0, 1}, {0.13f, 0.35f, 0.56f, 0.65f}, {1, 1, 1, 1}},
    {{0.8f, 0.8f, 0.8f, 1}, {0, 0.27f, 0.46f, 0.85f}, {0.8f, 0.8f, 0.8f, 1}},
    {{0.8f, 0.8f, 0.8f, 1}, {0, 0.23f, 0.39f, 0.85f}, {0.8f, 0.8f, 0.8f, 1}},
    {{0.8f, 0.8f, 0.8f, 1}, {0, 0.17f, 0.3f, 0.85f}, {0.8f, 0.8f, 0.8f, 1}},
    {{0.8f, 0.8f, 0.8f, 1}, {0, 0.14f, 0.23f, 0.85f}, {0.8f, 0.8f, 0.8f, 1}},
    {{0, 0, 0, 1}, {0.03f, 0.19f, 0.36f, 0.9f}, {0.8f, 0.8f, 0.8f, 1}},
    {{0, 0, 0, 1}, {0.03f, 0.19f, 0.36f, 0.9f}, {0.93f, 0.61f, 0, 1}},
    {{0, 0, 0, 1}, {0.53f, 0.68f, 0.84f, 0.9f}, {0, 0, 0, 1}},
    {{0.8f, 0.8f, 0.8f, 1}, {0.53f, 0.68f, 0.84f, 0.9f}, {0, 0, 0, 1}},
    {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},
    {{0, 0, 0, 1}, {0.03f, 0.19f, 0.36f, 1}, {0.13f, 0.35f, 0.56f, 1}},
    {{0, 0, 0, 1}, {0.93f, 0.77f, 0.48f, 1}, {0.13f, 0.35f, 0.56f, 1}},
    {{0, 0, 0, 1}, {0.53f, 0.68f, 0.84f, 0.9f}, {1, 1, 1, 1}},
};
// Compared with a behaviour's className before the tile casts it, so it must stay equal to the
// name the tiled button registers.
const enName kTiledClass("gaFrontendTextButtonTiledAI");

// Keeps a state inside the colour table: -1 becomes 0, and kStates or more becomes the last row.
// Callers can pass a computed state without a check.
int32_t clampState(int32_t s) { return s < 0 ? 0 : s >= gaFrontendTextButtonTiledAI::kStates ? gaFrontendTextButtonTiledAI::kStates - 1 : s; }

// A missing property and an empty one both come back as the empty text.
std::string readText(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) ? s.c_str() : "";
}

void appendGlyphs(en2d* part, const std::string& text) {
    // The byte value is the glyph index. Through a signed char a byte such as 233 would turn into
    // -23 and then into a wrong index.
    for (unsigned char c : text) part->appendIndex(c);
}

bool editorsOpen() { return enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0; }
}  // namespace

// The three colour getters return four floats inside the constant table, so the pointer stays
// valid and is not to be freed.
const float* gaFrontendTextButtonTiledAI::outerColour(int32_t s) { return kColours[clampState(s)][0]; }
const float* gaFrontendTextButtonTiledAI::innerColour(int32_t s) { return kColours[clampState(s)][1]; }
const float* gaFrontendTextButtonTiledAI::textColour(int32_t s) { return kColours[clampState(s)][2]; }

enXmlNode* gaFrontendTextButtonTiledAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Font ID#", 0);
    p.writeText("Text*", "Null");
    p.writeInt("Text ID#", 0);
    p.writeInt("Text ID Index#", 0);
    p.writeText("Text String", "");
    p.writeInt("Text OffsetX", 0);
    p.writeInt("Text OffsetY", 0);
    p.writeInt("HJustification", 1);
    p.writeInt("VJustification", 1);
    p.writeInt("Width", width);
    p.writeInt("Height", height);
    p.writeInt("Box HJustification", 1);
    p.writeBool("Pulse", pulse);
    p.writeBool("Drop Shadow", dropShadow);
    return e;
}

// Chooses the text from the first source that is set: the broker key, then the localised text of a
// non-zero group, then the literal string. It then lays out and draws state 0 at once, so the
// button has a look before its first update.
void gaFrontendTextButtonTiledAI::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    int32_t group = 0, id = 0;
    p.readInt("Font ID#", fontId);
    const std::string key = readText(p, "Text*");
    textKey = key.empty() ? enName() : enName(key.c_str());
    p.readInt("Text ID#", group);
    p.readInt("Text ID Index#", id);
    const std::string literal = readText(p, "Text String");
    p.readInt("Text OffsetX", textOffset[0]);
    p.readInt("Text OffsetY", textOffset[1]);
    p.readInt("HJustification", hJustify);
    p.readInt("VJustification", vJustify);
    p.readInt("Width", width);
    p.readInt("Height", height);
    p.readInt("Box HJustification", boxHJustify);
    p.readBool("Pulse", pulse);
    p.readBool("Drop Shadow", dropShadow);
    // The box image is taken from the part's last record. This has to come before layout(), which
    // puts the font on the part.
    if (egg && egg->part2d() && !egg->part2d()->records().empty()) background = egg->part2d()->records().back().resource;
    if (textKey.id) {
        const enString* s = enBroker::instance().getString(textKey);
        text = s ? s->c_str() : "";
        relayout = redraw = true;
    } else if (group != 0) {
        text = gaLocal::instance().text(group, id);
        relayout = true;
    } else {
        setText(literal.c_str());
    }
    // layout() must run first, because draw() places the text with the position it computes. The
    // relayout flag stays set, so the next open update does both again with the wanted state.
    layout(egg);
    draw(egg, 0);
}

// Only notes the wish; the drawing waits for update(). The value is kept as given and clamped at
// the colour lookup.
void gaFrontendTextButtonTiledAI::setState(int32_t s) {
    wantedState = s;
    redraw = true;
}

void gaFrontendTextButtonTiledAI::setText(const char* t) {
    text = t ? t : "";
    relayout = redraw = true;
}

// Computes the justified text position from the box size and the text size, and leaves the font as
// the part's model. Nothing is computed without a font id.
void gaFrontendTextButtonTiledAI::layout(enEgg* egg) {
    if (!egg || !egg->part2d() || fontId == 0) return;
    en2d* part = egg->part2d();
    int32_t bw = 0, bh = 0;
    if (!background.isEmpty()) {
        part->setModel(background);
        if (const enFont* bank = enUI2dHelper::fontOf(part)) {
            int32_t w0, h0, w1, h1, w2, h2, w3, h3, w6, h6;
            bank->glyphSize(0, w0, h0);
            bank->glyphSize(1, w1, h1);
            bank->glyphSize(2, w2, h2);
            bank->glyphSize(3, w3, h3);
            bank->glyphSize(6, w6, h6);
            // Width and height count repeats of a middle image, with the edge images added once. A
            // width of 10 with an image 1 of 8 and edges of 4 each gives 88.
            bw = width * w1 + w2 + w0;
            bh = h6 + height * h3 + h0;
        }
    }
    part->setModel(enResourceRef::fromPath(gaLocal::instance().fontPath(fontId)));
    int32_t w = 0, h = 0, ignored = 0;
    if (const enFont* font = enUI2dHelper::fontOf(part)) {
        font->measureText(text.c_str(), w, ignored);
        // The height comes from the capital alphabet and not from the text, so a changed text
        // doesn't shift the line up or down.
        font->measureText("ABCDEFGHIJKLMNOPQRSTUVWXYZ", ignored, h);
    }
    // Without a background, or without its image bank, the box size handed over is 0 by 0.
    enUIJustify::instance().justify(justified[0], justified[1], w, h, hJustify, vJustify, bw, bh);
}

// Rebuilds the part's whole index list: the outer box, the inner box, then the shadow and the
// text. Position, scale and colour are set ahead of the images they apply to, so the order of the
// calls matters.
void gaFrontendTextButtonTiledAI::draw(enEgg* egg, int32_t s) {
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    part->clearIndices();
    // the layout set the font on the first record; the box is drawn from the background
    if (!background.isEmpty()) part->setModel(background);
    part->setFrame(0);
    int32_t w4 = 0, h4 = 0;
    if (const enFont* bank = enUI2dHelper::fontOf(part)) bank->glyphSize(4, w4, h4);
    const float* outer = outerColour(s);
    const float* inner = innerColour(s);
    // float division: an image 4 of size 0 gives an infinite scale, as the data must size it
    part->setRecordColour(outer[0], outer[1], outer[2], outer[3]);
    // Scaled this way the outer box is the inner one plus 6. With an image 4 that is 16 wide and a
    // width of 10, it measures 16 * (6 / 16 + 10) = 166 against 160.
    part->setScale(6.0f / float(w4) + float(width), 6.0f / float(h4) + float(height), 1);
    part->setPosition(0, 0, 0);
    part->appendIndex(4);
    part->setRecordColour(inner[0], inner[1], inner[2], inner[3]);
    part->setScale(float(width), float(height), 1);
    // Half of the extra 6, so a border of 3 shows on each side of the inner box.
    part->setPosition(3, 3, 0);
    part->appendIndex(4);
    // The glyphs must be drawn at their own size, so the box scale is undone first.
    part->setScale(1, 1, 1);
    part->setFrame(1);
    // A button without a font or text is just its box.
    if (fontId == 0 || text.empty()) return;
    part->setModel(enResourceRef::fromPath(gaLocal::instance().fontPath(fontId)));
    // The offsets from the properties are added after justification, so they move the text from
    // its justified place.
    const float x = float(justified[0] + textOffset[0]), y = float(justified[1] + textOffset[1]);
    // The shadow is the same text in black, 2 across and -2 in y, added before the text itself so
    // that the text comes after it.
    if (dropShadow) {
        part->setPosition(x + 2, y - 2, 0);
        part->setRecordColour(0, 0, 0, 1);
        appendGlyphs(part, text);
        part->setFrame(2);
    }
    const float* tc = textColour(s);
    part->setPosition(x, y, 0);
    part->setRecordColour(tc[0], tc[1], tc[2], tc[3]);
    appendGlyphs(part, text);
}

// Watches the broker text, then lays out and draws again only if something changed. setText() and
// setState() merely raise flags that are handled here.
void gaFrontendTextButtonTiledAI::update(enEgg* egg) {
    if (textKey.id) {
        const enString* s = enBroker::instance().getString(textKey);
        const enName interned(s ? s->c_str() : "");
        const char* shown = interned.text() ? interned.text() : "";
        // Compared by content at each update, so an unchanged string costs no new layout.
        if (text != shown) setText(shown);
    }
    // Placed after the text check: with the editors open a new text is still taken in, and its
    // flags wait until they close.
    if (editorsOpen()) return;
    if (relayout) layout(egg);
    if (!relayout && !redraw) return;
    // A tile calls setState() at each of its updates, which raises redraw every time. Comparing
    // the states keeps that from rebuilding the same picture.
    if (wantedState != drawnState || relayout) {
        drawnState = wantedState;
        draw(egg, drawnState);
    }
    // Cleared only at the end, since relayout is still needed above to force the drawing for a new
    // text in the same state.
    relayout = redraw = false;
}

enXmlNode* gaFrontendStandardTileAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Image ID", imageId);
    p.writeInt("Button ID", buttonId);
    p.writeInt("Active AI", activeSlot);
    return e;
}

void gaFrontendStandardTileAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Image ID", imageId);
    p.readInt("Button ID", buttonId);
    p.readInt("Active AI", activeSlot);
}

// Passes a state to the tiled button in the chosen slot of the same entity. It does nothing for a
// slot outside 0 to 3, an empty slot or a behaviour of another class.
void gaFrontendStandardTileAI::update(enEgg* egg) {
    if (editorsOpen() || !egg || activeSlot < 0 || activeSlot > 3) return;
    enAI* ai = egg->behaviour(activeSlot);
    if (!ai || ai->className != kTiledClass) return;
    int32_t s = imageId;
    // The highlighted look is the row after the normal one: an imageId of 0 becomes 1 while the
    // button is active. A button id of 0 or less never highlights.
    if (buttonId > 0 && enUIState::instance().active() == buttonId) ++s;
    static_cast<gaFrontendTextButtonTiledAI*>(ai)->setState(s);
}
