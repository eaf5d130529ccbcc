// gaTestSwitchesAi: each key steps one named switch node through its states, wrapping to the first.
#include "game/world/gaTestSwitchesAi.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enInputManager.h"

void gaTestSwitchesAi::start(enEgg* egg) {
    if (egg && egg->part3d()) model = egg->part3d()->model();
}

void gaTestSwitchesAi::update(enEgg* egg) {
    en3d* part = egg ? egg->part3d() : nullptr;
    enKeyboard* keys = enInputManager::instance().keyboard;
    if (!part || !keys) return;
    for (int i = 0; i < 6; ++i) {
        if (!keys->charPressed(kKeys[i])) continue;
        en3dSwitch* node = part->findSwitch(enName(kNodes[i]));
        if (!node || !node->entry) continue;
        if (++node->state > node->entry->choiceCount) node->state = 1;
    }
}
