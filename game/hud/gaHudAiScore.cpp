// gaHudAiScore: "%06d" of "Race/Car%d/Score", redrawn when it changes.
#include "game/hud/gaHudAiScore.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "game/hud/gaHudFrame.h"

// Polls the shown car's score from the broker and rewrites the slot-0 text only when the value
// differs from lastScore. Start must run first, since it builds the key and makes the text and
// lastScore agree on zero.
enXmlNode* gaHudAiScore::writeProperties() const { return gaHudFrame::writeHudNoRecord("gaHudAiGameTimer", hudNo); }

void gaHudAiScore::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    gaHudFrame::readHudNoProperty(element, hudNo);
}

void gaHudAiScore::start(enEgg* egg) {
    scoreKey = gaHudFrame::raceCarKey(gaHudFrame::shownCar(hudNo), "Score");
    lastScore = 0;
    gaHudText(egg).setText("000000");
}

void gaHudAiScore::update(enEgg* egg) {
    const int32_t score = scoreKey.isNull() ? 0 : enBroker::instance().getInt(scoreKey);
    if (score == lastScore) return;
    lastScore = score;
    char text[16];
    // Six is a minimum width: 42 gives "000042", while 1234567 keeps its seven digits.
    std::snprintf(text, sizeof text, "%06d", int(score));
    gaHudText(egg).setText(text);
}
