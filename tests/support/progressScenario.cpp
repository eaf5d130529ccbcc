// progressScenario: records made as the front end's profiles would leave them in the broker.
#include "tests/support/progressScenario.h"

#include "engine/core/enBroker.h"
#include "game/race/gaProgress.h"
#include "game/ui/gaFrontendTrackXmlData.h"
#include "gaPhysicsManager/gaProgressRaceXmlData.h"

namespace sfTest {
// Writes progress into the broker as heap-made records and flags, with the race key deciding where
// each record goes.
void addProgressRecord(const std::string& raceKey, int32_t bestPosition) {
    auto* record = new gaProgressRaceXmlData();
    record->bestPosition = bestPosition;
    enBroker::instance().setObject(enName(("Progress/" + raceKey).c_str()), record);
}

// Stored under the bare race key, so it does not collide with the progress record, whose key has
// "Progress/" in front.
void addTrackRecord(const std::string& raceKey, int32_t requiredPosition) {
    auto* track = new gaFrontendTrackXmlData();
    track->positionToProgress = requiredPosition;
    enBroker::instance().setObject(enName(raceKey.c_str()), track);
}

void completeAllModes() {
    for (int i = 0; i < gaProgress::kModeCount; ++i)
        enBroker::instance().setBool(enName((std::string("Progress/CompletedModes/") + gaProgress::modeName(i)).c_str()), true);
}

// Both records take their key from the same raceKey(i), which keeps each pair matched. Existing
// records under those keys are set anew.
void fillAllRaces(int32_t bestPosition, int32_t requiredPosition) {
    for (int i = 0; i < gaProgress::kRaceCount; ++i) {
        addProgressRecord(gaProgress::instance().raceKey(i), bestPosition);
        addTrackRecord(gaProgress::instance().raceKey(i), requiredPosition);
    }
}
}  // namespace sfTest
