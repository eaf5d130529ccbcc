// gaFrontendMenuButtonAI: layout, the four drawn forms, navigation with its sounds, and the animation.
#include "game/ui/gaFrontendMenuButtonAI.h"

#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enFont.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"

namespace {
// Draws one row of a menu and, while that row is the active one, moves the highlight.
// readProperties() and configure() both end in configureText(), which chooses the text and has
// layout() measure it. update() follows a text bound to a broker key, advances the pulse,
// navigates, and calls draw() only when changeCount differs from drawnCount, so code that alters
// the drawn look must raise changeCount. animate() works apart from that count and eases alpha and
// position towards what setRowTarget() or placeRow() last stored.
const enName kScrollingDisabled("Frontend/MenuButtonScrollingDisabled");
const enName kSfxVolume("Sound/SFX/Volume");
const enName kClick("Frontend/ButtonClick");
const enName kNegative("Frontend/ButtonNegative");
constexpr float kTwoPi = 6.2831855f;

void play(enName sound) { enSoundManager::instance().play2d(sound, enBroker::instance().getFloat(kSfxVolume), 1.0f); }

// Returns a copy, because the text belongs to a local string that ends with the function.
std::string readText(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) ? s.c_str() : "";
}

void appendGlyphs(en2d* part, const std::string& text) {
    // Read as unsigned so that characters above 127 stay positive indices; as a signed char, 0xE9
    // would become -23 instead of 233.
    for (unsigned char c : text) part->appendIndex(c);
}

void setAlphaKeepingColour(en2d* part, float a) { part->setColour(part->colour[0], part->colour[1], part->colour[2], a); }
}  // namespace

enXmlNode* gaFrontendMenuButtonAI::writeProperties() const {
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
    p.writeBool("Drop Shadow", dropShadow);
    p.writeBool("Enabled", enabled);
    return e;
}

void gaFrontendMenuButtonAI::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    int32_t group = 0, id = 0, hj = 1, vj = 1;
    p.readInt("Font ID#", fontId);
    const std::string key = readText(p, "Text*");
    textKey = key.empty() ? enName() : enName(key.c_str());
    p.readInt("Text ID#", group);
    p.readInt("Text ID Index#", id);
    const std::string literal = readText(p, "Text String");
    p.readInt("Text OffsetX", textOffset[0]);
    p.readInt("Text OffsetY", textOffset[1]);
    p.readInt("HJustification", hj);
    p.readInt("VJustification", vj);
    p.readBool("Drop Shadow", dropShadow);
    p.readBool("Enabled", enabled);
    hJustify = hj, vJustify = vj;
    configureText(egg, group, id, literal.c_str());
}

// The counterpart of readProperties() for buttons built in code. The fields are set before
// configureText(), because the layout it starts reads the font and the justification.
void gaFrontendMenuButtonAI::configure(enEgg* egg, enName key, const char* literal, int32_t font, int32_t group, int32_t id,
                                       int32_t offsetX, int32_t offsetY, int32_t hJust, int32_t vJust, bool shadow, bool isEnabled) {
    textKey = key;
    fontId = font;
    textOffset[0] = offsetX, textOffset[1] = offsetY;
    dropShadow = shadow;
    enabled = isEnabled;
    hJustify = hJust, vJustify = vJust;
    configureText(egg, group, id, literal);
}

void gaFrontendMenuButtonAI::configureText(enEgg* egg, int32_t group, int32_t id, const char* literal) {
    // The background is taken from the last record, and this must come before layout(), which sets
    // other models on the part. A part without records leaves the background as it was.
    if (egg && egg->part2d() && !egg->part2d()->records().empty()) background = egg->part2d()->records().back().resource;
    // A broker key wins over a text group, and the literal is used only when the group is 0. The
    // group and id are not stored, just the text they gave.
    if (textKey.id) {
        const enString* s = enBroker::instance().getString(textKey);
        setText(s ? s->c_str() : "");
    } else if (group == 0) {
        setText(literal);
    } else {
        setText(gaLocal::instance().text(group, id));
    }
    layout(egg);
}

void gaFrontendMenuButtonAI::start(enEgg* egg) {
    entity = enEggHandle(egg);
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    // Visibility is switched off here; the fading further down changes alpha alone and does not
    // set this flag again.
    part->flags2d = uint8_t((part->flags2d & ~EN2D_VISIBLE) | EN2D_INTERPOLATED);
}

void gaFrontendMenuButtonAI::setText(const char* t) {
    const char* now = t ? t : "";
    // An unchanged text stops here, so update() can call this on every tick without causing a
    // redraw.
    if (text == now) return;
    text = now;
    ++changeCount;
    relayout = true;
}

// Stores the goal only; animate() then moves and fades the row towards it over the next ticks.
void gaFrontendMenuButtonAI::setRowTarget(const float position[3], bool isShown, int32_t distance) {
    target[0] = position[0], target[1] = position[1], target[2] = position[2];
    shown = isShown;
    rowDistance = distance;
}

// Jumps to the place at once. The target is set as well, or animate() would pull the row back to
// the old one.
void gaFrontendMenuButtonAI::placeRow(const float position[3], bool isShown, int32_t distance) {
    target[0] = position[0], target[1] = position[1], target[2] = position[2];
    enEgg* egg = entity.get();
    if (egg && egg->part2d()) {
        en2d* part = egg->part2d();
        ++changeCount;
        part->transform.m[3][0] = position[0];
        part->transform.m[3][1] = position[1];
        part->transform.m[3][2] = position[2];
        part->transform.m[3][3] = 1;
        shown = isShown;
        // the distance held before this call, as the row fades from where it was
        setAlphaKeepingColour(part, rowAlpha(shown, rowDistance));
    }
    // Stored last, so the alpha above still came from the old distance. A row going from distance
    // 1 to 0 starts at 0.7, and animate() raises it to 1.
    rowDistance = distance;
}

float gaFrontendMenuButtonAI::rowAlpha(bool isShown, int32_t distance) {
    if (!isShown) return 0.0f;
    if (distance == 0) return 1.0f;
    if (distance == 1 || distance == -1) return 0.7f;
    return 0.5f;
}

void gaFrontendMenuButtonAI::layout(enEgg* egg) {
    if (!egg || !egg->part2d() || fontId == 0) return;
    en2d* part = egg->part2d();
    int32_t bw = 0, bh = 0;
    // The part is pointed at the background just long enough to measure its glyph 0; the font must
    // follow before the text is measured. Without a background the box is 0 by 0.
    if (!background.isEmpty()) {
        part->setModel(background);
        if (const enFont* bank = enUI2dHelper::fontOf(part)) bank->glyphSize(0, bw, bh);
    }
    part->setModel(enResourceRef::fromPath(gaLocal::instance().fontPath(fontId)));
    int32_t w = 0, h = 0, ignored = 0;
    if (const enFont* font = enUI2dHelper::fontOf(part)) {
        // The width comes from the text itself but the height from the whole capital alphabet, so
        // rows in one font align alike whatever letters they hold.
        font->measureText(text.c_str(), w, ignored);
        font->measureText("ABCDEFGHIJKLMNOPQRSTUVWXYZ", ignored, h);
    }
    enUIJustify::instance().justify(justified[0], justified[1], w, h, hJustify, vJustify, bw, bh);
}

void gaFrontendMenuButtonAI::navigate() {
    enUIState& ui = enUIState::instance();
    int32_t h = ui.active();
    if (h == 0) return;
    // Disabled scrolling ignores the code, yet it is still cleared at the end.
    if (!enBroker::instance().getBool(kScrollingDisabled)) {
        const int32_t code = ui.control();
        if (code == EN_UI_DOWN) {
            // The ends do not wrap. With five buttons, down on the fifth stays there and plays the
            // negative sound, unless the key is being held.
            if (h < ui.numButtons()) {
                ++h;
                play(kClick);
            } else if (ui.lastControl() != EN_UI_DOWN_HELD) {
                play(kNegative);
            }
            ui.setActive(h);
        } else if (code == EN_UI_UP) {
            if (h > 1) {
                --h;
                play(kClick);
            } else if (ui.lastControl() != EN_UI_UP_HELD) {
                play(kNegative);
            }
            ui.setActive(h);
        }
    }
    // Cleared whatever the code was. Otherwise a row updated later in the same tick could find
    // itself newly active, see the same code and move the highlight on again.
    ui.setControl(0);
}

void gaFrontendMenuButtonAI::draw(enEgg* egg, bool highlighted) {
    en2d* part = egg->part2d();
    part->clearIndices();
    part->setFrame(0);
    part->setPosition(0, 0, 0);
    part->setScale(1, 1, 1);
    struct Form {
        float bg[4];
        float shadowD[2], textD[2];
        float textColour[4];
    };
    // The order is highlighted, highlighted disabled, plain, plain disabled, and the index below
    // relies on it: a disabled row without the highlight gives 2 + 1 = 3. Only the highlighted
    // forms use the pulse.
    const Form forms[4] = {
        {{1, 1, 1, pulseAlpha}, {-6, -4}, {-8, -2}, {1, 1, 1, 1}},
        {{0.7f, 0.7f, 0.7f, pulseAlpha * 0.5f}, {-6, -4}, {-8, -2}, {0.6f, 0.2f, 0.2f, 0.8f}},
        {{1, 1, 1, 1}, {2, -2}, {0, 0}, {1, 1, 1, 0.5f}},
        {{0.7f, 0.7f, 0.7f, 1}, {2, -2}, {0, 0}, {0.6f, 0.2f, 0.2f, 0.5f}},
    };
    const Form& f = forms[(highlighted ? 0 : 2) + (enabled ? 0 : 1)];
    part->setRecordColour(f.bg[0], f.bg[1], f.bg[2], f.bg[3]);
    if (highlighted) {
        part->setModel(background);
        part->appendIndex(0);
        // The frame number goes up after each finished layer. With a shadow, a highlighted row has
        // background 0, shadow 1 and text 2; a plain row has shadow 0 and text 1.
        part->setFrame(1);
    }
    // Checked only now, so that a highlighted button without text still shows its background.
    if (fontId == 0 || text.empty()) return;
    part->setModel(enResourceRef::fromPath(gaLocal::instance().fontPath(fontId)));
    if (highlighted) part->setScale(1.14f, 1.14f, 1);
    const float bx = float(justified[0] + textOffset[0]), by = float(justified[1] + textOffset[1]);
    // The shadow is added before the text so that the text follows it. It lies +2, -2 from the
    // text in every form: when highlighted, -6 against -8 and -4 against -2.
    if (dropShadow) {
        part->setPosition(bx + f.shadowD[0], by + f.shadowD[1], 0);
        part->setRecordColour(0.2f, 0.2f, 0.2f, 0.5f);
        appendGlyphs(part, text);
        part->setFrame(highlighted ? 2 : 1);
    }
    part->setPosition(bx + f.textD[0], by + f.textD[1], 0);
    part->setRecordColour(f.textColour[0], f.textColour[1], f.textColour[2], f.textColour[3]);
    appendGlyphs(part, text);
    // The enlargement is taken back so that it does not remain on the part after drawing.
    if (highlighted) part->setScale(1, 1, 1);
}

void gaFrontendMenuButtonAI::animate(enEgg* egg) {
    en2d* part = egg->part2d();
    const float want = rowAlpha(shown, rowDistance);
    const float a = part->colour[3];
    float next = want;
    // Covers a sixth of the gap per tick, so going from 0.4 to 1 the next value is 0.5; within
    // 0.01 it takes the goal itself.
    if (std::fabs(want - a) > 0.01f) {
        next = a + (want - a) / 6.0f;
        next = next < 0 ? 0 : next > 1 ? 1 : next;
    }
    if (std::fabs(next - a) > 0.001f) setAlphaKeepingColour(part, next);

    float* p = part->transform.m[3];
    const float d[3] = {target[0] - p[0], target[1] - p[1], target[2] - p[2]};
    // Moves a fifth of the way per tick: 10 units away becomes 8, then 6.4. Under one unit it
    // falls through to the exact target below.
    if (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) >= 1.0f) {
        const float step[3] = {d[0] * 0.2f, d[1] * 0.2f, d[2] * 0.2f};
        if (std::sqrt(step[0] * step[0] + step[1] * step[1] + step[2] * step[2]) >= 0.1f) {
            p[0] += step[0], p[1] += step[1], p[2] += step[2];
            return;
        }
    }
    p[0] = target[0], p[1] = target[1], p[2] = target[2];
}

void gaFrontendMenuButtonAI::update(enEgg* egg) {
    if (!egg || !egg->part2d()) return;
    // Done before the editor check, so a bound text is followed even while an editor is open.
    if (textKey.id) {
        const enString* s = enBroker::instance().getString(textKey);
        setText(s ? s->c_str() : "");
    }
    enBroker& b = enBroker::instance();
    if (b.getInt(enUIState::keyEditorsOpen()) > 0) return;

    // The sine swings this between 0.55 and 1.05, and the cap holds it at 1 around the peak.
    float alpha = std::sin(pulsePhase) * 0.25f + 0.8f;
    if (alpha > 1) alpha = 1;
    // The phase advances only while the row is active, so an inactive row soon stops counting
    // changes here and is not redrawn for the pulse.
    if (std::fabs(alpha - pulseAlpha) > 0.001f) ++changeCount;
    pulseAlpha = alpha;
    // Must run before draw(), which places the text by the justified offsets computed there.
    if (relayout) layout(egg);

    enUIState& ui = enUIState::instance();
    // Each row watches the highlight for itself, so the row that loses it also redraws, in its
    // plain form.
    if (ui.active() != lastHighlighted) {
        lastHighlighted = ui.active();
        ++changeCount;
    }
    if (ui.active() == buttonNumber) {
        pulsePhase += 0.19f;
        // Kept within one turn so that the phase does not grow without bound; at 0.19 per tick a
        // pulse takes about 33 ticks.
        if (pulsePhase > kTwoPi) pulsePhase -= kTwoPi;
        // This may make another row active. The present row is still treated as highlighted for
        // the rest of this tick and turns plain on its next update.
        navigate();
        if (changeCount != drawnCount) {
            drawnCount = changeCount;
            // Published together with a highlighted redraw, so a change to enabled reaches the
            // broker only once something raises changeCount.
            b.setBool(enUIState::keyEnabled(), enabled);
            draw(egg, true);
        }
    } else if (changeCount != drawnCount) {
        drawnCount = changeCount;
        draw(egg, false);
    }
    animate(egg);
    relayout = false;
}
