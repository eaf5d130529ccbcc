// The track limits: the states on and off a straight, the eight-update rule, the windowed search of the
// higher cars, the nearest-marker steps, missing or short lists, the debug output; the police manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaLimitsAI.h"
#include "game/world/gaPoliceManager.h"
#include "tests/support/limitsScenario.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
// A straight along +x, a marker every 10 m from 0 to `length`; the side test's left is -z here.
std::vector<enVector3> straight(int32_t markers) {
    std::vector<enVector3> pts;
    // The last marker lies at (markers - 1) * 10 m, so straight(30) ends at x = 290.
    for (int32_t i = 0; i < markers; ++i) pts.push_back({float(i) * 10.0f, 0.0f, 0.0f});
    return pts;
}

// Builds four parallel lines: the inner ones at z = -5 and 5, the outer ones at z = -11 and 11.
// That leaves a road 10 m wide with a 6 m run-off band on each side. A given index has the same x
// in all four lists.
void setStraightLimits(int32_t markers) {
    std::vector<enVector3> li, ri, lo, ro;
    for (const enVector3& p : straight(markers)) {
        li.push_back(p + enVector3{0, 0, -5});
        ri.push_back(p + enVector3{0, 0, 5});
        lo.push_back(p + enVector3{0, 0, -11});
        ro.push_back(p + enVector3{0, 0, 11});
    }
    setMarkers("LeftInnerLimit", li);
    setMarkers("RightInnerLimit", ri);
    setMarkers("LeftOuterLimit", lo);
    setMarkers("RightOuterLimit", ro);
}

class LimitsTest : public ::testing::Test {
protected:
    // The tests write to process-wide instances such as the broker and the marker registry, so the
    // reset runs both before and after each test.
    void SetUp() override { resetRaceRules(); }
    void TearDown() override {
        enDebugDraw::instance().clear();
        resetRaceRules();
    }
    // Set the marker lists before calling this. The behaviour looks them up while setBehaviour
    // runs, and an unusable list kills the egg there and then.
    gaLimitsAI* begin(int32_t cars) {
        this->cars = makeMemoryCars(cars);
        egg = new enEgg();
        auto* limits = new gaLimitsAI();
        egg->setBehaviour(0, limits);
        return limits;
    }
    // z is the signed offset from the centre line, with the left side negative. The car stays put
    // through worldTicks, so one placement serves many updates; the height of 0.5 is what the
    // debug test adds 80 to.
    void placeCar(int32_t i, float x, float z) { cars[size_t(i)]->place({x, 0.5f, z}, {1, 0, 0}, 20.0f); }
    int32_t state(int32_t car) { return carInt("Race/Car%d/LimitState", car); }

    enEgg* egg = nullptr;
    std::vector<std::unique_ptr<MemoryCar>> cars;
};
}  // namespace

TEST_F(LimitsTest, StateByPlaceAcrossTheStraight) {
    setStraightLimits(30);
    begin(1);
    // Only z varies between the cases. A car on a line counts as being on the inner side of it,
    // and even beyond an outer line one update gives no more than state 1.
    struct Case {
        float z;
        int32_t state;
        const char* what;
    } cases[] = {
        {0.0f, 0, "on the road"},
        {-5.0f, 0, "exactly on the left inner line: S = 0 is inside"},
        {5.0f, 0, "exactly on the right inner line"},
        {-8.0f, 1, "in the left run-off band"},
        {8.0f, 1, "in the right run-off band"},
        {-11.0f, 1, "exactly on the left outer line"},
        {-15.0f, 1, "beyond the left outer line, first update"},
        {15.0f, 1, "beyond the right outer line, first update"},
    };
    for (const Case& c : cases) {
        placeCar(0, 55.0f, 0.0f);
        worldTicks();  // back inside: the outside counter starts again
        placeCar(0, 55.0f, c.z);
        worldTicks();
        EXPECT_EQ(state(0), c.state) << c.what;
    }
}

TEST_F(LimitsTest, EightConsecutiveUpdatesBeyondAnOuterLimitGiveStateTwo) {
    setStraightLimits(30);
    gaLimitsAI* limits = begin(1);
    placeCar(0, 55.0f, -20.0f);
    // Seven updates stop one short of the limit, so the counter holds 7 while the state is still
    // 1.
    for (int32_t u = 1; u <= 7; ++u) {
        worldTicks();
        EXPECT_EQ(state(0), 1) << "update " << u;
    }
    EXPECT_EQ(limits->car(0).outside, 7);
    placeCar(0, 55.0f, -8.0f);  // back into the band for one update: the count starts again
    worldTicks();
    EXPECT_EQ(state(0), 1);
    EXPECT_EQ(limits->car(0).outside, 0);
    // The other side is used this time. Had the earlier seven updates still counted, state 2 would
    // come at the first of these rather than at the eighth.
    placeCar(0, 55.0f, 20.0f);
    for (int32_t u = 1; u <= 8; ++u) {
        worldTicks();
        EXPECT_EQ(state(0), u < 8 ? 1 : 2) << "update " << u;
    }
    // State 2 does not linger: one update on the road brings it straight back to 0.
    placeCar(0, 55.0f, 0.0f);
    worldTicks();
    EXPECT_EQ(state(0), 0);
}

TEST_F(LimitsTest, CarsFromFiveOnOnlyEverMoveTheirWindow) {
    // The list must be long enough that ten windowed steps from its start cannot reach the cars:
    // 10 * 24 = 240 markers, against the 300 where they stand.
    setStraightLimits(400);
    constexpr int32_t kCars = 6;
    gaLimitsAI* limits = begin(kCars);
    for (int32_t i = 0; i < kCars; ++i) placeCar(i, 3000.0f, 0.0f);  // marker 300
    std::vector<int32_t> before(kCars, 0);
    bool wholeSearchSeen = false;
    for (int32_t u = 0; u < 10; ++u) {
        worldTicks();
        for (int32_t i = 0; i < kCars; ++i) {
            const int32_t now = limits->car(i).nearest[gaLimitsAI::LEFT_INNER];
            if (i == 5) {
                // Car 5 is held to this bound at every update. The lower cars are exempt because
                // their whole-list search may jump further.
                EXPECT_LE(now - before[size_t(i)], gaLimitsAI::kWindow) << "update " << u;
            }
            if (now - before[size_t(i)] > gaLimitsAI::kWindow) wholeSearchSeen = true;
            before[size_t(i)] = now;
        }
    }
    // Six cars with records over ten updates make 60. Car 2 is the third to count in each update,
    // so it meets the values 3, 9, 15 and 21, the last of them in the fourth update.
    EXPECT_EQ(limits->updateCounter(), 10 * kCars) << "the counter rises once per car with a record";
    EXPECT_TRUE(wholeSearchSeen) << "a lower car meets its whole-list update (car 2 at counter 21)";
    // The result is 299 although the car stands level with marker 300, because the line runs 5 m
    // to its side and the search settles on the segment before.
    EXPECT_EQ(limits->car(2).nearest[gaLimitsAI::LEFT_INNER], 299);
    EXPECT_LT(limits->car(5).nearest[gaLimitsAI::LEFT_INNER], 299) << "10 updates of at most 24 markers";
}

TEST_F(LimitsTest, CarsWithoutARecordAreSkippedAndDoNotCount) {
    setStraightLimits(30);
    // The steps of begin() are written out here because the number of cars has to be raised to two
    // between making the single record and starting the behaviour.
    cars = makeMemoryCars(1);
    gaRaceData::instance().setNumCars(2);
    egg = new enEgg();
    auto* limits = new gaLimitsAI();
    egg->setBehaviour(0, limits);
    placeCar(0, 55.0f, -20.0f);
    // 7 is none of the states 0, 1 and 2, so finding it unchanged shows that no state was written.
    setCarInt("Race/Car%d/LimitState", 1, 7);
    worldTicks(3);
    // Three ticks with one recorded car give 3; counting car 1 as well would give 6.
    EXPECT_EQ(limits->updateCounter(), 3);
    EXPECT_EQ(state(1), 7) << "nothing written for a car without a record";
}

TEST(gaLimitsAI, NearestMarkerStepsBackAndClamps) {
    enMarkerList list;
    for (const enVector3& p : straight(10)) list.append({p.x, p.y, p.z, 0, 0, 0});
    // Ten markers have the indices 0 to 9, so the clamp is 10 - 3 = 7, which leaves the two
    // markers after the result, 8 and 9, readable.
    struct Case {
        float x;
        int32_t remembered;
        bool whole;
        int32_t k;
        const char* what;
    } cases[] = {
        {41.0f, 0, true, 4, "just past marker 4: segment 4..5"},
        {39.0f, 0, true, 3, "just before marker 4: stepped back to segment 3..4"},
        {45.0f, 0, true, 4, "halfway, equal distances: the first marker wins"},
        {-30.0f, 5, true, 0, "before the first marker"},
        {200.0f, 0, true, 7, "past the end: clamped to count - 3"},
        {81.0f, 0, true, 7, "nearest 8 is clamped to 7"},
    };
    for (const Case& c : cases) EXPECT_EQ(gaLimitsAI::nearestMarker(list, {c.x, 0, 0}, c.remembered, c.whole), c.k) << c.what;
    enMarkerList longList;
    for (const enVector3& p : straight(100)) longList.append({p.x, p.y, p.z, 0, 0, 0});
    // Marker 90 is out of reach of the window. The closest marker inside it is 33, at x = 330, and
    // the step back makes that 32. The clamp of 97 plays no part.
    EXPECT_EQ(gaLimitsAI::nearestMarker(longList, {900.0f, 0, 0}, 10, false), 32)
        << "window 0..33 from 10, and the car lies before marker 33 (3D distances count)";
    // With the whole list searched, the remembered 10 no longer matters and the marker at x = 900
    // is found.
    EXPECT_EQ(gaLimitsAI::nearestMarker(longList, {900.0f, 0, 0}, 10, true), 90);
}

TEST_F(LimitsTest, AMissingOrShortListMeansNoLimits) {
    struct Case {
        const char* list;
        int32_t markers;  // 0: removed
        const char* what;
    } cases[] = {{"LeftInnerLimit", 0, "left inner missing"},
                 {"RightOuterLimit", 0, "right outer missing"},
                 {"LeftOuterLimit", 2, "two markers: the side test would read past the end"},
                 {"RightInnerLimit", 1, "one marker"}};
    for (const Case& c : cases) {
        // The previous case removed or shortened a list, so each case starts again from four full
        // ones and spoils only the list it names.
        resetRaceRules();
        setStraightLimits(30);
        enMarkerListRegistry::instance().remove(enName(c.list));
        if (c.markers > 0) setMarkers(c.list, std::vector<enVector3>(straight(c.markers)));
        // The capture has to surround begin(), since the message is printed during the start and
        // not at an update.
        testing::internal::CaptureStdout();
        begin(1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Limits not found\n") << c.what;
        EXPECT_TRUE(egg->isDead()) << c.what;
        // Ten updates at z = -20 would give a running behaviour state 1 and, from the eighth,
        // state 2. A state still at 0 therefore shows that it no longer runs.
        placeCar(0, 55.0f, -20.0f);
        setCarInt("Race/Car%d/LimitState", 0, 0);
        worldTicks(10);
        EXPECT_EQ(state(0), 0) << c.what;
    }
}

TEST_F(LimitsTest, DebugTextsEverySixteenthUpdateAndTrianglesAboveCarZero) {
    setStraightLimits(30);
    begin(1);
    placeCar(0, 55.0f, -20.0f);
    // Set after the start, so the flag has to be read during the updates.
    enBroker::instance().setBool(enName("Debug/Limits"), true);
    std::string printed;
    size_t triangles = 0;
    float height = 0.0f;
    for (int32_t u = 1; u <= 32; ++u) {
        // Clearing before each update keeps the triangle count to what that update drew.
        enDebugDraw::instance().clear();
        testing::internal::CaptureStdout();
        worldTicks();
        const std::string out = testing::internal::GetCapturedStdout();
        if (u % 16 != 0) {
            EXPECT_EQ(out, "") << "update " << u;
        }
        printed += out;
        triangles = 0;
        for (const enDebugPrimitive& p : enDebugDraw::instance().primitives())
            if (p.kind == EN_DEBUG_TRIANGLE) ++triangles, height = p.points[0][1];
    }
    // 32 updates contain two multiples of sixteen, so the same line appears twice.
    EXPECT_EQ(printed, "Car outside 55.000000,-20.000000, markers L 4, R 4\nCar outside 55.000000,-20.000000, markers L 4, R 4\n");
    EXPECT_EQ(triangles, 4u) << "car 0's inner and outer segments";
    EXPECT_FLOAT_EQ(height, 80.5f) << "the car's height plus 80";
}

TEST_F(LimitsTest, AStadiumDrivenOnTheLineStaysInside) {
    CircuitPath path = makeStadium(100.0f, 40.0f, 10.0f);
    makeLimitLists(path.points(), 6.0f, 6.0f);
    begin(1);
    // Two laps in steps of 7 m take the car across the join between the end and the start of the
    // lists, where a clamped or remembered marker could give a wrong side.
    for (float s = 0.0f; s < path.length() * 2.0f; s += 7.0f) {
        enVector3 p, f;
        path.sample(s, 0.0f, p, f);
        cars[0]->place(p, f, 20.0f);
        worldTicks();
        ASSERT_EQ(state(0), 0) << "at " << s;
    }
}

TEST(gaPoliceManager, RemovesItsEntityAndWritesNothing) {
    resetRaceRules();
    // Police are switched on to show that the entity is removed even then.
    gaRaceData::instance().setUsingPolice(true);
    enEgg* egg = new enEgg();
    auto* police = new gaPoliceManager();
    EXPECT_EQ(police->className, enName("gaPoliceManager"));
    EXPECT_EQ(police->writeProperties(), nullptr);
    EXPECT_EQ(police->playerEnergy, enName("Race/Car0/PlayerEnergy"));
    EXPECT_EQ(police->policeDistance, enName("Race/Car0/PlayerPoliceDistance"));
    EXPECT_EQ(police->spawnPoints, enName("PoliceSpawnPoints"));
    EXPECT_EQ(police->playerFinished, enName("Race/Car0/Finished"));
    egg->setBehaviour(0, police);
    // The egg is dead as soon as the behaviour is set; the ticks that follow show that nothing is
    // written later either.
    EXPECT_TRUE(egg->isDead());
    worldTicks(3);
    EXPECT_FALSE(enBroker::instance().exists(enName("Race/Car0/PlayerEnergy")));
    EXPECT_FALSE(enBroker::instance().exists(enName("Race/Car0/PlayerPoliceDistance")));
    EXPECT_FALSE(gaPoliceManager::hasTable());
    EXPECT_EQ(gaPoliceManager::record(0), nullptr);
    resetRaceRules();
}
