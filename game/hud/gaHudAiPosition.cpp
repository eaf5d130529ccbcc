// gaHudAiPosition: the position digit of HUD 0's car, redrawn when the position changes.
#include "game/hud/gaHudAiPosition.h"

#include <cstdio>

#include "engine/core/enEgg.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/hud/gaHudFrame.h"
#include "game/race/gaRaceData.h"

// Shows the last digit of the race position while the layout's common layer is visible. Without a
// layout the entity is removed and update does nothing; the reset to -1 makes the first update
// draw.
void gaHudAiPosition::start(enEgg* egg) {
    layout = gaHudFrame::findLayout();
    lastPosition = -1;
    if (!layout && egg) egg->kill();
}

void gaHudAiPosition::update(enEgg* egg) {
    if (!layout) return;
    gaHudFrame::setVisible2d(egg, layout->isCommonLayerVisible());
    const int32_t position = gaRaceData::instance().getCarPosition(gaHudFrame::shownCar(0));
    if (position == lastPosition) return;
    lastPosition = position;
    char text[16];
    // Tenth place shows as 0 and twelfth as 2.
    std::snprintf(text, sizeof text, "%d", int(position % 10));  // one digit
    gaHudText(egg).setText(text);
}
