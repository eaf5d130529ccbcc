// gaHudAiRacePosition: "%d/%d" of the position and the racers, written when the position changes.
#include "game/hud/gaHudAiRacePosition.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/hud/gaHudFrame.h"
#include "game/race/gaRaceData.h"

// Publishes the shown car's place as a broker string and draws nothing on its own entity. start
// decides whether the race needs it at all and forgets the last position, so the first update
// writes.
enXmlNode* gaHudAiRacePosition::writeProperties() const { return gaHudFrame::writeHudNoRecord("gaHudAiRacePosition", hudNo); }

void gaHudAiRacePosition::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    gaHudFrame::readHudNoProperty(element, hudNo);
}

void gaHudAiRacePosition::start(enEgg* egg) {
    const gaRaceData& race = gaRaceData::instance();
    lastPosition = -1;
    if (!(race.getUsingTraffic() && race.getNumRacers() > 1) && egg) egg->kill();
}

void gaHudAiRacePosition::update(enEgg* egg) {
    (void)egg;
    const gaRaceData& race = gaRaceData::instance();
    const int32_t position = race.getCarPosition(gaHudFrame::shownCar(hudNo));
    // Only the position is compared: a change in the number of racers alone leaves the old total
    // in the string until the position next changes.
    if (position == lastPosition) return;
    lastPosition = position;
    // Room for two full-range 32-bit numbers, at most 11 characters each, with the slash and the
    // terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", int(position), int(race.getNumRacers()));
    enBroker::instance().setString(enName("HUD/Position"), text);
}
