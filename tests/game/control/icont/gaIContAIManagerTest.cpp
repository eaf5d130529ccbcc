// The driver manager: skill to difficulty, which cars get drivers, the start gate, auto-drive hand-over,
// the pace sampler, the driver's race rules on the grid and after the finish, and progress over several laps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/control/icont/gaIContAIManager.h"
#include "game/control/icont/gaIContDriver.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/icontScenario.h"

using namespace sfTest;

namespace {
// Gives each test freshly reset drivers and straight marker lines; the cars come later through
// makeRace, because their number and types differ by test. TearDown lets the cars go before it
// resets the drivers again.
class ManagerTest : public ::testing::Test {
protected:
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
    // The length of the list is the number of cars. Type 1 is a human driver and 2 a computer one;
    // 0 and 5 get no driver.
    void makeRace(const std::vector<int32_t>& types) {
        cars = makeMemoryCars(int32_t(types.size()), types);
        enEgg* egg = new enEgg();
        egg->tickPriority = 1;
        egg->setBehaviour(0, new gaRaceCentreLineAI());
    }
    std::vector<std::unique_ptr<MemoryCar>> cars;
};

TEST_F(ManagerTest, SkillFromSceneSetsDifficultyAndOnlyDrivableCarsGetDrivers) {
    makeRace({1, 2, 2, 2, 0, 5});
    auto* m = new gaIContAIManager();
    enXmlNode node(enName("gaIContAiManager"));
    enPropertyList(&node).writeFloat("AI Skill", 0.25f);
    // The skill is read before the manager is put on its egg. Difficulty is its complement: 1 -
    // 0.25 = 0.75.
    m->readProperties(nullptr, &node);
    enEgg* egg = new enEgg();
    egg->setName(enName("IContManager"));
    egg->setBehaviour(0, m);
    EXPECT_FLOAT_EQ(gaRaceData::instance().getDifficulty(), 0.75f);
    // No tick has run: attaching the manager is enough to create the drivers. The four cars of
    // types 1 and 2 get one each, in car order.
    ASSERT_EQ(m->drivers().size(), 4u);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(m->drivers()[size_t(i)]->car, i);
    EXPECT_EQ(m->findFirstHumanDriver(), m->drivers()[0].get());
    EXPECT_EQ(egg->tickPriority, 0);
    // writeProperties hands over a new node, which the test has to delete.
    std::unique_ptr<enXmlNode> written(m->writeProperties());
    EXPECT_EQ(written->name, enName("gaIContAiManager"));
}

TEST_F(ManagerTest, NetworkRaceLeavesTheManagerIdleAndAlive) {
    makeRace({1, 2});
    // The session is one shared instance, so the flag is put back to 0 at the end; left at 1 it
    // would idle the manager of later tests too.
    gaNetworkSession::instance().active = 1;
    gaIContAIManager* m = startManager();
    EXPECT_TRUE(m->drivers().empty());
    releaseCars(2);
    worldTicks(3);
    EXPECT_EQ(cars[1]->controls->throttle, 0);
    EXPECT_EQ(enEggManager::instance().findByName(enName("IContManager"))->behaviour(0), m);
    gaNetworkSession::instance().active = 0;
}

TEST_F(ManagerTest, NothingIsWrittenBeforeTheRaceReallyStartsExceptAtARollingStart) {
    struct Case {
        const char* what;
        int32_t startType;
        bool release;
        bool written;
    } cases[] = {
        {"standing start, not released", 0, false, false},
        {"standing start, released", 0, true, true},
        {"rolling start acts at once", 4, false, true},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so each row has to repeat its work to start from a
        // new race.
        cars.clear();
        resetDrivers();
        sampleTuning();
        setMarkers("CentreLine", straightPoints(0, 201, 10));
        makeRace({2, 2});
        gaRaceData::instance().setStartType(c.startType);
        for (int32_t i = 0; i < 2; ++i) cars[size_t(i)]->place({float(i) * 3, 0, 20}, {0, 0, 1}, 0);
        startManager();
        // Attract mode is turned off and both cars go back to race state 0 after the manager has
        // started, so that nothing but the start type or the release can let them drive. The
        // release has to follow, or this would undo it.
        enBroker::instance().setBool(enName("Race/AttractMode"), false);
        for (int32_t i = 0; i < 2; ++i) gaRaceData::instance().setCarRaceState(i, 0);
        if (c.release) releaseCars(2);
        worldTicks(2);
        EXPECT_EQ(cars[1]->controls->throttleValue > 0.0f, c.written) << c.what;
    }
}

TEST_F(ManagerTest, AutoDriveHandOverSetsDeviceMapAndRestartsTheCountdownOnChange) {
    makeRace({1, 2});
    gaIContAIManager* m = startManager();
    releaseCars(2);
    gaCarProgressTable& t = *gaRaceCentreLineAI::progressTable();
    // The steps build on each other, one tick apart. A change to a nonzero mode sets the countdown
    // to 45, and a tick without such a change takes one off. That is why the last step gives 44
    // although the mode did change.
    struct Step {
        int32_t mode;
        int32_t deviceMap;
        int32_t countdown;
    } steps[] = {
        {0, -1, 0},   // the player drives: the one-player device (code 4)
        {2, -2, 45},  // on: no device, countdown restarted
        {2, -2, 44},  // still on: the map again, the countdown only runs down
        {1, -2, 45},  // another auto-drive value restarts it
        {0, -1, 44},  // back to the player: the map restored, the countdown left to run down
    };
    for (const Step& s : steps) {
        setCarInt("Race/Car%d/AutoDriveMode", 0, s.mode);
        worldTicks(1);
        // The device map counts players from 1, so car 0 is Player1.
        EXPECT_EQ(carInt("Controller/DeviceMap/Player%d", 1), s.deviceMap) << s.mode;
        EXPECT_EQ(t.cars[0].resetCountdown, s.countdown) << s.mode;
    }
    EXPECT_EQ(m->tickCounter, 5);
}

TEST_F(ManagerTest, PaceSamplerKeepsTopSpeedAtLeastFortyAndStopsNearTheEnd) {
    makeRace({2, 2});
    gaIContAIManager* m = startManager();
    releaseCars(2);
    gaIContDriver& first = *m->drivers()[0];
    gaCarProgressTable& t = *gaRaceCentreLineAI::progressTable();
    const float L = gaRaceData::instance().getTotalDistance();
    first.speed = 30.0f;
    // Called by hand with no world tick, so that only these calls are counted. The first one
    // samples at once, and the top speed is the larger of 40 and the 30 driven.
    m->samplePace(first);
    EXPECT_EQ(m->leaderSpeed, 30.0f);
    EXPECT_EQ(m->leaderTopSpeed, 40.0f);
    // Fourteen calls that only count; the speed is changed after them so that the next sample sees
    // 52.
    for (int32_t k = 0; k < 14; ++k) m->samplePace(first);
    first.speed = 52.0f;
    m->samplePace(first);  // the 15th call after the first acts
    EXPECT_EQ(m->leaderTopSpeed, 52.0f);
    // Past 95 % of the distance the next sample ends the sampling. The 45 calls at 70 after that
    // would hold three more samples, yet the top speed stays at 52.
    t.cars[0].farthestDistance = 0.96f * L;
    for (int32_t k = 0; k < 15; ++k) m->samplePace(first);
    EXPECT_EQ(m->paceFinished, 1);
    first.speed = 70.0f;
    for (int32_t k = 0; k < 45; ++k) m->samplePace(first);
    EXPECT_EQ(m->leaderTopSpeed, 52.0f);
}

TEST_F(ManagerTest, ProgressAndPaceSamplerOverThreeLapsUseTheRaceDistance) {
    resetDrivers();
    const CircuitPath path = makeStadium(400.0f, 50.0f, 10.0f);
    cars = makeMemoryCars(1, {2});
    gaRaceData& race = gaRaceData::instance();
    race.setNumLaps(3);
    auto* drive = new KinematicDrive(&path);
    enEgg* driveEgg = new enEgg();
    driveEgg->tickPriority = 3;
    driveEgg->setBehaviour(0, drive);
    drive->riders.push_back({cars[0].get(), -20.37f, 0.0f, [](int32_t) { return 5.0f; }, 0});
    enEgg* line = new enEgg();
    line->tickPriority = 1;
    line->setBehaviour(0, new gaRaceCentreLineAI());
    const float L = race.getTotalDistance();
    ASSERT_GT(L, 1000.0f);
    EXPECT_FLOAT_EQ(gaIContDriver::raceLength(), 3.0f * L);

    // Neither object sits on an egg. The test calls the sampler itself once after each tick, while
    // the world moves the car and updates its progress.
    gaIContAIManager sampler;
    gaIContDriver first;
    const gaCarProgress& p = gaRaceCentreLineAI::progressTable()->cars[0];
    float checkedAt = -1.0f, finishedAt = -1.0f;
    // -1 means not reached yet, and the limit of 1300 ticks ends the loop if the car never
    // finishes; the checks after it then fail on the -1.
    for (int32_t t = 0; t < 1300 && finishedAt < 0.0f; ++t) {
        setCarFloat("Race/Car%d/Time", 0, float(t) / 30.0f);
        worldTicks();
        // The lap counter starts at 0, so 10 % into the second lap is (1 + 0.1) / 3, about 0.37.
        // This value comes from the progress table and is held against the driver's own
        // raceDistance.
        const float raced = (float(p.lap) * L + p.distance) / (3.0f * L);  // by the lap counter
        const float progress = gaIContDriver::raceDistance(0) / gaIContDriver::raceLength();
        if (checkedAt < 0.0f && p.lap == 1 && p.distance >= 0.1f * L) {
            checkedAt = raced;
            EXPECT_NEAR(progress, 0.37f, 0.005f) << "10 % into lap 2 of 3";
        }
        sampler.samplePace(first);
        if (sampler.paceFinished && finishedAt < 0.0f) finishedAt = raced;
    }
    EXPECT_GT(checkedAt, 0.0f);
    EXPECT_GT(finishedAt, 0.95f) << "the sampler runs on until 95 % of the race, 85 % into lap 3";
    // The sampler acts on every 15th call, so it notices the 95 % mark a little late; the upper
    // bound leaves room for that.
    EXPECT_LT(finishedAt, 0.97f);
}

}  // namespace
