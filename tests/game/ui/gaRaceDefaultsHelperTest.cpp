// Race launch presets: the attract race's keys and computer opponents by the front end's car limit,
// and the return screens of the two launch kinds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "engine/ui/gaLocal.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTables.h"
#include "game/ui/gaRaceDefaultsHelper.h"

namespace {
// Runs the race launch presets and reads back what they leave in the race data, the front-end data
// and the broker. The attract preset takes the car limit from the broker and fills the slots from
// 0 up with computer cars and drivers. Choosing opponents is also tested on its own at the end of
// the slot range, and the two launch kinds are compared by their return screens and finishing
// type. The data objects are singletons, so the broker is cleared around each test.
class gaRaceDefaultsHelperTest : public ::testing::Test {
protected:
    void SetUp() override { enBroker::instance().clear(); }
    void TearDown() override { enBroker::instance().clear(); }
    static gaRaceData& race() { return gaRaceData::instance(); }
    static gaFrontendData& fe() { return gaFrontendData::instance(); }
};
}  // namespace

TEST_F(gaRaceDefaultsHelperTest, AttractRaceOfComputerCarsUpToFour) {
    // The number of cars is the limit capped at four: 8 gives 4, while 3 stays 3.
    const struct { int maxCars, cars; } rows[] = {{8, 4}, {4, 4}, {3, 3}, {2, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.maxCars);
        // Clears what the previous row wrote. The four-car row fills slot 3 with a computer car,
        // and the three-car row after it expects that slot to read 0.
        SetUp();
        // The limit and player 0's driver have to be in place before the preset runs, because it
        // uses both while it picks the cars and drivers.
        enBroker::instance().setInt(enName("Frontend/MaxCars_PC"), r.maxCars);
        fe().setDriverID(0, 2);
        gaRaceDefaultsHelper::instance().setupAttractRace();
        EXPECT_EQ(race().getNumPlayers(), 0);
        EXPECT_EQ(race().getNumRacers(), r.cars);
        EXPECT_EQ(race().getNumCars(), r.cars);
        EXPECT_EQ(race().getTotalNumCars(), r.cars);
        EXPECT_EQ(race().getNumTrafficCars(), 0);
        EXPECT_EQ(race().getStartType(), 0);
        EXPECT_EQ(race().getFinishingType(), 1);
        EXPECT_EQ(race().getNumLaps(), 1);
        EXPECT_EQ(fe().getReturnScreenQuit(), 5);
        EXPECT_EQ(fe().getReturnScreenReplay(), 5);
        EXPECT_EQ(fe().getReturnScreenRaceComplete(), 1);
        EXPECT_FALSE(fe().getShowDynamicRaceResults());
        EXPECT_TRUE(enBroker::instance().getBool(enName("Race/AttractMode")));
        const enString* raceName = enBroker::instance().getString(enName("Race/RaceName"));
        // getString can return null, so the test stops here rather than read through the pointer.
        ASSERT_NE(raceName, nullptr);
        EXPECT_STREQ(raceName->c_str(), "Race/truck-stop_cf1");
        std::set<std::string> drivers;
        for (int car = 0; car < r.cars; ++car) {
            EXPECT_EQ(race().getCarPlayerType(car), 2) << car;
            enString name, driver;
            race().getCarName(car, name);
            // The index is negative for a name that isn't in the front-end car table, so this
            // proves that each opponent drives a listed car.
            EXPECT_GE(gaFrontendTables::instance().carIndexByName(name.c_str()), 0) << name.c_str();
            race().getDriverName(car, driver);
            drivers.insert(driver.c_str());
            EXPECT_NE(std::string(driver.c_str()), gaLocal::instance().text(315, 2)) << "never player 0's driver";
        }
        // A set keeps one copy of each name, so its size equals the car count only when all the
        // drivers differ.
        EXPECT_EQ(drivers.size(), size_t(r.cars)) << "drawn from a bag: no driver twice before it empties";
        EXPECT_EQ(race().getCarPlayerType(r.cars), 0) << "slots past the count untouched";
    }
}

TEST_F(gaRaceDefaultsHelperTest, OnlyTheCurrentCarAndAnOutOfRangeSlot) {
    // Slot 0 holds the current car, number 3 of the table, which the opponents must copy when the
    // last argument below is true.
    race().setCarName(0, [] {
        enString s;
        s.assign(gaFrontendTables::instance().carName(3).c_str());
        return s;
    }());
    testing::internal::CaptureStdout();
    // Three cars from slot 14 would take slots 14, 15 and 16. The first two get the current car,
    // and 16 is reported and skipped.
    gaRaceDefaultsHelper::instance().chooseOpponents(14, 3, true);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("race slot 16 is outside 0..15"), std::string::npos);
    for (int car : {14, 15}) {
        enString name;
        race().getCarName(car, name);
        EXPECT_STREQ(name.c_str(), gaFrontendTables::instance().carName(3).c_str());
    }
}

TEST_F(gaRaceDefaultsHelperTest, ReturnScreensOfTheTwoLaunchKinds) {
    setLaunchReturnScreensA();
    EXPECT_EQ(fe().getReturnScreenQuit(), 56);
    EXPECT_EQ(fe().getReturnScreenRaceComplete(), 9);
    EXPECT_EQ(fe().getReturnScreenReplay(), 17);
    EXPECT_EQ(race().getFinishingType(), 0);
    // The second kind runs straight after the first with nothing cleared between, so it has to
    // overwrite the quit screen, 56 to 7, and the finishing type, 0 to 1.
    setLaunchReturnScreensB();
    EXPECT_EQ(fe().getReturnScreenQuit(), 7);
    EXPECT_EQ(fe().getReturnScreenRaceComplete(), 9);
    EXPECT_EQ(fe().getReturnScreenReplay(), 17);
    EXPECT_EQ(race().getFinishingType(), 1);
}
