// gaHudAiBonus: the running total from "BonusNumber" and the pop-up's frames.
#include "game/hud/gaHudAiBonus.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/hud/gaHudFrame.h"

enXmlNode* gaHudAiBonus::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeNameText("Audio Sound", sound);
    p.writeInt("BonusNumber", bonusNumber);
    return e;
}

void gaHudAiBonus::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readStringAsName("Audio Sound", sound);
    p.readInt("BonusNumber", bonusNumber);
}

void gaHudAiBonus::update(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    const enName key("BonusNumber");
    const int32_t b = broker.getInt(key);
    // A bonus that arrives while the pop-up is showing raises the total without restarting the
    // frames.
    if (b > 0) total += b;
    if (!(b > 0 || total != 0)) return;
    // Marks the bonus as taken; left in place, it would be added again on the next update.
    broker.setInt(key, -1);
    ++frame;
    gaHudText text(egg);
    char line[32];
    std::snprintf(line, sizeof line, "+ %d", int(total));
    text.setText(line);
    if (frame == 1) {
        text.setPosition(400, 250);
    } else {
        // The growth itself grows: frame 2 adds 0.02, frame 3 adds 0.03.
        scale += float(frame) * 0.01f;
        if (frame >= kFadeFrom) alpha -= 0.07f;
    }
    text.setScale(scale);
    text.setAlpha(alpha);
    // Clearing the total ends the pop-up, because the test at the top then returns until a new
    // positive bonus arrives. Scale and alpha are restored for that next run.
    if (frame >= kFrames) {
        frame = 0;
        scale = kStartScale;
        alpha = 1.0f;
        total = 0;
        text.clear();
        text.setScale(scale);
        text.setAlpha(alpha);
    }
}
