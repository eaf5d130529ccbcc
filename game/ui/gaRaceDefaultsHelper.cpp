// gaRaceDefaultsHelper: the attract race's keys, the return-screen presets and the opponent bags.
#include "game/ui/gaRaceDefaultsHelper.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enRandom.h"
#include "engine/core/enString.h"
#include "engine/ui/gaLocal.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaCarPaintTable.h"
#include "game/ui/gaFrontendTables.h"

namespace {
// Writes the race and front-end values for a few kinds of launch and fills race slots with
// computer opponents. setupAttractRace sets the counts and rules first and then has
// chooseOpponents fill the slots from 0 up. Cars and drivers are drawn from two shuffled bags, so
// neither repeats until its bag has run out. The helper holds no data of its own; what it decides
// goes into the shared race data, front-end data and broker.
constexpr int kDriverCount = 6;
constexpr int kDriverNameGroup = 315;
constexpr int kComputerPlayer = 2;  // "Race/Car%d/PlayerType" of a computer opponent

/// A shuffled bag of values; drawing takes from the end, an empty bag refills and shuffles again.
class Bag {
public:
    // The generator is held by reference, so it must outlive the bag; two bags may share one.
    Bag(std::vector<int> values, std::minstd_rand& random) : m_all(std::move(values)), m_random(random) {}
    int draw() {
        if (m_left.empty()) {
            m_left = m_all;
            // Swaps each place, from the last down, with a random one at or below it. With three
            // values, i is 3 and then 2, and the first place needs no swap of its own.
            for (size_t i = m_left.size(); i > 1; --i) std::swap(m_left[i - 1], m_left[size_t(m_random() % i)]);
        }
        // Still empty after a refill means the bag was made without values; 0 is then the answer.
        if (m_left.empty()) return 0;
        const int v = m_left.back();
        m_left.pop_back();
        return v;
    }

private:
    std::vector<int> m_all, m_left;
    std::minstd_rand& m_random;
};
}  // namespace

gaRaceDefaultsHelper& gaRaceDefaultsHelper::instance() {
    static gaRaceDefaultsHelper helper;
    return helper;
}

void gaRaceDefaultsHelper::setupAttractRace() {
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    int32_t n = fe.getMaxCars();
    // At most four cars take part: 8 becomes 4, while 3 stays 3.
    if (n > 3) n = kMaxAttractCars;
    if (n < 0) n = 0;
    race.setNumPlayers(0);
    race.setNumRacers(n);
    race.setNumCars(n);
    race.setTotalNumCars(n);
    race.setNumTrafficCars(0);
    race.setUsingPolice(false);
    race.setUsingTraffic(false);
    race.setStartType(0);
    race.setFinishingType(1);  // the first car to finish ends the race
    race.setNumLaps(1);
    fe.setReturnScreenQuit(5);
    fe.setReturnScreenReplay(5);
    fe.setReturnScreenRaceComplete(1);
    fe.setShowDynamicRaceResults(false);
    // With no players, the opponents start at slot 0 and fill all n slots.
    chooseOpponents(0, n, false);
    enString name;
    name.assign("Race/truck-stop_cf1");
    race.setRaceName(name);
    enBroker::instance().setBool(enName("Race/AttractMode"), true);
}

void gaRaceDefaultsHelper::setupPoliceCars(int32_t first, int32_t count) {
    (void)first;
    (void)count;
}

void gaRaceDefaultsHelper::chooseOpponents(int32_t first, int32_t count, bool onlyCurrentCar) {
    gaRaceData& race = gaRaceData::instance();
    const gaFrontendTables& tables = gaFrontendTables::instance();
    std::minstd_rand random(uint32_t(enRandom::instance().nextInt(0, 65536)) + 1u);  // 0 is no valid seed
    std::vector<int> cars;
    if (onlyCurrentCar) {
        // Slot 0's car is read before the loop, which may overwrite that slot when first is 0. A
        // name missing from the tables falls back to car 0.
        enString current;
        race.getCarName(0, current);
        const int index = tables.carIndexByName(current.c_str());
        cars.push_back(index < 0 ? 0 : index);
    } else {
        for (int i = 0; i < tables.carCount(); ++i) cars.push_back(i);
    }
    const int player = gaFrontendData::instance().getDriverID(0);
    std::vector<int> drivers;
    // Leaving out the player's driver gives five others, so a sixth opponent starts a new round of
    // the bag. A player ID outside 0..5 removes nobody.
    for (int i = 0; i < kDriverCount; ++i)
        if (i != player) drivers.push_back(i);
    Bag carBag(cars, random), driverBag(drivers, random);
    for (int32_t slot = first; slot < first + count; ++slot) {
        if (slot < 0 || slot >= gaRaceData::kMaxCars) {
            std::printf("gaRaceDefaultsHelper: race slot %d is outside 0..%d; no opponent\n", slot,
                        gaRaceData::kMaxCars - 1);
            // The slot is skipped before anything is drawn, so a bad slot uses up no car or
            // driver.
            continue;
        }
        const int car = carBag.draw();
        const int driver = driverBag.draw();
        race.setCarPlayerType(slot, kComputerPlayer);
        race.setCarName(slot, tables.carName(car));
        race.setDriverID(slot, driver);
        enString driverName;
        driverName.assign(gaLocal::instance().text(kDriverNameGroup, driver));
        race.setDriverName(slot, driverName);
        race.setDriverModelName(slot, driverName);
        int colour = 0;
        // When the table offers no colour for this car, the slot keeps the colour it had.
        if (gaCarPaintTable::instance().randomOpponentColour(colour, car)) race.setCarColour(slot, colour);
    }
}

void setLaunchReturnScreensA() {
    gaFrontendData& fe = gaFrontendData::instance();
    fe.setReturnScreenQuit(56);
    fe.setReturnScreenRaceComplete(9);
    fe.setReturnScreenReplay(17);
}

void setLaunchReturnScreensB() {
    gaRaceData::instance().setFinishingType(1);
    gaFrontendData& fe = gaFrontendData::instance();
    fe.setReturnScreenQuit(7);
    fe.setReturnScreenRaceComplete(9);
    fe.setReturnScreenReplay(17);
}
