// The sample race as the in-process race tests run it: two laps, every car to the finish, four racers,
// and car 0 handed to the computer once the countdown has finished.
#pragma once
#include "engine/core/enBroker.h"
#include "game/race/gaRaceData.h"

namespace sfTest {

/// Before the scene starts: two laps, finishing rule 7 (every car finishes), four racers.
inline void twoLapFourCarRace() {
    gaRaceData& race = gaRaceData::instance();
    race.setNumLaps(2);
    race.setFinishingType(7);
    race.setNumRacers(4);
}

/// Call before each tick: from the tick the countdown has finished on, car 0 drives itself (the
/// countdown writes its auto-drive mode 0 until then).
class CarZeroAutoDrive {
public:
    void beforeTick() {
        started_ |= enBroker::instance().getBool(enName("Race/CountdownFinished"));
        if (started_) enBroker::instance().setInt(enName("Race/Car0/AutoDriveMode"), 1);
    }

private:
    bool started_ = false;
};

}  // namespace sfTest
