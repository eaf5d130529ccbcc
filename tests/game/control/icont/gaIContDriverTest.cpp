// The computer driver's step on cars in memory: revving on the grid, the finish, police states, a driver
// whose car has no entity, and controls that are gone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/control/icont/gaIContAIManager.h"
#include "game/control/icont/gaIContDriver.h"
#include "game/control/icont/gaIContGeometry.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaPoliceManager.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/icontScenario.h"

using namespace sfTest;

namespace {
// Runs the drivers' whole step through world ticks and reads back the pedals and steering each
// driver last wrote. A test starts the cars it needs, changes race data or car positions, ticks,
// and then looks at the driver. Some tests call a controller or a single driver method directly
// instead, and must then refresh records or set speed and path themselves, since driver() here
// does not refresh. Cases that need a clean world tear down the cars and shared state and build
// them again.
class DriverStepTest : public ::testing::Test {
protected:
    // Cars and manager are left out because each test picks its own player types and may need race
    // data in place before start().
    void SetUp() override {
        resetDrivers();
        sampleTuning();
        setMarkers("CentreLine", straightPoints(0, 201, 10));
        setMarkers("RaceLine", straightPoints(0, 201, 10));
    }
    void TearDown() override {
        cars.clear();
        resetDrivers();
    }
    // Cars are placed before the manager starts and released afterwards. The closing tick means
    // every driver that can step has done so once before the test goes on.
    void start(const std::vector<int32_t>& types) {
        cars = makeMemoryCars(int32_t(types.size()), types);
        // The cars stand side by side 4 m apart, at x = -6, -2, 2 and so on, all at z = 300.
        for (size_t i = 0; i < cars.size(); ++i) cars[i]->place({float(i) * 4.0f - 6.0f, 0, 300}, {0, 0, 1}, 0.0f);
        enEgg* line = new enEgg();
        line->tickPriority = 1;
        line->setBehaviour(0, new gaRaceCentreLineAI());
        manager = startManager();
        releaseCars(int32_t(types.size()));
        worldTicks(1);
    }
    void tick() { worldTicks(1); }
    gaIContDriver& driver(int32_t i) { return *manager->drivers()[size_t(i)]; }
    std::vector<std::unique_ptr<MemoryCar>> cars;
    gaIContAIManager* manager = nullptr;
};

TEST_F(DriverStepTest, CarsHeldOnTheGridRevWithTheSharedOscillator) {
    start({2, 2, 2});
    // Race state 2 holds the cars on the grid, so the step revs the engine instead of driving.
    for (int32_t i = 0; i < 3; ++i) gaRaceData::instance().setCarRaceState(i, 2);
    tick();
    for (int32_t i = 0; i < 3; ++i) {
        // Each step advanced the oscillator once before its own throttle.
        EXPECT_EQ(driver(i).lastBrake, 0.0f) << i;
        EXPECT_GT(driver(i).lastThrottle, 0.1f * float(i) + 0.09f) << i;
    }
    // Each step moves the shared oscillator on, so its present value matches only the driver that
    // stepped last.
    EXPECT_NEAR(driver(2).lastThrottle, driver(2).revThrottle(), 1e-6f);
}

TEST_F(DriverStepTest, AfterTheFinishComputerCarsRunOutAndAHumanCarStops) {
    start({1, 2});
    // Player type 1 is the human's car. With this mode on, its driver's step writes the pedals
    // checked below.
    setCarInt("Race/Car%d/AutoDriveMode", 0, 1);
    for (int32_t i = 0; i < 2; ++i) {
        setCarBool("Race/Car%d/Finished", i, true);
        cars[size_t(i)]->place({float(i) * 4.0f - 6.0f, 0, 300}, {0, 0, 1}, i == 0 ? 20.0f : 45.0f);
    }
    tick();
    EXPECT_EQ(driver(0).lastThrottle, 0.0f) << "the human's car: target 0";
    EXPECT_GT(driver(0).lastBrake, 0.0f);
    EXPECT_EQ(driver(1).lastThrottle, 0.0f) << "45 m/s is past the 40 of a finished car";
    // The finished car's target is 40 and the brake margin 2.4, so braking starts at 42.4: 5 x 2.6
    // / 45 is about 0.289.
    EXPECT_NEAR(driver(1).lastBrake, 5.0f * (45.0f - 42.4f) / 45.0f, 1e-3f);
}

TEST_F(DriverStepTest, PoliceCarsDriveOnlyWithAnActiveRecord) {
    // The police manager receives a pointer to this vector, so it is declared outside the loop and
    // stays alive through the ticks of each case.
    std::vector<gaPoliceCarRecord> table(2);
    struct Case {
        const char* what;
        bool table;
        int32_t state;
        float speed;
        bool driven;
        float throttle;
    } cases[] = {
        {"no police table: not driven", false, 0, 10.0f, false, 0.0f},
        {"state 0: not driven", true, 0, 10.0f, false, 0.0f},
        {"state 3 under 12.5 m/s: throttle", true, 3, 10.0f, true, 1.0f},
        {"state 3 above 12.5 m/s: no throttle", true, 3, 14.0f, true, 0.0f},
        {"state 1: target 0", true, 1, 10.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        // Everything is rebuilt for each case, so a table installed by one case does not carry
        // over into the next.
        cars.clear();
        resetDrivers();
        sampleTuning();
        setMarkers("CentreLine", straightPoints(0, 201, 10));
        setMarkers("RaceLine", straightPoints(0, 201, 10));
        table[1].state = c.state;
        // The table goes in before start(), which already runs a tick.
        if (c.table) gaPoliceManager::installTable(&table);
        start({2, 6});
        cars[1]->place({2, 0, 300}, {0, 0, 1}, c.speed);
        // A throttle is never negative, so -1 survives only if the driver did not step. It is set
        // after start(), whose own tick may have written the value.
        driver(1).lastThrottle = -1.0f;
        tick();
        EXPECT_EQ(driver(1).lastThrottle != -1.0f, c.driven) << c.what;
        if (c.driven) {
            EXPECT_EQ(driver(1).lastThrottle, c.throttle) << c.what;
        }
    }
}

TEST_F(DriverStepTest, DriverWithoutCarEntityNeverSteps) {
    cars = makeMemoryCars(2, {2, 2});
    // The race counts three cars but only two exist in memory. The manager makes a driver for each
    // counted car, and the third stays without a vehicle and uninitialised.
    gaRaceData::instance().setNumCars(3);
    gaRaceData::instance().setCarPlayerType(2, 2);
    enEgg* line = new enEgg();
    line->setBehaviour(0, new gaRaceCentreLineAI());
    manager = startManager();
    ASSERT_EQ(manager->drivers().size(), 3u);
    EXPECT_FALSE(driver(2).initialised);
    EXPECT_EQ(driver(2).vehicle, nullptr);
    releaseCars(3);
    worldTicks(3);
    EXPECT_EQ(driver(2).lastThrottle, 0.0f);
    EXPECT_TRUE(driver(1).initialised);
}

TEST_F(DriverStepTest, CarBehindCarZeroInItsBoxLiftsOrBrakesByTheLeaderSpeed) {
    struct Case {
        const char* what;
        float speed;
        // A negative entry means that this pedal is not checked in the case.
        float throttle, brake;
    } cases[] = {
        {"0.97 x 15 under the leader's 20: throttle off", 15.0f, 0.0f, -1.0f},
        {"0.97 x 25 over the leader's 20: full brake", 25.0f, -1.0f, 1.0f},
    };
    // Car 0 sits 4 m ahead and 1 m to the side, inside one of the boxes. The follower's speed
    // counts at 97 percent: 14.55 is under 20 and only lifts, 24.25 is over it and brakes fully.
    for (const Case& c : cases) {
        cars.clear();
        resetDrivers();
        sampleTuning();
        setMarkers("CentreLine", straightPoints(0, 201, 10));
        setMarkers("RaceLine", straightPoints(0, 201, 10));
        start({2, 2});
        cars[0]->place({1, 0, 304}, {0, 0, 1}, 20.0f);
        cars[1]->place({0, 0, 300}, {0, 0, 1}, c.speed);
        worldTicks(16);  // the sampler acts on every 15th tick: the leader's speed is then car 0's 20
        ASSERT_EQ(manager->leaderSpeed, 20.0f);
        if (c.throttle >= 0.0f) {
            EXPECT_EQ(driver(1).lastThrottle, c.throttle) << c.what;
        }
        if (c.brake >= 0.0f) {
            EXPECT_EQ(driver(1).lastBrake, c.brake) << c.what;
        }
    }
}

TEST_F(DriverStepTest, ComputerCarMakesRoomForAHumanClosingFromBehind) {
    const float kPi = 3.14159265f;
    struct Case {
        const char* what;
        float reach, clock;
        bool turns;
    } cases[] = {
        {"8 m, 30 degrees off behind, clock past 5 s", 8.0f, 6.0f, true},
        {"10 m is beyond the 9 m reach", 10.0f, 6.0f, false},
        {"clock not yet past 5 s", 8.0f, 4.0f, false},
    };
    for (const Case& c : cases) {
        cars.clear();
        resetDrivers();
        sampleTuning();
        setMarkers("CentreLine", straightPoints(0, 201, 10));
        setMarkers("RaceLine", straightPoints(0, 201, 10));
        start({1, 2});
        const enVector3 F{0, 0, 302.5f};  // car 1's front point
        // The human's front point lies 30 degrees off straight behind. At a reach of 8 that is 4 m
        // to the side and 6.93 m back, near z = 295.57.
        const enVector3 H = F + enVector3{std::sin(kPi / 6.0f), 0, -std::cos(kPi / 6.0f)} * c.reach;
        // The 2.5 m taken off turns the wanted front point back into the car's position.
        cars[0]->place(H - enVector3{0, 0, 2.5f}, {0, 0, 1}, 10.0f);
        cars[1]->place({0, 0, 300}, {0, 0, 1}, 10.0f);
        setCarFloat("Race/Car%d/Time", 0, c.clock);
        gaIContDriver& d = driver(1);
        // The cars were moved after the last tick and the controller is called directly, so both
        // drivers need fresh records, and speed and path are filled in by hand.
        d.refreshRecords();
        driver(0).refreshRecords();
        d.speed = 10.0f;
        d.path = straightPoints(0, 25, 15);
        enVector3 dir;
        manager->steerController->targetDirection(d, dir);
        // Making room means that the target direction becomes the car's own sideways axis, row 0
        // of its transform.
        const enVector3 R = icontNormalise(cars[1]->output->block.transform.row(0));
        const bool turned = std::fabs(dir.x - R.x) < 1e-6f && std::fabs(dir.z - R.z) < 1e-6f;
        EXPECT_EQ(turned, c.turns) << c.what;
    }
}

TEST_F(DriverStepTest, CatchUpFromTheLeadersPace) {
    start({2, 2});
    gaCarProgressTable& t = *gaRaceCentreLineAI::progressTable();
    // The worked figures below rest on this length, which comes from the 201 markers 10 m apart.
    const float L = gaRaceData::instance().getTotalDistance();
    ASSERT_FLOAT_EQ(L, 2000.0f);
    struct Case {
        const char* what;
        float d0, t0, d1, t1;
        // Car 0's pace is 1000 m in 25 s, or 40 m/s, and the result is held at -1 from below.
        // Without distance and time there is no pace, so catch-up stays 0 and the cap becomes the
        // largest float, which limits nothing.
        float catchUp, cap;
    } cases[] = {
        // g = (2000 - 1000) / 40 = 25; (0.4 x 25 - 30) / 3 = -6.7 -> -1; 45 x 1.2 (difficulty sum 1) = 54.
        {"behind the leader's pace", 1000, 25, 800, 30, -1.0f, 54.0f},
        // (0.4 x 25 - 8.5) / 3 = 0.5.
        {"ahead of it", 1000, 25, 800, 8.5f, 0.5f, 54.0f},
        {"car 0 neither moved nor timed: no catch-up, no cap", 0, 0, 800, 12, 0.0f, std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) {
        t.cars[0].farthestDistance = c.d0;
        t.cars[1].farthestDistance = c.d1;
        setCarFloat("Race/Car%d/Time", 0, c.t0);
        setCarFloat("Race/Car%d/Time", 1, c.t1);
        driver(0).updateCatchUp();
        driver(1).updateCatchUp();
        EXPECT_FLOAT_EQ(driver(1).catchUp, c.catchUp) << c.what;
        EXPECT_FLOAT_EQ(driver(1).speedCap, c.cap) << c.what;
    }
}

// The value is 3 + 3 x era, so era 4 gives 15. At the ends of the int range the sum would
// overflow, and it is held at the nearest end instead.
TEST_F(DriverStepTest, InitWritesTheEraIntoTheControlsDriverValue) {
    const struct {
        int32_t era, value;
    } rows[] = {
        {0, 3},
        {4, 3 + 3 * 4},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},  // an era from the data
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},  // holds the int's ends
    };
    cars = makeMemoryCars(4, {2, 2, 2, 2});
    // Eras are set before the manager starts because the value is written during initialisation.
    for (int32_t i = 0; i < 4; ++i) gaRaceData::instance().setCarEra(i, rows[i].era);
    startManager();
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(cars[size_t(i)]->controls->driverValue, rows[i].value) << "era " << rows[i].era;
}

TEST_F(DriverStepTest, ControlsThatAreGoneAreNotWrittenOrRemembered) {
    start({2, 2});
    cars[1]->controls.reset();
    // These come from the tick inside start() and must be unchanged after a write that has nowhere
    // to go.
    const float throttle = driver(1).lastThrottle, steering = driver(1).lastSteering;
    driver(1).writeControls(0.25f, 0.5f, 0.0f, 0.3f);
    EXPECT_EQ(driver(1).lastThrottle, throttle);
    EXPECT_EQ(driver(1).lastSteering, steering);
    EXPECT_EQ(driver(1).probeSteering, 0.3f) << "the probe's steering is kept either way";
    // The same call on a car that still has its controls is remembered and reaches them.
    driver(0).writeControls(0.25f, 0.5f, 0.0f, 0.3f);
    EXPECT_EQ(driver(0).lastThrottle, 0.25f);
    EXPECT_GT(cars[0]->controls->throttle, 0);
}
}  // namespace
