// enUIText: properties, setters with their thresholds, value formatting and the redraw.
#include "engine/ui/enUIText.h"

#include <cmath>
#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/gaLocal.h"

namespace {
// Turns a literal, a table text or a broker value into glyph indices on the entity's 2D part. The
// setters change fields and raise `redraw`; update also raises it when the watched broker slot
// changes, then rebuilds the glyphs and puts the part back at its start position. start must run
// before the first update, because it records the position that update restores. Of the three
// sources the broker key wins, then the table text, then `display`.
std::string printf1(const char* format, const float* v, int n) {
    char buf[256];
    // The count decides how many elements of `v` are read, so it must match the conversions in
    // `format`; a count outside 1 to 3 reads four. Results longer than 255 characters are cut.
    switch (n) {
    case 1: std::snprintf(buf, sizeof buf, format, double(v[0])); break;
    case 2: std::snprintf(buf, sizeof buf, format, double(v[0]), double(v[1])); break;
    case 3: std::snprintf(buf, sizeof buf, format, double(v[0]), double(v[1]), double(v[2])); break;
    default: std::snprintf(buf, sizeof buf, format, double(v[0]), double(v[1]), double(v[2]), double(v[3])); break;
    }
    return buf;
}

void appendGlyphs(en2d* part, const std::string& text) {
    // The unsigned type matters: byte 0xE9 becomes index 233, where a signed char would give a
    // negative number. One byte is one glyph.
    for (unsigned char c : text) part->appendIndex(c);
}
}  // namespace

// Saves `literal`, not `display`, so text set at run time is not stored. The colour goes out as
// three components, without alpha, and `textId` is not written. The node is newly allocated and no
// pointer to it is kept here.
enXmlNode* enUIText::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("FontNo", fontId);
    p.writeText("Text", literal.c_str());
    p.writeInt("TextNo", textGroup);
    p.writeText("Text*", valueKey.id ? valueKey.text() : "");
    p.writeVec3("Colour", colour);
    p.writeFloat("JustifyX", justifyX);
    p.writeFloat("JustifyY", justifyY);
    p.writeFloat("Scale", scale);
    p.writeBool("Eol at space?", breakAtSpace);
    p.writeInt("Eol Space No", breakSpaceNumber);
    p.writeText("Display Hotkey", hotkey.c_str());
    return e;
}

void enUIText::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    enString s;
    p.readInt("FontNo", fontId);
    literal = p.readString("Text", s) ? s.c_str() : "";
    p.readInt("TextNo", textGroup);
    enString key;
    // A default name has id 0, which the rest of the class takes as "no broker value".
    valueKey = p.readString("Text*", key) && key.length() > 0 ? enName::fromString(key) : enName();
    float rgb[3] = {colour[0], colour[1], colour[2]};
    if (!p.readVec3("Colour", rgb)) rgb[0] = rgb[1] = rgb[2] = 0;  // a missing property reads as zero
    colour[0] = rgb[0], colour[1] = rgb[1], colour[2] = rgb[2];
    if (!p.readFloat("JustifyX", justifyX)) justifyX = 0;
    if (!p.readFloat("JustifyY", justifyY)) justifyY = 0;
    // A missing scale gives 0 rather than the member's default of 1, and update would then build a
    // transform with zero axes, so the data has to state it.
    if (!p.readFloat("Scale", scale)) scale = 0;
    if (!p.readBool("Eol at space?", breakAtSpace)) breakAtSpace = false;
    if (!p.readInt("Eol Space No", breakSpaceNumber)) breakSpaceNumber = 0;
    enString hk;
    hotkey = p.readString("Display Hotkey", hk) ? hk.c_str() : "";
    display = literal;
    // The path is resolved here as well as in setFont, since setFont returns early for an
    // unchanged id and update uses the stored resource.
    fontResource = enResourceRef::fromPath(gaLocal::instance().fontPath(fontId));
}

// Remembers the translation row because pinToStart writes it back after drawing. Without a 2D part
// the start position keeps its old value.
void enUIText::start(enEgg* egg) {
    if (!egg || !egg->part2d()) return;
    const float* row = egg->part2d()->transform.m[3];
    startPosition[0] = row[0], startPosition[1] = row[1], startPosition[2] = row[2];
}

// Drops all three text sources, so the next update finds nothing to draw and leaves the part
// without glyphs. `literal` is kept and is still saved.
void enUIText::clearText() {
    textGroup = textId = 0;
    display.clear();
    valueKey = enName();
    redraw = true;
}

// With a broker key set, this text becomes the prefix of the value; with a table group set and no
// key, it is not drawn.
void enUIText::setText(const char* text) {
    display = text ? text : "";
    redraw = true;
}

// Raises `redraw` only for a real change, so calling it every frame with the same ids causes no
// rebuild.
void enUIText::setTextId(int32_t group, int32_t id) {
    if (group != textGroup) textGroup = group, redraw = true;
    if (id != textId) textId = id, redraw = true;
}

void enUIText::setTextGroup(int32_t group) {
    if (group != textGroup) textGroup = group, redraw = true;
    if (textId != 0) textId = 0, redraw = true;
}

void enUIText::setFont(int32_t font) {
    if (font == fontId) return;
    fontId = font;
    redraw = true;
    fontResource = enResourceRef::fromPath(gaLocal::instance().fontPath(fontId));
}

// The comparison is with the last accepted value, so small steps add up: from 1.0, a call with
// 1.00006 is ignored and a following 1.00012 is taken.
void enUIText::setScale(float s) {
    if (std::fabs(s - scale) > 0.0001f) scale = s, redraw = true;
}

void enUIText::setAlpha(float a) {
    if (std::fabs(a - colour[3]) > 0.001f) colour[3] = a, redraw = true;
}

void enUIText::setColourRGB(float r, float g, float b) {
    if (r == colour[0] && g == colour[1] && b == colour[2]) return;
    colour[0] = r, colour[1] = g, colour[2] = b;
    redraw = true;
}

// The two parts are judged separately: a new colour can be accepted while a tiny alpha change in
// the same call is dropped.
void enUIText::setColour(float r, float g, float b, float a) {
    setColourRGB(r, g, b);
    setAlpha(a);
}

// Returns true with an empty `out` when the slot exists but has nothing to show as one line; false
// makes update print "NoSuchValue".
bool enUIText::formatValue(enName key, std::string& out) {
    out.clear();
    const enBrokerValue* v = key.id >= 0 ? enBroker::instance().slot(size_t(key.id)) : nullptr;
    if (!v) return false;
    char buf[128];
    switch (v->type()) {
    case EN_BT_BOOL: out = v->getBool() ? "True" : "False"; break;
    case EN_BT_FLOAT: {
        const float f = v->getFloat();
        out = printf1("%f", &f, 1);
        break;
    }
    case EN_BT_INT: std::snprintf(buf, sizeof buf, "%d", v->getInt()), out = buf; break;
    case EN_BT_MATRIX: {
        const float* m = v->getMatrix();
        if (!m) break;
        // acos covers just 0 to 180 degrees, so the sign of m[8] picks the half circle. With m[10]
        // = 0 the angle is 90; m[8] = 1 keeps 90, and m[8] = -1 turns it into 270. The rows must
        // be of unit length, or acos can leave its domain.
        float heading = std::acos(-m[10]) * 57.29578f;
        if (m[8] < 0) heading = 360.0f - heading;
        const float shown[4] = {m[12], m[13], m[14], heading};
        out = printf1("%.0f %.0f %.0f (%.0f')", shown, 4);
        break;
    }
    case EN_BT_STRING: {
        const enString* s = v->getString();
        out = s ? s->c_str() : "";
        break;
    }
    case EN_BT_VEC4: if (const float* f = v->getVec4()) out = printf1("%f %f %f %f", f, 4); break;
    case EN_BT_VEC3: if (const float* f = v->getVec3()) out = printf1("%f %f %f", f, 3); break;
    case EN_BT_VEC2: if (const float* f = v->getVec2()) out = printf1("%f %f", f, 2); break;
    case EN_BT_NAME: {
        const enName* n = v->getName();
        out = n && n->text() ? n->text() : "";
        break;
    }
    default: break;  // string lists are drawn line by line; objects, file names and empty slots show nothing
    }
    return true;
}

// Overrides a move of the part made elsewhere since the last update; to move the text for good,
// change `startPosition`.
void enUIText::pinToStart(en2d* part) const {
    float* row = part->transform.m[3];
    row[0] = startPosition[0], row[1] = startPosition[1], row[2] = startPosition[2], row[3] = 1.0f;
}

// `which` is 0 for a single line, 1 for the upper and 2 for the lower of two. With height 20 and
// justifyY 0.5, y is -10, 0 and -20 in that order, so the pair sits one line height apart.
// justifyX 0 starts the line at x 0, 0.5 centres it and 1 ends it there.
void enUIText::drawLine(en2d* part, const std::string& line, int which) const {
    const enFont* font = enUI2dHelper::fontOf(part);
    if (!font) return;
    int32_t w, h;
    font->measureText(line.c_str(), w, h);
    const float x = -float(w) * justifyX;
    float y;
    if (which == 1) y = float(h / 2) - float(h) * justifyY;
    else if (which == 2) y = -float(h) * justifyY - float(h / 2);
    else y = -float(h) * justifyY;
    part->setPosition(x, y, 0);
    appendGlyphs(part, line);
}

void enUIText::update(enEgg* egg) {
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    enBroker& broker = enBroker::instance();

    if (valueKey.id) {
        const enBrokerValue* v = valueKey.id > 0 ? broker.slot(size_t(valueKey.id)) : nullptr;
        // A key's first value (made, or typed by its first write) does not count as a change: its arrival
        // and its type are looked at too.
        if (v && (!seenSlot || v->counter() > seenCount || int32_t(v->type()) != seenType)) {
            seenSlot = true;
            seenType = int32_t(v->type());
            seenCount = v->counter();
            redraw = true;
        }
    }
    if (redraw) {
        // Lowered before the early returns below, so a request that ends in one of them is spent
        // and drawing waits for the next change.
        redraw = false;
        part->clearIndices();
        if (fontId == 0) return;
        part->setModel(fontResource);
        part->setColour(colour[0], colour[1], colour[2], colour[3]);
        // The position is copied out first because the whole matrix is replaced. Scale and
        // translation survive; a rotation on the part does not.
        const float pos[3] = {part->transform.m[3][0], part->transform.m[3][1], part->transform.m[3][2]};
        const float r0[4] = {scale, 0, 0, 0}, r1[4] = {0, scale, 0, 0}, r2[4] = {0, 0, scale, 0};
        const float r3[4] = {pos[0], pos[1], pos[2], part->transform.m[3][3]};
        part->transform = enMatrix44::fromRows(r0, r1, r2, r3);

        std::string s;
        if (valueKey.id) {
            if (!formatValue(valueKey, s)) s = "NoSuchValue";
            const enBrokerValue* v = broker.slot(size_t(valueKey.id));
            if (v && v->type() == EN_BT_STRINGLIST) {
                const enFont* font = enUI2dHelper::fontOf(part);
                if (!font) return;
                // formatValue leaves a list empty, so its lines are drawn here, each lowered by
                // the heights before it. Three lines of height 20 with justifyY 0 land at y 10,
                // -10 and -30.
                int32_t above = 0;
                if (const enStringList* list = v->getStringList())
                    for (const enString& line : *list) {
                        int32_t w, h;
                        font->measureText(line.c_str(), w, h);
                        part->setPosition(-float(w) * justifyX, float(h / 2) - float(h) * justifyY - float(above), 0);
                        appendGlyphs(part, line.c_str());
                        above += h;
                    }
            }
            // `display` acts as a label: "Score " and the value 12 give "Score 12". For a list,
            // this prefix is all that is left to draw below.
            s.insert(0, display);
        } else if (textGroup != 0) {
            s = gaLocal::instance().text(textGroup, textId);
        } else if (display.empty()) {
            part->clearIndices();
            return;
        } else {
            s = display;
        }

        if (!s.empty()) {
            // Walks to the space numbered `breakSpaceNumber`. In "one two three" with 2, `at` goes
            // to 3 and then 7, giving "one two" and "three"; the space itself is dropped. With 0
            // the loop does not run and the text stays on one line.
            long at = -1;
            for (int32_t i = 0; i < breakSpaceNumber; ++i) {
                const size_t found = s.find(' ', size_t(at + 1));
                at = found == std::string::npos ? -1 : long(found);
            }
            if (breakAtSpace && at != -1) {
                drawLine(part, s.substr(0, size_t(at)), 1);
                drawLine(part, s.substr(size_t(at) + 1), 2);
            } else {
                drawLine(part, s, 0);
            }
        }
    }
    pinToStart(part);
}
