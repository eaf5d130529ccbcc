// The sample race with road traffic launched as the front end launches a race, for the end-to-end tests and
// the headless benchmark: one player, three computer cars and eight traffic cars ("Car4".."Car11"), two laps.
#pragma once
#include "engine/core/enBroker.h"
#include "engine/core/enRandom.h"
#include "game/frontend/gaRaceLaunch.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"

namespace sfTest {

constexpr int kSampleTrafficRacers = 4, kSampleTrafficCars = 8;

/// Run from a scene rig's `beforeStart`: the front end's launch of an arcade race on "sampletraffic", then
/// cars 4 to 11 made traffic. The generator is seeded first, so every launch draws the same opponents.
inline void launchSampleTraffic() {
    enRandom::instance().seed();
    enBroker& b = enBroker::instance();
    b.setBool(enName("Frontend/Active"), true);
    b.setScope(enName("Frontend/Active"), 0);
    gaFrontendData::instance().setMode(1);
    gaRaceData& race = gaRaceData::instance();
    race.setCarName(0, enString("Samplecar"));
    race.setRaceName(enString("sampletraffic"));
    setupRaceFromFrontend();
    race.setNumLaps(2);
    race.setNumTrafficCars(kSampleTrafficCars);
    race.setTotalNumCars(kSampleTrafficRacers + kSampleTrafficCars);
    race.setUsingTraffic(true);
    for (int32_t i = kSampleTrafficRacers; i < kSampleTrafficRacers + kSampleTrafficCars; ++i) {
        race.setCarPlayerType(i, 5);
        race.setCarName(i, enString("Samplecar"));
    }
}

}  // namespace sfTest
