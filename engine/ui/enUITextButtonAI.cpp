// enUITextButtonAI: properties, measuring with the fit font, and the records of image, label and icon.
#include "engine/ui/enUITextButtonAI.h"

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"

namespace {
// Draws a button as a stack of frames on one 2D part: the state image, an optional shadow, the
// label and an optional icon. readProperties takes the image bank and label source, start resolves
// fonts and text, measure computes the label position and draw rebuilds the frames from it, so
// measure has to come before draw. Later changes go through setters that raise `redraw` or
// `relayout`, which update consumes. update also polls the broker key for new text and can move
// the button along with another entity.
std::string readText(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) ? s.c_str() : "";
}
void appendGlyphs(en2d* part, const std::string& text) {
    // Unsigned, so that bytes above 127 give glyph indices 128 to 255 and not negative ones.
    for (unsigned char c : text) part->appendIndex(c);
}
}  // namespace

enXmlNode* enUITextButtonAI::writeProperties() const {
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
    p.writeInt("Icon", icon);
    p.writeBool("Drop Shadow", dropShadow);
    // No target is written as an empty text, which readProperties turns back into an empty name
    // and `following` false.
    p.writeText("Entity To Follow", followName.id ? followName.text() : "");
    p.writeVec3("Follow Offset", followOffset);
    p.writeBool("Use Follow Alpha", useFollowAlpha);
    return e;
}

void enUITextButtonAI::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("Font ID#", fontId);
    const std::string key = readText(p, "Text*");
    valueKey = key.empty() ? enName() : enName(key.c_str());
    p.readInt("Text ID#", textGroup);
    p.readInt("Text ID Index#", textId);
    literal = readText(p, "Text String");
    p.readInt("Text OffsetX", labelOffset[0]);
    p.readInt("Text OffsetY", labelOffset[1]);
    p.readInt("HJustification", hJustify);
    p.readInt("VJustification", vJustify);
    p.readInt("Icon", icon);
    p.readBool("Drop Shadow", dropShadow);
    // The image bank comes from the entity's last record, not from a property. It has to be taken
    // before measure and draw put fonts and icons on the part, or the last record would name one
    // of those.
    if (egg && egg->part2d() && !egg->part2d()->records().empty()) imageResource = egg->part2d()->records().back().resource;
    const std::string follow = readText(p, "Entity To Follow");
    followName = follow.empty() ? enName() : enName(follow.c_str());
    p.readVec3("Follow Offset", followOffset);
    p.readBool("Use Follow Alpha", useFollowAlpha);
    following = followName.id != 0;
}

// The label source is chosen in the order broker key, table text, literal. Each branch leaves
// `relayout` set, so the drawing done here is repeated by an update that reaches its redraw step,
// by then with the current state.
void enUITextButtonAI::start(enEgg* egg) {
    currentFont = normalFont = enResourceRef::fromPath(gaLocal::instance().fontPath(fontId));
    if (valueKey.id) {
        const enString* s = enBroker::instance().getString(valueKey);
        setText(s ? s->c_str() : "");
    } else if (textGroup != 0) {
        label = gaLocal::instance().text(textGroup, textId);
        relayout = true;
    } else {
        setText(literal.c_str());
    }
    measure(egg);
    draw(egg, 0);
}

void enUITextButtonAI::setState(enEgg* egg, int32_t s, float scale, bool withBrackets) {
    (void)egg;
    state = s;
    labelScale = scale;
    brackets = withBrackets;
    redraw = true;
}

void enUITextButtonAI::setLabelColour(float r, float g, float b, float a) {
    labelColour[0] = r, labelColour[1] = g, labelColour[2] = b, labelColour[3] = a;
}

void enUITextButtonAI::setText(const char* text) {
    label = text ? text : "";
    relayout = true;
    redraw = true;
}

// Arms a single switch that measure carries out. A later, shorter label does not bring the normal
// font back.
void enUITextButtonAI::setFitFont(int32_t width, int32_t font) {
    fitFont = enResourceRef::fromPath(gaLocal::instance().fontPath(font));
    fitWidth = width;
    fitPending = true;
    relayout = true;
}

// Uses the part itself as the measuring tool by putting the image bank and then the font on it. It
// therefore leaves a font as the part's model, and draw has to set the image again.
void enUITextButtonAI::measure(enEgg* egg) {
    if (!enUI2dHelper::instance().has2d(egg) || fontId == 0) return;
    en2d* part = egg->part2d();
    int32_t aw = 0, ah = 0;
    if (!imageResource.isEmpty()) {
        part->setModel(imageResource);
        if (const enFont* bank = enUI2dHelper::fontOf(part)) bank->glyphSize(0, aw, ah);
    }
    part->setModel(currentFont);
    const enFont* font = enUI2dHelper::fontOf(part);
    int32_t w = 0, h = 0;
    if (font) font->measureText(label.c_str(), w, h);
    // With a fit width of 200, a label of 240 switches fonts and is measured again, while one of
    // exactly 200 does not. As long as the label fits, the switch stays armed for a longer text.
    if (fitPending && fitWidth < w) {
        currentFont = fitFont;
        part->setModel(currentFont);
        font = enUI2dHelper::fontOf(part);
        w = 0;
        if (font) font->measureText(label.c_str(), w, h);
        fitPending = false;
    }
    h = 0;
    int32_t ignored;
    // The height is taken from the capital alphabet instead of the label, so the vertical position
    // does not shift with the letters a label happens to contain. The width goes to `ignored` to
    // keep the label's own in `w`.
    if (font) font->measureText("ABCDEFGHIJKLMNOPQRSTUVWXYZ", ignored, h);
    // The width is that of the bare label; brackets and scale are added in draw and do not enter
    // the justification.
    enUIJustify::instance().justify(labelPosition[0], labelPosition[1], w, h, hJustify, vJustify, aw, ah);
}

void enUITextButtonAI::draw(enEgg* egg, int32_t s) {
    if (!enUI2dHelper::instance().has2d(egg)) return;
    en2d* part = egg->part2d();
    part->clearIndices();
    // measuring set fonts on the first record; the state image belongs to it
    if (!imageResource.isEmpty()) part->setModel(imageResource);
    part->setFrame(0);
    part->appendIndex(uint16_t(s));
    part->setFrame(1);
    if (fontId != 0 && !label.empty()) {
        const std::string t = brackets ? "(" + label + ")" : label;
        part->setModel(currentFont);
        const float x = float(labelPosition[0] + labelOffset[0]);
        const float y = float(labelPosition[1] + labelOffset[1]);
        // The shadow is the same text in opaque black, 2 units right and 2 down. It is appended
        // before the label, which then moves on to frame 2.
        if (dropShadow) {
            if (labelScale != 1.0f) part->setScale(labelScale, labelScale, 1);
            part->setPosition(x + 2, y - 2, 0);
            part->setRecordColour(0, 0, 0, 1);
            appendGlyphs(part, t);
            part->setFrame(2);
        }
        if (labelScale != 1.0f) part->setScale(labelScale, labelScale, 1);
        part->setPosition(x, y, 0);
        part->setRecordColour(labelColour[0], labelColour[1], labelColour[2], labelColour[3]);
        appendGlyphs(part, t);
        part->setScale(1, 1, 1);
    }
    part->setFrame(3);
    if (icon != 0) {
        part->setModel(enResourceRef::fromPath(kIcons));
        part->setPosition(4, 5, 0);
        // Icon numbers start at 1 because 0 means none: icon 3 draws image 2.
        part->appendIndex(uint16_t(icon - 1));
    }
}

void enUITextButtonAI::update(enEgg* egg) {
    en2d* part = egg ? egg->part2d() : nullptr;
    if (part && (part->flags2d & EN2D_VISIBLE)) {
        if (valueKey.id) {
            const enString* s = enBroker::instance().getString(valueKey);
            const char* now = s ? s->c_str() : "";
            // Compares the text itself, so a key rewritten with the same string causes no new
            // layout. This comes before the relayout test, so a changed label is measured in the
            // same update.
            if (label != now) setText(now);
        }
        // Leaves the flags raised, so a pending change is drawn once the editors are closed.
        if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
        if (relayout) measure(egg);
    }
    if (redraw || relayout) {
        // A redraw request for the state already on screen is dropped unless a layout is pending,
        // so setState can be called every frame without rebuilding the records.
        if (state != drawnState || relayout) {
            drawnState = state;
            draw(egg, state);
        }
        redraw = false;
        relayout = false;  // drawn: the next draw waits for the next change
    }
    if (following) {
        // The name search runs only while the handle yields no entity. If the name is not found,
        // the button stays where it is and the search is repeated at the next update.
        enEgg* other = followed.get();
        if (!other) {
            other = enEggManager::instance().findByName(followName);
            if (other) followed = enEggHandle(other);
        }
        if (other && other->part2d() && part) {
            const en2d* p = other->part2d();
            // Uses x and y of the offset, not its third component: a target at (100, 50) with
            // offset (10, -5) puts the button at (110, 45).
            enUI2dHelper::instance().setPosition(egg, p->transform.m[3][0] + followOffset[0], p->transform.m[3][1] + followOffset[1]);
            if (useFollowAlpha) part->setColour(part->colour[0], part->colour[1], part->colour[2], p->colour[3]);
        }
    }
}
