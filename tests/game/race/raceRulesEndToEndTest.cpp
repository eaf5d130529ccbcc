// A whole race through the world update in memory: two cars on a closed circuit with splits, checkpoints,
// bonus objects and the reset manager, three laps, rule 0 with the front end active; car 0 (the player) on a
// line 3 m left of the centre line with one press of reset, car 1 (a computer car, driven through its
// controls record) 3 m right, fast in its first lap and slow after. Cars move by the kinematic driving
// script of tests/support, as no physics runs here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enSceneManager.h"
#include "engine/sound/enMusicRequest.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaLapTimeTable.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceExit.h"
#include "game/race/gaRaceFinishAI.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
// Answers collision queries with flat ground: the hit is the point at height 0 above or below the
// segment's start, with an upward normal. The segment's end and the entity passed in are ignored.
struct Ground : enEntitySegmentTester {
    enVector3 hit{0, 0, 0}, normal{0, 1, 0};
    bool any = false;
    void begin() override { any = false; }
    void testSegment(const enVector3& start, const enVector3&, enEgg*) override {
        hit = {start.x, 0.0f, start.z};
        any = true;
    }
    bool hasHit() override { return any; }
    const enVector3* hitPoint() override { return &hit; }
    const enVector3* hitNormal() override { return &normal; }
};

constexpr int32_t kResetPress = 300;

// What one run leaves for the checks, copied out because runRace resets the shared race state
// before it returns. Tick fields start at -1 for "not seen"; loop ticks count from 1, so the two
// cannot be confused.
struct RaceRecord {
    std::vector<int32_t> crossings;                  // ticks car 0 crossed the start line forwards
    std::vector<int32_t> lapTicks;                   // ticks "Race/Car0/CurrentLap" rose
    std::vector<float> lapClock;                     // car 0's clock at those ticks
    int32_t finishedTick = -1, overTick = -1, passTick = -1;
    bool car0WasBehind = false, swappedBack = false;
    int32_t resetStart = -1, resetPlaced = -1;
    enVector3 placedAt{0, 0, 0};
    float lastMarkerXAtPress = 0.0f;
    float checkpoint0 = 0, checkpoint1 = 0;
    int32_t score0 = 0, score1 = 0;
    // Ordered by car, then by lap: the lap time followed by its splits. With four splits a lap
    // takes 5 floats, so car 0's laps start at 0, 5 and 10 and car 1's at 15, 20 and 25.
    std::vector<float> table;  // every lap and split time of both cars
    float car1TimeBefore = 0, car1Distance = 0, car1Estimate = 0;
    int32_t car1Lap = 0;
    enName sceneAtEnd, sceneAfterExit;
    enName musicTrack;
    int32_t musicCommand = -1;
    int32_t exitType = -1, returnScreen = -1;
    float recordLap = 0;
    int32_t recordCar = -1;
    float finalTime = 0, length = 0;
};

// Builds the scene, drives it until the finish rule reports the race over and returns the record.
// Shared state is reset both first and last, so a second call starts as the first did and the lap
// tables can be compared bit for bit.
RaceRecord runRace() {
    RaceRecord rec;
    resetRaceRules();
    Ground ground;
    enCollisionQuery::instance().segmentTester = &ground;
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& frontend = gaFrontendData::instance();
    const CircuitPath path = makeStadium(400.0f, 100.0f, 10.0f);
    const size_t n = path.points().size();
    setMarkers("StartArea", {{-20, 0, 0}});
    // Points at a quarter, half and three quarters of the path; the finish line makes the fourth
    // split of a lap.
    setMarkers("SplitPoints", {path.points()[n / 4], path.points()[n / 2], path.points()[3 * n / 4]});
    for (int32_t k = 0; k < 5; ++k) {
        enVector3 p, f;
        // Offset 3 is the line car 0 drives, so it meets the bonuses; car 1 at offset -3 passes 6
        // m away and must score nothing.
        path.sample(600.0f + 100.0f * float(k), 3.0f, p, f);
        char name[16];
        std::snprintf(name, sizeof name, "Bonus%d", k);
        setMarkers(name, {p});
    }
    enEgg* landscape = new enEgg();
    landscape->setName(enName("landscape"));

    auto cars = makeMemoryCars(2, {1, 2});
    race.setNumPlayers(1);
    race.setNumLaps(3);
    race.setFinishingType(0);
    race.setHudPlayerID(0, 0);
    frontend.setActive(true);
    frontend.setMode(0);
    frontend.setReturnScreenRaceComplete(9);
    enBroker::instance().setFloat(enName("Race/RecordLapTime"), 600.0f);
    for (int32_t i = 0; i < 2; ++i) setCarInt("Race/Car%d/PlayerType", i, i == 0 ? 1 : 2);

    RuleChoice choice;
    enVector3 cp0, cp1, f;
    path.sample(1200.0f, 3.0f, cp0, f);
    path.sample(1400.0f, 3.0f, cp1, f);
    choice.checkpoints = {{cp0, 0, 8.0f}, {cp1, 1, 8.0f}};
    const RuleEntities rules = placeRules(choice);
    enEgg* driveEgg = new enEgg();
    driveEgg->tickPriority = 3;
    auto* drive = new KinematicDrive(&path);
    driveEgg->setBehaviour(0, drive);
    // Both start behind the line, car 1 8 m ahead (-12.37 against -20.37). The speed function gets
    // the rider's loop count: car 0 keeps 1.0 while car 1 drops from 1.4 to 0.6 after its first
    // loop, so car 0 falls behind and later passes.
    drive->riders.push_back({cars[0].get(), -20.37f, 3.0f, [](int32_t) { return 1.0f; }, 0});
    drive->riders.push_back({cars[1].get(), -12.37f, -3.0f, [](int32_t loops) { return loops < 1 ? 1.4f : 0.6f; }, 0});
    drive->placeAll();
    releaseCars(2);
    auto* finish = static_cast<gaRaceFinishAI*>(rules.finish->behaviour(0));

    int32_t lap = 0;
    // The 9000 ticks are a limit for a race that does not end; overTick then stays -1 and the
    // checks fail.
    for (int32_t t = 1; t <= 9000 && rec.overTick < 0; ++t) {
        if (t == kResetPress) {
            // The player's controller presses reset in the input step.
            cars[0]->controls->setLatchedFlag(gaCarControls::LATCH_RESET, true);
            // Read before the world update, since the check needs the marker the car had reached
            // when the button went down.
            rec.lastMarkerXAtPress = path.points()[size_t(carInt("Race/Car%d/LastMarker", 0))].x;
        }
        // What drives each car writes its controls every tick: car 0's controller in the input step, and
        // for car 1 this test, as no computer driver runs yet; both drive on without brakes.
        for (auto& car : cars) {
            car->controls->brake = 0;
            car->controls->handbrake = 0;
            car->controls->throttle = 254;
        }
        // Taken before the update so that one tick's movement can be tested: going from x = -0.4
        // to 0.6 is a crossing. The old x must be below 0 and the new one not, so a car landing on
        // exactly 0 is counted once.
        const enVector3 before = cars[0]->position();
        const int32_t resetsBefore = drive->riders[0].resets;
        worldTicks();
        const enVector3 now = cars[0]->position();
        if (before.x < 0.0f && now.x >= 0.0f && std::fabs(now.z) < 20.0f) rec.crossings.push_back(t);
        if (rec.resetStart < 0 && carBool("Race/Car%d/Resetting", 0)) rec.resetStart = t;
        // The drive's reset counter changes in the tick that puts the car down, so comparing it
        // across one update finds that tick. With the press at 300 the expected placement is tick
        // 344: 344 - 300 + 1 = 45.
        if (drive->riders[0].resets != resetsBefore) {
            rec.resetPlaced = t;
            rec.placedAt = cars[0]->controls->resetTransform.row(3);
        }
        const int32_t current = carInt("Race/Car%d/CurrentLap", 0);
        if (current != lap) {
            lap = current;
            rec.lapTicks.push_back(t);
            rec.lapClock.push_back(carFloat("Race/Car%d/Time", 0));
        }
        const int32_t p0 = carInt("Race/Car%d/Position", 0), p1 = carInt("Race/Car%d/Position", 1);
        // Rankings of the first 100 ticks are left out, so an early order cannot count as being
        // behind. Being second again once passTick is set means the lead changed back.
        if (t > 100 && p0 == 2 && p1 == 1) {
            rec.car0WasBehind = true;
            if (rec.passTick >= 0) rec.swappedBack = true;
        }
        if (rec.car0WasBehind && rec.passTick < 0 && p0 == 1 && p1 == 2) rec.passTick = t;
        if (rec.finishedTick < 0 && carBool("Race/Car%d/Finished", 0)) rec.finishedTick = t;
        if (finish->over()) rec.overTick = t;
    }
    rec.checkpoint0 = enBroker::instance().getFloat(enName("Race/SplitTime0/Car0"));
    rec.checkpoint1 = enBroker::instance().getFloat(enName("Race/SplitTime1/Car0"));
    rec.score0 = carInt("Race/Car%d/Score", 0);
    rec.score1 = carInt("Race/Car%d/Score", 1);
    gaLapTimeTable& table = gaLapTimeTable::instance();
    for (int32_t car = 0; car < 2; ++car)
        for (int32_t l = 0; l < 3; ++l) {
            rec.table.push_back(table.getLapTime(car, l));
            for (int32_t s = 0; s < table.splits(); ++s) rec.table.push_back(table.getSplitTime(car, l, s));
        }
    rec.finalTime = carFloat("Race/Car%d/Time", 0);
    rec.length = enBroker::instance().getFloat(enName("Race/TotalDistance"));
    rec.sceneAtEnd = enSceneManager::instance().requestedScene;
    rec.musicTrack = enMusicRequest::instance().track;
    rec.musicCommand = enMusicRequest::instance().command;
    rec.exitType = race.getExitType();
    rec.recordLap = enBroker::instance().getFloat(enName("Race/RecordLapTime"));
    rec.recordCar = enBroker::instance().getInt(enName("Race/RecordLapCar"));

    // The loading screen runs the race exit.
    rec.car1TimeBefore = carFloat("Race/Car%d/Time", 1);
    // Inputs of the estimate, together with the time above. They are taken first because
    // applyRaceExit overwrites car 1's time.
    rec.car1Distance = carFloat("Race/Car%d/CarDistanceAroundTrack", 1);
    rec.car1Lap = carInt("Race/Car%d/CurrentLap", 1);
    gaRaceExit::instance().applyRaceExit();
    rec.car1Estimate = carFloat("Race/Car%d/Time", 1);
    rec.sceneAfterExit = enSceneManager::instance().requestedScene;
    rec.returnScreen = frontend.getReturnScreen();
    resetRaceRules();
    return rec;
}
}  // namespace

TEST(raceRulesEndToEnd, AThreeLapRaceFromStartToTheFrontEnd) {
    const RaceRecord r = runRace();
    // One crossing at the start and one for each of three laps. These two are assertions because
    // the code below indexes both lists.
    ASSERT_GE(r.crossings.size(), 4u);
    ASSERT_EQ(r.lapTicks.size(), 3u);
    // The first crossing is the start from the grid behind the line; each later one completes a lap.
    EXPECT_LT(r.crossings[0], 30);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(r.lapTicks[k], r.crossings[k + 1]) << "lap " << k + 1;

    const float* laps = r.table.data();  // car 0: per lap the lap time then four splits
    float sum = 0.0f;
    for (int32_t l = 0; l < 3; ++l) {
        const float lapTime = laps[l * 5];
        // The clock is not reset at the line, so a lap is the difference of two readings. The
        // first lap is the first reading itself: it counts from the clock's start, not from the
        // first crossing.
        const float expected = l == 0 ? r.lapClock[0] : r.lapClock[size_t(l)] - r.lapClock[size_t(l - 1)];
        EXPECT_NEAR(lapTime, expected, 2e-3) << "lap " << l << " is the clock difference at the line";
        sum += lapTime;
        for (int32_t s = 0; s < 3; ++s) EXPECT_LT(laps[l * 5 + 1 + s], laps[l * 5 + 2 + s]) << l << " " << s;
        EXPECT_EQ(laps[l * 5 + 4], lapTime) << "the finish is the last split";
    }
    EXPECT_NEAR(sum, r.finalTime, 2e-3) << "the lap times add up to the race time";
    EXPECT_GT(laps[0], laps[5]) << "the lap with the reset is the slowest";
    EXPECT_FLOAT_EQ(r.recordLap, std::min(laps[5], laps[10])) << "the player set the lap record";
    EXPECT_EQ(r.recordCar, 0);

    EXPECT_GT(r.checkpoint0, 0.0f);
    EXPECT_GT(r.checkpoint1, r.checkpoint0);
    EXPECT_LT(r.checkpoint1, laps[0]) << "the checkpoints were passed in the first lap";

    EXPECT_TRUE(r.car0WasBehind);
    EXPECT_GT(r.passTick, r.lapTicks[0]) << "car 0 passes in its second lap";
    EXPECT_LT(r.passTick, r.lapTicks[1]);
    EXPECT_FALSE(r.swappedBack);

    // The bonuses pay different amounts, 970 a lap and 2910 over three laps; one missed or taken
    // twice would change the sum.
    EXPECT_EQ(r.score0, 3 * (20 + 100 + 150 + 200 + 500)) << "every bonus on its line, once a lap";
    EXPECT_EQ(r.score1, 0) << "6 m from the bonus line";

    EXPECT_EQ(r.resetStart, kResetPress);
    EXPECT_EQ(r.resetPlaced - r.resetStart + 1, 45) << "one press gives a 45-tick reset";
    // x can show the order along the track here because this straight runs towards rising x at z =
    // 0.
    EXPECT_LE(r.placedAt.x, r.lastMarkerXAtPress) << "a free marker at or before its last marker";
    EXPECT_EQ(r.placedAt.z, 0.0f) << "on the centre line";
    EXPECT_FLOAT_EQ(r.placedAt.y, 1.0f);

    EXPECT_EQ(r.finishedTick, r.lapTicks[2]) << "car 0 finishes with lap 3";
    EXPECT_EQ(r.overTick, r.finishedTick) << "rule 0: the only human's finish ends the race";
    EXPECT_EQ(r.musicTrack, enName("Music/Finish"));
    EXPECT_EQ(r.musicCommand, enMusicRequest::kStop) << "named, then stopped by the return to the front end";
    EXPECT_EQ(r.exitType, 2);
    EXPECT_EQ(r.sceneAtEnd, enName("FrontendScreens/LoadingFromGame"));

    ASSERT_GE(r.car1Lap, 1);
    // The estimate keeps car 1's average speed so far. On a 1000 m circuit, one lap and 500 m in
    // 100 s give d = 1500 and 15 m/s; the other 1500 m take 100 s more, so the estimate is 200 s.
    // The assertion above keeps d, a divisor, from being 0.
    const float d = float(r.car1Lap) * r.length + std::clamp(r.car1Distance, 0.0f, r.length);
    EXPECT_FLOAT_EQ(r.car1Estimate, r.car1TimeBefore + (3.0f * r.length - d) / (d / r.car1TimeBefore))
        << "car 1's estimate over three laps";
    EXPECT_GT(r.car1Estimate, r.finalTime);
    EXPECT_EQ(r.returnScreen, 9);
    EXPECT_EQ(r.sceneAfterExit, enName("Frontend"));

    const RaceRecord again = runRace();
    // The comparison below is on bytes, so a difference in the last bit of one time fails. The
    // sizes are asserted first so that both buffers hold the bytes compared.
    ASSERT_EQ(again.table.size(), r.table.size());
    EXPECT_EQ(std::memcmp(again.table.data(), r.table.data(), r.table.size() * sizeof(float)), 0)
        << "two runs give bit-identical lap tables";
}

TEST(raceRulesEndToEnd, TheBusyRaceOfTheBenchmarkRanksEveryCar) {
    std::unique_ptr<BusyRace> race = makeBusyRace();
    worldTicks(600);
    std::vector<int32_t> seen(17, 0);
    for (int32_t i = 0; i < 16; ++i) {
        const int32_t p = carInt("Race/Car%d/Position", i);
        ASSERT_GE(p, 1);
        ASSERT_LE(p, 16);
        ++seen[size_t(p)];
        // A car still on segment 0 of lap 0 gives a sum of 0, which would mean that its progress
        // had not been followed.
        EXPECT_GT(carInt("Race/Car%d/CarCurrentSegment", i) + carInt("Race/Car%d/CurrentLap", i), 0) << i;
    }
    EXPECT_EQ(seen[1], 1) << "one leader";
    EXPECT_GT(carInt("Race/Car%d/Score", 15), 0) << "the bonus objects lie on the cars' lines";
    race.reset();
    resetRaceRules();
}
