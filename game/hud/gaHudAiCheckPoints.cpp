// gaHudAiCheckPoints: the notice's counter, its placing and its one sound.
#include "game/hud/gaHudAiCheckPoints.h"

#include "engine/core/enBroker.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/sound/enSoundManager.h"
#include "game/hud/gaHudFrame.h"

// Shows a notice while a shared broker integer is non-zero. update polls that integer, counts its
// own updates, sets the text again on each one, and at the end clears both integer and text, so
// raising the integer again starts a new run.
enXmlNode* gaHudAiCheckPoints::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList(e).writeNameText("Audio Sound", sound);
    return e;
}

void gaHudAiCheckPoints::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList(element).readStringAsName("Audio Sound", sound);
}

void gaHudAiCheckPoints::update(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    const enName key("CheckPoints");
    if (broker.getInt(key) == 0) return;
    // The count is 1 on the first shown update and 61 on the one that removes the text.
    ++counter;
    gaHudText text(egg);
    if (counter > kShowUpdates) {
        broker.setInt(key, 0);
        // Back to 0 so that the next notice passes through 1 again, the one count that plays the
        // sound.
        counter = 0;
        text.clear();
        return;
    }
    text.setText("Checkpoint!!!");
    text.setPosition(230, 290);
    text.setFont(120);
    text.setColour(1, 1, 1, 0.85f);
    text.setScale(1.2f);
    if (counter == 1 && !sound.isNull())
        enSoundManager::instance().play2d(sound, 0.9f * broker.getFloat(enName("Sound/SFX/Volume")), 1.0f);
}
