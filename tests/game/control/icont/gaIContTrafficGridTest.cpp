// Traffic grid: cell operations with the grid's ends, the pair rules (side by side, slower car ahead), the
// aggressor rotation, five-car races and traffic races.
#include <gtest/gtest.h>

#include "engine/core/enEgg.h"
#include "game/control/icont/gaIContTrafficGrid.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/icontScenario.h"

using namespace sfTest;

namespace {
// Exercises the shared traffic grid, which keeps for each recorded car a row of 60 one-metre cells
// across the track, with cell 30 at the centre line. The cell operations are called directly on
// car 0's record. The other tests write distances and offsets into the progress table and speeds
// into the cars, then call update(), which works out neighbours, speed limits, the aggressor and
// the smoothed offsets from them. Grid and table are shared instances, so the state is reset
// before and after each test.
class TrafficGridTest : public ::testing::Test {
protected:
    void SetUp() override { resetDrivers(); }
    void TearDown() override {
        cars.clear();
        resetDrivers();
    }
    /// n cars on a 2 km straight with the centre-line behaviour started.
    gaCarProgressTable& race(int32_t n) {
        setMarkers("CentreLine", straightPoints(0, 201, 10));
        cars = makeMemoryCars(n, std::vector<int32_t>(size_t(n), 2));
        enEgg* egg = new enEgg();
        egg->setBehaviour(0, new gaRaceCentreLineAI());
        return *gaRaceCentreLineAI::progressTable();
    }
    // The straight runs along z, so the whole speed goes into that component.
    void setSpeed(int32_t car, float v) { cars[size_t(car)]->output->block.velocity = {0, 0, v}; }
    std::vector<std::unique_ptr<MemoryCar>> cars;
};

TEST_F(TrafficGridTest, CellOperationsStayInsideTheGrid) {
    race(1);
    gaIContTrafficGrid& g = gaIContTrafficGrid::instance();
    // This is a reference into the grid, so assigning a fresh CarRecord to it later wipes the
    // grid's own data for car 0.
    gaIContTrafficGrid::CarRecord& r = *g.record(0);

    g.markCells(0, 2.3f, 4.0f, 1.5f);  // 4 cells from 2 + 30 - 2
    for (int32_t c = 29; c <= 34; ++c) EXPECT_EQ(r.occupied[c], c >= 30 && c <= 33 ? 1 : 0) << c;
    EXPECT_EQ(r.time[31], 1.5f);
    g.markCells(0, 2.3f, 4.0f, 2.5f);  // a later time does not replace an earlier one
    EXPECT_EQ(r.time[31], 1.5f);
    g.markCells(0, -31.0f, 4.0f, 0.0f);  // partly outside: cells -3..0, only 0 is marked
    EXPECT_EQ(r.occupied[0], 1);

    struct FreeCase {
        const char* what;
        int32_t occupied;
        int32_t left;
    } frees[] = {
        {"54 cells without times are all freed", 54, 0},
        {"53 cells stay", 53, 53},
    };
    for (const FreeCase& c : frees) {
        r = gaIContTrafficGrid::CarRecord();
        for (int32_t k = 0; k < c.occupied; ++k) r.occupied[k] = 1;
        // Freeing sets in at 54 occupied cells of the 60. One cell fewer and the row is left as it
        // is.
        g.freeLatest(0);
        int32_t n = 0;
        for (int32_t k = 0; k < 60; ++k) n += r.occupied[k];
        EXPECT_EQ(n, c.left) << c.what;
    }

    // After the 54-cell grid is emptied, a lateral of -28 walks down only to cell 0.
    r = gaIContTrafficGrid::CarRecord();
    for (int32_t k = 0; k < 54; ++k) r.occupied[k] = 1;
    g.freeLatest(0);
    // Each walk stops after 6 free cells or at the end of the row, and the offset moves by half
    // the difference. From -28, cell 2, there are 6 up and 2 down, giving -26. From 29, the last
    // cell, there are 0 up and 6 down, giving 26.
    EXPECT_FLOAT_EQ(g.centreInGap(0, -28.0f), -28.0f + (6 - 2) * 0.5f);
    EXPECT_FLOAT_EQ(g.centreInGap(0, 29.0f), 29.0f + (0 - 6) * 0.5f);

    struct NearCase {
        const char* what;
        float current, desired;
        std::vector<int32_t> blocked;
        float expected;
    } nears[] = {
        {"free way to the desired cell", 0.0f, 4.7f, {}, 4.0f},
        {"a block on the way stops one short", 0.0f, 8.0f, {35}, 4.0f},
        {"downward stops above the block", 0.0f, -8.0f, {25}, -4.0f},
        {"on an occupied cell the nearest free one, lower first", 0.0f, 3.0f, {29, 30, 31}, -2.0f},
    };
    // Cell k stands for offset k - 30 and the answer is a whole cell, so 4.7 gives 4. Cell 35 is
    // offset 5, which ends the way up at 4. With 29 to 31 taken, offsets -2 and 2 are equally near
    // and the lower one wins.
    for (const NearCase& c : nears) {
        r = gaIContTrafficGrid::CarRecord();
        r.currentOffset = c.current;
        for (int32_t k : c.blocked) r.occupied[k] = 1;
        EXPECT_FLOAT_EQ(g.nearestFree(0, c.desired), c.expected) << c.what;
    }
    // An index without a record, negative or past the last car, answers 0.
    EXPECT_EQ(g.smoothedOffset(-1), 0.0f);
    EXPECT_EQ(g.speedLimit(7), 0.0f);
}

TEST_F(TrafficGridTest, CarsSideBySideBlockSteeringTowardEachOther) {
    gaCarProgressTable& t = race(2);
    gaIContTrafficGrid& g = gaIContTrafficGrid::instance();
    t.cars[0].distance = 500.0f;
    t.cars[1].distance = 500.5f;
    // Car 1 has the larger offset, which makes it car 0's right-hand neighbour and blocks car 0's
    // negative steering side. Seen from car 1 everything is mirrored.
    t.cars[0].offset = 0.0f;
    t.cars[1].offset = 2.0f;
    t.cars[0].farthestDistance = t.cars[1].farthestDistance = 500.0f;
    g.update();
    const gaIContTrafficGrid::CarRecord& a = *g.record(0);
    const gaIContTrafficGrid::CarRecord& b = *g.record(1);
    EXPECT_EQ(a.rightCar, 1);
    EXPECT_TRUE(a.rightAdjacent);
    EXPECT_TRUE(g.blocksNegativeSide(0));
    EXPECT_FALSE(g.blocksPositiveSide(0));
    EXPECT_EQ(b.leftCar, 0);
    EXPECT_TRUE(b.leftAdjacent);
    EXPECT_TRUE(g.blocksPositiveSide(1));
    EXPECT_FALSE(g.blocksNegativeSide(1));
}

TEST_F(TrafficGridTest, SlowerCarAheadLimitsThenTheAggressorPushes) {
    gaCarProgressTable& t = race(2);
    gaIContTrafficGrid& g = gaIContTrafficGrid::instance();
    t.cars[0].distance = t.cars[0].farthestDistance = 500.0f;
    // Car 1 is 6 m ahead and 2 m/s slower: near enough to count and being closed on, but not yet
    // close.
    t.cars[1].distance = t.cars[1].farthestDistance = 506.0f;
    setSpeed(0, 20.0f);
    setSpeed(1, 18.0f);
    g.update();
    const gaIContTrafficGrid::CarRecord& a = *g.record(0);
    EXPECT_TRUE(a.aheadNear);
    EXPECT_TRUE(a.aheadClosingFlag);
    EXPECT_FALSE(a.aheadClose);
    // The first update holds car 0 to 0.8 x 18 = 14.4. It also raises the aggressor count to 1, so
    // the second update lets it push at 1.5 x 18 = 27. The checks must sit between the two
    // updates.
    EXPECT_FLOAT_EQ(g.speedLimit(0), 0.8f * 18.0f);
    EXPECT_EQ(a.aggressor, 1);
    g.update();
    EXPECT_FLOAT_EQ(g.speedLimit(0), 1.5f * 18.0f);
}

TEST_F(TrafficGridTest, AggressorMovesEvery211Ticks) {
    race(4);
    gaIContTrafficGrid& g = gaIContTrafficGrid::instance();
    EXPECT_EQ(g.aggressorIndex(), 3);
    const int32_t expected[] = {0, 1, 2, 3, 0};
    // The role starts at the last of the four cars, so the first change wraps round to car 0. Each
    // round makes 211 updates, and right after the change the chosen car holds 100 and the others
    // 0.
    for (int32_t e : expected) {
        for (int32_t k = 0; k < 210; ++k) g.update();
        g.update();
        EXPECT_EQ(g.aggressorIndex(), e);
        for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(g.record(i)->aggressor, i == e ? 100 : 0);
    }
}

TEST_F(TrafficGridTest, FiveCarsKeepTheirStartingOffsets) {
    for (int32_t i = 0; i < 5; ++i) setCarFloat("Race/Car%d/CarOffsetFromCentre", i, 0.5f * float(i));
    gaCarProgressTable& t = race(5);
    for (int32_t i = 0; i < 5; ++i) setCarFloat("Race/Car%d/CarOffsetFromCentre", i, 0.5f * float(i));
    gaIContTrafficGrid& g = gaIContTrafficGrid::instance();
    for (int32_t i = 0; i < 4; ++i) t.cars[i].farthestDistance = 200.0f;
    // Repeated updates must leave the offsets where they started, without drifting toward the
    // centre.
    for (int32_t k = 0; k < 100; ++k) g.update();
    for (int32_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(g.smoothedOffset(i), 0.5f * float(i)) << i;
    // Car 4 was given an offset of 2, but only the first four cars have records, so the query
    // falls back to 0.
    EXPECT_EQ(g.smoothedOffset(4), 0.0f);  // no record
    EXPECT_EQ(g.recordCount(), 4);
}

TEST_F(TrafficGridTest, TrafficRaceIgnoresTheBaseOffsetFromTheStart) {
    gaCarProgressTable& t = race(1);
    gaRaceData::instance().setUsingTraffic(true);
    gaIContTrafficGrid& g = gaIContTrafficGrid::instance();
    // A base offset of 5 would show up in the smoothed offset if it were still blended in. In a
    // traffic race the first update already gives the target offset alone.
    g.record(0)->baseOffset = 5.0f;
    t.cars[0].farthestDistance = 0.0f;  // on the start line: s would be 1
    g.update();
    EXPECT_FLOAT_EQ(g.smoothedOffset(0), g.record(0)->targetOffset);
}
}  // namespace
