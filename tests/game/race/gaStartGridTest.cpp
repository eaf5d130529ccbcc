// The start grid: slots for 0, 1, 2 and 4 cars, cars that do not race, the start lists a scene may
// lack, the ground probe, the debug restart and counts out of range.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enBrokerValue.h"
#include "engine/core/enMatrix44.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaStartGrid.h"
#include "tests/support/raceStartScene.h"

namespace {
// Lays out cars on a start line with gaStartGrid::layOut and compares the transforms it leaves in
// the broker with positions worked out by hand. A test adds the marker lists, makes the cars and
// then calls layOut, which finds both by itself, since only the car count is passed in. Results
// are read back through carKey(), so the broker is the shared state. The scene is reset before and
// after each test, and the table tests reset it again for each row, so that no transform from one
// row can satisfy the next.
class gaStartGridTest : public ::testing::Test {
protected:
    void SetUp() override { sfTest::resetRaceStart(); }
    void TearDown() override { sfTest::resetRaceStart(); }

    static enBroker& broker() { return enBroker::instance(); }
    // The buffer holds the key for an int of any size: 18 fixed characters, at most 11 for the
    // number and the terminator make 30. Car 3 gives Race/Car3/Transform.
    static enName carKey(int car) {
        char text[40];
        std::snprintf(text, sizeof text, "Race/Car%d/Transform", car);
        return enName(text);
    }
    // The matrix is read as 16 floats in row order, so row 3, the translation, sits at indices 12
    // to 14.
    static enVector3 position(int car) {
        const float* m = broker().getMatrix(carKey(car));
        return {m[12], m[13], m[14]};
    }
    static void expectAt(int car, enVector3 expected, const char* why = "") {
        const enVector3 p = position(car);
        EXPECT_NEAR(p.x, expected.x, 1e-4f) << "car " << car << " " << why;
        EXPECT_NEAR(p.y, expected.y, 1e-4f) << "car " << car << " " << why;
        EXPECT_NEAR(p.z, expected.z, 1e-4f) << "car " << car << " " << why;
    }
    // Compares without a tolerance: a car that was never placed reads back as the exact identity,
    // while a placed car has at least a translation.
    static bool isIdentity(int car) {
        const float* m = broker().getMatrix(carKey(car));
        const enMatrix44 id = enMatrix44::identity();
        for (int i = 0; i < 16; ++i)
            if (m[i] != (&id.m[0][0])[i]) return false;
        return true;
    }
};

// A line from (10, 2, 5) to (10, 4, 15): F = +z, S = (-1, 0, 0), midpoint (10, 3, 10).
const enVector3 kA{10, 2, 5}, kB{10, 4, 15}, kMid{10, 3, 10}, kF{0, 0, 1}, kS{-1, 0, 0};
// f moves along the line from marker 0 to marker 1, and s moves away from it against kS. As kS is
// (-1, 0, 0), s adds to x: slot(-3, 2.25f) is (12.25, 3, 7) and slot(3, 22.25f) is (32.25, 3, 13).
// The height stays at the midpoint's 3.
enVector3 slot(float f, float s) { return kMid + kF * f - kS * s; }
}  // namespace

// With two or more cars the highest index takes the first slot, at +3, and the side changes with
// each slot after it. With four cars each slot also lies 10 m further back than the one before, so
// car 3 is at 2.25 and car 0 at 32.25.
TEST_F(gaStartGridTest, SlotsForZeroOneTwoAndFourCars) {
    const struct {
        int cars;
        std::vector<enVector3> expected;  // by car index
        const char* shows;
    } cases[] = {
        {0, {}, "no car, no slot"},
        {1, {slot(-3, 2.25f)}, "a single car stands 3 m towards marker 0"},
        {2, {slot(-3, 2.25f), slot(3, 2.25f)}, "two cars side by side, the second slot not set back"},
        {4, {slot(-3, 32.25f), slot(3, 22.25f), slot(-3, 12.25f), slot(3, 2.25f)}, "the highest index in front"},
    };
    for (const auto& c : cases) {
        sfTest::resetRaceStart();
        sfTest::addStartLine("StartArea", kA, kB);
        std::vector<enEgg*> eggs = sfTest::makeCars(c.cars);
        EXPECT_EQ(gaStartGrid::layOut(c.cars), c.cars) << c.shows;
        for (int car = 0; car < c.cars; ++car) {
            expectAt(car, c.expected[size_t(car)]);
            const float* m = broker().getMatrix(carKey(car));
            // The line climbs 2 m between its markers, yet the expected axes are level: kF has no
            // y part and the up element m[5] is exactly 1.
            EXPECT_EQ(m[0], kF.x);
            EXPECT_EQ(m[2], kF.z) << "row 0 runs from marker 0 to marker 1";
            EXPECT_EQ(m[5], 1.0f);
            EXPECT_EQ(m[8], kS.x) << "row 2 faces across the line, marker 1 on the right";
            EXPECT_EQ(m[10], kS.z);
            // m[3][2] of the entity and m[14] of the broker's copy are the same element, the z
            // translation, as 3 * 4 + 2 = 14.
            EXPECT_EQ(eggs[size_t(car)]->part3d()->transform.m[3][2], m[14]) << "the entity stands there too";
        }
        EXPECT_TRUE(isIdentity(c.cars)) << c.shows << ": the car past the count keeps its default";
    }
}

TEST_F(gaStartGridTest, APoliceCarBetweenRacersLeavesItsSlotEmptyAndStandsAtTheLastSlot) {
    sfTest::addStartLine("StartArea", kA, kB);
    std::vector<enEgg*> eggs = sfTest::makeCars(4, {1, 2, 6, 2});
    // The answer counts the cars given a racing slot, not the cars moved: car 2 is placed as well
    // but is not among the three.
    EXPECT_EQ(gaStartGrid::layOut(4), 3);
    expectAt(3, slot(3, 2.25f));
    expectAt(1, slot(3, 22.25f), "car 2's slot stays empty");
    expectAt(0, slot(-3, 32.25f));
    // Slots keep coming while fewer than n + 1 are used: the walk ends with the sixth slot, which
    // the police car takes, out of every collision.
    expectAt(2, slot(-3, 52.25f));
    EXPECT_EQ(eggs[2]->collisionMask, 0u);
    EXPECT_EQ(eggs[1]->collisionMask, 1u);
}

// If the traffic row counted, car 0 would be third in a grid of three and stand at slot(3,
// 22.25f), as in the debug restart test. Here it still gets the front distance of 2.25.
TEST_F(gaStartGridTest, TrafficOnlyRowsDoNotMoveTheLineBack) {
    sfTest::addStartLine("StartArea", kA, kB);
    sfTest::makeCars(3, {1, 5, 5});
    EXPECT_EQ(gaStartGrid::layOut(3), 1);
    // Row 0 holds the two traffic cars and is not counted, so the next row starts at the line again.
    expectAt(0, slot(3, 2.25f));
    expectAt(1, slot(-3, 12.25f), "the traffic cars stand at the last slot");
    expectAt(2, slot(-3, 12.25f));
}

TEST_F(gaStartGridTest, StartListsTheSceneMayLack) {
    const struct {
        int startType;
        const char* lists[2];
        bool placed;
        const char* shows;
    } cases[] = {
        {4, {"StartArea", nullptr}, true, "a rolling start without its list uses StartArea"},
        {4, {"RollingStartArea", nullptr}, true, "a rolling start with its own list"},
        {0, {"RollingStartArea", nullptr}, false, "a standing start never uses the rolling list"},
        {4, {nullptr, nullptr}, false, "no list: nothing is placed"},
    };
    for (const auto& c : cases) {
        sfTest::resetRaceStart();
        gaRaceData::instance().setStartType(c.startType);
        // Unused places in the table are null and add no list, so a row can leave the scene
        // without a start line.
        for (const char* name : c.lists)
            if (name) sfTest::addStartLine(name, kA, kB);
        sfTest::makeCars(2);
        EXPECT_EQ(gaStartGrid::layOut(2), c.placed ? 2 : 0) << c.shows;
        EXPECT_EQ(isIdentity(0), !c.placed) << c.shows;
    }
}

TEST_F(gaStartGridTest, ARollingListWinsOverTheStandingOne) {
    gaRaceData::instance().setStartType(4);
    sfTest::addStartLine("StartArea", kA, kB);
    sfTest::addStartLine("RollingStartArea", {0, 0, 0}, {10, 0, 0});
    sfTest::makeCars(1);
    gaStartGrid::layOut(1);
    // The rolling line has its midpoint at (5, 0, 0) and F = (1, 0, 0): 3 m towards marker 0 makes
    // x 2, and the 2.25 m offset now runs along -z. The StartArea line would have given (12.25, 3,
    // 7).
    expectAt(0, {2, 0, -2.25f});
}

TEST_F(gaStartGridTest, AListOfOneMarkerPlacesNoCarAndSaysWhich) {
    enMarkerList* list = enMarkerListRegistry::instance().create(enName("StartArea"));
    list->append({1, 2, 3, 0, 0, 0});
    sfTest::makeCars(2);
    // The capture has to begin before layOut prints, and GetCapturedStdout ends it; GoogleTest
    // allows one stdout capture at a time.
    testing::internal::CaptureStdout();
    EXPECT_EQ(gaStartGrid::layOut(2), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("gaStartGrid: the marker list StartArea has 1 marker(s)"), std::string::npos) << out;
    EXPECT_TRUE(isIdentity(0));
}

TEST_F(gaStartGridTest, TheGroundUnderEachSlotOnlyWhenTheLandscapeCollides) {
    sfTest::FlatGroundTester ground(-7.0f);
    enCollisionQuery::instance().segmentTester = &ground;
    sfTest::addStartLine("StartArea", kA, kB);
    sfTest::makeCars(2);

    // The three calls share one scene and one tester. Since starts is still empty after the second
    // call, the two entries found after the third belong to that call alone, one for each car.
    gaStartGrid::layOut(2);
    EXPECT_TRUE(ground.starts.empty()) << "no Landscape entity: no probe";
    expectAt(0, slot(-3, 2.25f));

    enEgg* landscape = sfTest::makeLandscape(0);
    gaStartGrid::layOut(2);
    EXPECT_TRUE(ground.starts.empty()) << "a landscape with mask 0 takes part in no test";

    landscape->collisionMask = 4;
    gaStartGrid::layOut(2);
    ASSERT_EQ(ground.starts.size(), 2u);
    const enVector3 s = slot(3, 2.25f);
    // A slot height of 3 gives a probe from 18 down to -12, which passes the ground at -7.
    EXPECT_FLOAT_EQ(ground.starts[0].y, s.y + 15.0f);
    EXPECT_FLOAT_EQ(ground.ends[0].y, s.y - 15.0f);
    EXPECT_EQ(ground.entities[0], landscape);
    // The car stands 0.5 m above the hit, -7 + 0.5 = -6.5, while x and z remain those of the slot.
    expectAt(1, {s.x, -6.5f, s.z});
    enCollisionQuery::instance().resetToDefaults();
}

TEST_F(gaStartGridTest, ADebugRestartPlacesOnlyCarZeroWhereItWas) {
    sfTest::addStartLine("StartArea", kA, kB);
    sfTest::makeCars(3);
    broker().setBool(enName("Race/Debug"), true);
    const float other[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};
    broker().setMatrix(carKey(1), other);

    gaStartGrid::layOut(3);
    const enName restart("Physics/Car0/Transform");
    EXPECT_TRUE(broker().value(restart).flags() & EN_BF_PERSISTENT) << "no restart point yet: the key is kept for the next run";
    EXPECT_EQ(broker().group(restart), enName("dev"));
    expectAt(0, slot(3, 22.25f), "and the normal grid follows");

    const float was[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 40, 41, 42, 1};
    broker().setMatrix(restart, was);
    // The first layOut moved car 1 to its grid slot, so the known transform is written again
    // before the second call, which must leave it alone.
    broker().setMatrix(carKey(1), other);
    EXPECT_EQ(gaStartGrid::layOut(3), 1);
    expectAt(0, {40, 41, 42});
    expectAt(1, {7, 8, 9}, "the other cars keep what the broker held");
}

TEST_F(gaStartGridTest, CountsBeyondTheTableAreCut) {
    sfTest::addStartLine("StartArea", kA, kB);
    sfTest::makeCars(16);
    testing::internal::CaptureStdout();
    EXPECT_EQ(gaStartGrid::layOut(40), 16);
    EXPECT_EQ(gaStartGrid::layOut(-3), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("gaStartGrid: 40 cars asked for"), std::string::npos) << out;
    EXPECT_NE(out.find("gaStartGrid: -3 cars asked for"), std::string::npos) << out;
    // The count of -3 moves nothing, so car 15, the last of the 16, is still in the front slot
    // where the first call put it.
    expectAt(15, slot(3, 2.25f));
}
