// enUIScrollerAI: the five-tick restart with its jump home, the measured width and the scroll.
#include "engine/ui/enUIScrollerAI.h"

#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"

namespace {
// Moves a text sideways and restarts it through a short countdown. A start, a changed text or a
// finished run sets restarting; update then spends five ticks on the restart, with reset putting
// the part home and measuring the text on the second. Scrolling begins on the tick after the
// fifth. The text itself is only measured here, not drawn.
enName readKey(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) && s.length() > 0 ? enName::fromString(s) : enName();
}
const char* keyText(enName k) { return k.id && k.text() ? k.text() : ""; }
bool getBool(enName k) { return k.id && enBroker::instance().getBool(k); }
constexpr float kScreenWidth = 640;
}  // namespace

enXmlNode* enUIScrollerAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeFloat("Scroll Speed", scrollSpeed);
    p.writeText("Text*", keyText(textKey));
    p.writeInt("Font ID#", fontId);
    p.writeText("Text Changed*", keyText(textChangedKey));
    p.writeInt("Extra Spacing", extraSpacing);
    p.writeText("Disabled*", keyText(disabledKey));
    return e;
}

void enUIScrollerAI::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readFloat("Scroll Speed", scrollSpeed);
    textKey = readKey(p, "Text*");
    p.readInt("Font ID#", fontId);
    textChangedKey = readKey(p, "Text Changed*");
    p.readInt("Extra Spacing", extraSpacing);
    disabledKey = readKey(p, "Disabled*");
}

void enUIScrollerAI::start(enEgg* egg) {
    if (!egg || !egg->part2d()) return;
    const float* row = egg->part2d()->transform.m[3];
    // Taken once, as reset returns to it after every run.
    home[0] = row[0], home[1] = row[1], home[2] = row[2];
    restarting = true;
    countdown = 5;
}

void enUIScrollerAI::reset(enEgg* egg) {
    en2d* part = egg->part2d();
    scrolled = 0;
    part->setModel(enResourceRef::fromPath(gaLocal::instance().fontPath(fontId)));
    const enString* s = textKey.id ? enBroker::instance().getString(textKey) : nullptr;
    int32_t w = 0, h = 0;
    // Without a font the width stays 0, and a run then covers only the spacing and the screen
    // width.
    if (const enFont* f = enUI2dHelper::fontOf(part)) f->measureText(s ? s->c_str() : "", w, h);
    textWidth = w;
    float* row = part->transform.m[3];
    row[0] = home[0], row[1] = home[1], row[2] = home[2], row[3] = 1;
    // The only place where a pause begins, so a text disabled in mid-run scrolls on until its next
    // restart.
    paused = getBool(disabledKey);
}

void enUIScrollerAI::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    if (!getBool(disabledKey)) paused = false;  // a pause begins only at a reset but ends at once
    if (restarting) {
        // the jump home is not interpolated; the part shows again once it is home
        if (countdown == 5) part->flags2d = uint8_t(part->flags2d & ~EN2D_INTERPOLATED);
        // From 5, the second tick reaches 3 and resets, and the fifth reaches 0 and ends the
        // restart.
        --countdown;
        if (countdown == 3) reset(egg);
        if (countdown <= 0) {
            countdown = 5;
            restarting = false;
            part->flags2d = uint8_t(part->flags2d | EN2D_VISIBLE | EN2D_INTERPOLATED);
        }
        return;
    }
    if (getBool(textChangedKey)) {
        // Cleared so that one change causes one restart. A change flagged during a restart is seen
        // after it and causes another. This check precedes the pause, so a paused text restarts
        // too.
        enBroker::instance().setBool(textChangedKey, false);
        restarting = true;
        return;
    }
    if (paused) return;
    scrolled += scrollSpeed;
    float* row = part->transform.m[3];
    row[0] += scrollSpeed;
    row[3] = 1;
    // The absolute distance serves both directions. Example: width 200 and spacing 40 make the
    // limit 880, so speed -2 restarts on the 441st step, at 882.
    if (std::fabs(scrolled) > float(extraSpacing) + float(textWidth) + kScreenWidth) restarting = true;
}
