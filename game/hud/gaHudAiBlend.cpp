// gaHudAiBlend: the flag, then the slot it sits in emptied.
#include "game/hud/gaHudAiBlend.h"

#include "engine/core/enEgg.h"
#include "game/hud/gaHudFrame.h"

void gaHudAiBlend::start(enEgg* egg) {
    if (!egg) return;
    gaHudFrame::setBlend(egg);
    // Its own slot, wherever it was put: emptying another would destroy a behaviour that is not done.
    for (int32_t slot = 0; slot < 4; ++slot)
        if (egg->behaviour(slot) == this) {
            egg->setBehaviour(slot, nullptr);  // deletes this
            return;
        }
}
