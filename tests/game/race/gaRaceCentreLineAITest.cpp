// Centre-line progress: the projection's worked values, the marker searches, bad marker lists, the split
// table, split and lap counting with the closed-circuit finish, ranking and the finish-time order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enResourceRef.h"
#include "engine/ui/gaLocal.h"
#include "game/hud/gaHudAiVoice.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaLapTimeTable.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceData.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
// Sets up marker lists and cars, starts the centre-line behaviour and reads its results from the
// broker, the lap table or the behaviour itself. Track, lap count, mode and player count go in
// before startLine, because the length, split table and lap table are already read right after it.
// Tests that drive cars use a KinematicDrive, which moves them earlier in the same update.
class CentreLineTest : public ::testing::Test {
protected:
    void SetUp() override { resetRaceRules(); }
    void TearDown() override { resetRaceRules(); }

    static gaRaceData& race() { return gaRaceData::instance(); }
    /// The centre-line behaviour on its own entity, started now.
    gaRaceCentreLineAI* startLine() {
        enEgg* egg = new enEgg();
        egg->tickPriority = 1;
        auto* line = new gaRaceCentreLineAI();
        egg->setBehaviour(0, line);
        return line;
    }
    /// The U-shaped line (0,0,0) (10,0,0) (20,0,0) (20,0,10) (10,0,10) (0,0,10): length 50, 6 markers, s = 50/7.
    static void uShape() {
        setMarkers("CentreLine", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, 0, 10}, {10, 0, 10}, {0, 0, 10}});
    }
    /// A stadium of 153 markers whose closing segment (from the last marker back to marker 0) is 400 m long.
    static CircuitPath stadium() { return makeStadium(400.0f, 50.0f, 10.0f); }
    /// A driving script on its own entity at tick priority 3 (before the rules).
    KinematicDrive* drive(const CircuitPath& path) {
        // The script keeps a pointer to its path, so the path is copied to the heap. The caller's
        // own copy may then go out of scope, and growth of the vector does not move the one in
        // use.
        paths.push_back(std::make_unique<CircuitPath>(path));
        enEgg* egg = new enEgg();
        egg->tickPriority = 3;
        auto* d = new KinematicDrive(paths.back().get());
        egg->setBehaviour(0, d);
        // Handed back so that the test can add riders before the first update.
        return d;
    }
    // Outlives TearDown, so no path goes away while a driving script may still refer to it.
    std::vector<std::unique_ptr<CircuitPath>> paths;
};

// One car position with the query fields that locate is to write. A last marker of -1 asks for a
// search of the whole line; another value starts the search near that marker.
struct LocateCase {
    const char* what;
    enVector3 car;
    int32_t last;
    int32_t marker;
    // 1 when the matched marker lies ahead of the car, which makes the distance the marker number
    // minus the part still to go; 0 when it lies behind, and the part already covered is added.
    int32_t inFront;
    float distance;  // in marker spacings
    float offset;
    enVector3 closest;
};
}  // namespace

TEST_F(CentreLineTest, LocateGivesTheWorkedValuesOnAU) {
    uShape();
    gaRaceCentreLineAI* line = startLine();
    // Six markers give 50 / 7, about 7.14, although neighbouring markers are 10 m apart. Distances
    // on this line are therefore not metres driven.
    const float s = 50.0f / 7.0f;
    EXPECT_FLOAT_EQ(line->trackLength(), 50.0f) << "the line is not closed: the last marker does not join marker 0";
    EXPECT_FLOAT_EQ(line->markerSpacing(), s) << "s = L / (N + 1)";
    // Published at the start, with no update needed.
    EXPECT_FLOAT_EQ(enBroker::instance().getFloat(enName("Race/TotalDistance")), 50.0f);
    const LocateCase cases[] = {
        {"between markers 0 and 1, nearer the segment towards 1", {4, 0, 1}, -1, 0, 0, 0.4f, 1.0f, {4, 0, 0}},
        {"before marker 0, nearer the segment towards the last marker", {-1, 0, 3}, -1, 0, 1, -0.3f, 1.0f, {0, 0, 3}},
        {"behind marker 2 on the first leg", {17, 0, -2}, -1, 2, 1, 2.0f - 0.3f, 2.0f, {17, 0, 0}},
        {"on the way back behind marker 4, on the side that counts negative", {14, 0, 12}, 3, 4, 1, 4.0f - 0.4f, -2.0f, {14, 0, 10}},
        {"heights play no part", {4, 30, 1}, -1, 0, 0, 0.4f, 1.0f, {4, 0, 0}},
    };
    for (const LocateCase& c : cases) {
        gaCentreLineQuery q;
        q.position = c.car;
        q.lastMarker = c.last;
        // An arbitrary earlier distance, there to be seen moving into previousDistance.
        q.distance = 123.0f;
        EXPECT_EQ(line->locate(q, 0), c.marker) << c.what;
        EXPECT_EQ(q.lastMarker, c.marker) << c.what;
        EXPECT_EQ(q.inFront, c.inFront) << c.what;
        // For the first case the car is 4 m into a 10 m segment: 0.4 * 50 / 7 is about 2.86, not
        // 4. In the third it is 3 m short of marker 2, giving 1.7 spacings.
        EXPECT_NEAR(q.distance, c.distance * s, 1e-4) << c.what;
        EXPECT_FLOAT_EQ(q.previousDistance, 123.0f) << c.what << ": the old distance moves to the previous one";
        EXPECT_NEAR(q.offset, c.offset, 1e-5) << c.what;
        EXPECT_NEAR(q.closestPoint.x, c.closest.x, 1e-5) << c.what;
        EXPECT_EQ(q.closestPoint.y, 0.0f) << c.what;
        EXPECT_NEAR(q.closestPoint.z, c.closest.z, 1e-5) << c.what;
    }
}

TEST_F(CentreLineTest, SearchesKeepTheirLimits) {
    uShape();
    gaRaceCentreLineAI* line = startLine();
    // Measured from marker 0: 300² + 100² = 100000. The next position gives 90000 + 9980.01, just
    // inside.
    EXPECT_EQ(line->findNearestMarker({-300, 0, -100}), -1) << "d² of exactly 100000 is not strictly under the limit";
    EXPECT_EQ(line->findNearestMarker({-300, 0, -99.9f}), 0);
    EXPECT_EQ(line->findNearestMarker({5, 0, 0}), 0) << "of equally near markers the first wins";

    gaCentreLineQuery far;
    // Marker 2 at (20, 0, 0) and the closest one at (20, 0, 10) are both far beyond the limit:
    // 380² + 390² = 296500. Both the local and the full search come up empty.
    far.position = {400, 0, 400};
    far.lastMarker = 2;
    far.distance = 7.0f;
    EXPECT_EQ(line->locate(far, 0), -1);
    EXPECT_EQ(far.lastMarker, 2) << "no match leaves the record unchanged";
    EXPECT_EQ(far.distance, 7.0f);
}

TEST_F(CentreLineTest, LocalSearchKeepsToTheCarsHeightAndDoesNotWrap) {
    // A line of 100 markers round a ring with a bridge: marker 4 stands 80 m up.
    makeRing(100, 160.0f);
    enMarkerList* list = enMarkerListRegistry::instance().find(enName("CentreLine"));
    // Raised before the behaviour starts, so that it works from the changed line from the
    // beginning.
    list->markers[4].y = 80.0f;
    gaRaceCentreLineAI* line = startLine();
    const enMarker& m4 = list->markers[4];
    gaCentreLineQuery onBridge;
    // 5 m below the raised marker, and so within the 50 m of height the local search allows. The
    // second car, at height 0, is 80 m below it and must match another marker although this one is
    // nearest on the plan.
    onBridge.position = {m4.x, 75.0f, m4.z};
    onBridge.lastMarker = 3;
    EXPECT_EQ(line->locate(onBridge, 0), 4) << "only the bridge marker lies within 50 m in height";
    gaCentreLineQuery under;
    under.position = {m4.x, 0.0f, m4.z};
    under.lastMarker = 3;
    EXPECT_NE(line->locate(under, 0), 4) << "a car under the bridge is not on it";

    const enMarker& m0 = list->markers[0];
    gaCentreLineQuery atStart;
    // Half a metre from marker 0, yet the local search looks no further than ten markers back from
    // the last one and stops at the end of the list.
    atStart.position = {m0.x + 0.5f, 0.0f, m0.z};
    atStart.lastMarker = 99;
    EXPECT_EQ(line->locate(atStart, 0), 99) << "the window 89..99 is clamped, not wrapped to marker 0";
    // The car is past marker 99 on the segment leading back to marker 0, so its distance exceeds
    // 99 spacings instead of dropping to about 0.
    EXPECT_GT(atStart.distance, 99.0f * line->markerSpacing());
    atStart.lastMarker = -1;
    EXPECT_EQ(line->locate(atStart, 0), 0) << "the full search finds marker 0";
}

TEST_F(CentreLineTest, LeavingTheLastMarkerMatchesMarkerZeroOnlyFromTheFullSearch) {
    const CircuitPath path = stadium();
    gaRaceCentreLineAI* line = startLine();
    const int32_t n = int32_t(path.points().size());
    const float s = line->markerSpacing();
    gaCentreLineQuery q;
    // Begins exactly on the last marker with the one before it as the previous match, so the local
    // search moves on by one.
    q.position = path.points()[size_t(n - 1)];
    q.lastMarker = n - 2;
    ASSERT_EQ(line->locate(q, 0), n - 1);
    // Along the closing segment (from (-400, 0, 0) towards marker 0 at the origin) the last marker holds
    // until the car is 316 m from it; then marker 0 is found behind the car.
    for (float x = -390.0f; x <= -80.0f; x += 10.0f) {
        q.position = {x, 0, 0};
        const int32_t k = line->locate(q, 0);
        // The limit is the square root of 100000, about 316.2 m. At x = -90 the car is 310 m from
        // the last marker and keeps it. At x = -80 it is 320 m away, the local search fails and
        // the full search finds marker 0. There the car is 80 m short of it on a 400 m segment, a
        // distance of -0.2 spacings.
        if (x + 400.0f < 316.2f) {
            EXPECT_EQ(k, n - 1) << x;
            EXPECT_GT(q.distance, float(n - 1) * s) << x;
        } else {
            EXPECT_EQ(k, 0) << x;
            EXPECT_EQ(q.inFront, 1) << x;
            EXPECT_LT(q.distance, 0.0f) << x << ": before the line";
        }
    }
}

TEST_F(CentreLineTest, BadMarkerListsGiveFiniteValues) {
    // distanceZero marks the cases where the distance must be exactly 0; the others need only be
    // finite.
    struct Case {
        const char* what;
        std::vector<enVector3> markers;
        enVector3 car;
        float length;
        bool distanceZero;
    };
    const Case cases[] = {
        {"no list at all", {}, {3, 0, 1}, 0.0f, true},
        {"every marker at one point: L = 0", {{5, 0, 5}, {5, 0, 5}, {5, 0, 5}}, {3, 0, 1}, 0.0f, true},
        {"a zero-length segment towards marker 1 gives f = 0", {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}},
         {-3, 0, 1}, 20.0f, true},
        {"the other side of it", {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {3, 0, 1}, 20.0f, false},
    };
    for (const Case& c : cases) {
        resetRaceRules();
        // Leaves the list unregistered when there are no markers. The end of the test registers
        // one that is empty, and that must behave the same way.
        if (!c.markers.empty()) setMarkers("CentreLine", c.markers);
        auto cars = makeMemoryCars(1);
        cars[0]->place(c.car, {1, 0, 0}, 0.0f);
        gaRaceCentreLineAI* line = startLine();
        worldTicks(2);
        EXPECT_FLOAT_EQ(line->trackLength(), c.length) << c.what;
        const float d = carFloat("Race/Car%d/CarDistanceAroundTrack", 0);
        const float p = carFloat("Race/Car%d/Progress", 0);
        EXPECT_TRUE(std::isfinite(d)) << c.what;
        EXPECT_TRUE(std::isfinite(p)) << c.what;
        EXPECT_TRUE(std::isfinite(carFloat("Race/Car%d/CarOffsetFromCentre", 0))) << c.what;
        // A length of 0 cannot serve as a divisor, so progress has to be given its own value here.
        if (c.length == 0.0f) {
            EXPECT_EQ(p, 0.0f) << c.what << ": no length gives progress 0";
        }
        if (c.distanceZero) {
            EXPECT_EQ(d, 0.0f) << c.what;
        }
        // Ranking does not depend on a usable line: a lone car is first in every case.
        EXPECT_EQ(carInt("Race/Car%d/Position", 0), 1) << c.what;
    }
    resetRaceRules();
    setMarkers("CentreLine", {});
    gaRaceCentreLineAI* line = startLine();
    // The spacing falls back to 1, not 0, and a search on such a line finds nothing.
    EXPECT_EQ(line->markerSpacing(), 1.0f) << "an empty list counts as none";
    gaCentreLineQuery q;
    EXPECT_EQ(line->locate(q, 0), -1);
}

TEST_F(CentreLineTest, SplitTablesFromQuartersOrSplitPoints) {
    makeRing(100, 160.0f);
    gaRaceCentreLineAI* line = startLine();
    ASSERT_EQ(line->splitCount(), 4);
    // 100 markers in four parts, with the finish stored last as marker 0, so its split distance is
    // 0 as well.
    const int32_t quarters[] = {25, 50, 75, 0};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(line->splitMarker(k), quarters[k]) << k;
        EXPECT_FLOAT_EQ(line->splitDistance(k), float(quarters[k]) * line->markerSpacing()) << k;
    }

    resetRaceRules();
    const CircuitPath ring = makeRing(100, 160.0f);
    std::vector<enVector3> splits;
    // 25 points, each on a marker, numbered 2, 5, 8 and so on. The 20th is 2 + 3 * 19 = 59; the
    // five after it do not fit.
    for (int32_t i = 0; i < 25; ++i) splits.push_back(ring.points()[size_t(2 + 3 * i)]);
    setMarkers("SplitPoints", splits);
    // Cars and laps are set before the start because the lap table gets its size there.
    race().setNumCars(2);
    race().setNumLaps(3);
    // Assigned again after the reset, so the behaviour of the first half is not used any more.
    line = startLine();
    ASSERT_EQ(line->splitCount(), 21) << "the first 20 split markers, then the finish";
    EXPECT_EQ(line->splitMarker(19), 59);
    EXPECT_EQ(line->splitMarker(20), 0);
    EXPECT_EQ(gaLapTimeTable::instance().splits(), 21);
    EXPECT_EQ(gaLapTimeTable::instance().laps(), 3);
    EXPECT_EQ(gaLapTimeTable::instance().cars(), 2);

    resetRaceRules();
    makeRing(100, 160.0f);
    // A negative count must end up as no laps, not as a table size.
    race().setNumLaps(-4);
    startLine();
    EXPECT_EQ(gaLapTimeTable::instance().laps(), 0) << "a negative lap count gives an empty table";
}

TEST_F(CentreLineTest, SplitsCountOnlyIntoTheNextSegment) {
    const CircuitPath path = stadium();
    // Three splits close together on the first straight, at markers 10, 12 and 30.
    setMarkers("SplitPoints", {path.points()[10], path.points()[12], path.points()[30]});
    // The memory cars are kept in a local so that they live as long as the updates below.
    auto cars = makeMemoryCars(1);
    race().setNumLaps(2);
    gaRaceCentreLineAI* line = startLine();
    ASSERT_EQ(line->splitCount(), 4);
    // Puts the car at x on the first straight, sets its clock and runs one update. A split counts
    // by where the car was on the update before, so the order of these calls matters.
    auto at = [&](float x, float time) {
        cars[0]->place({x, 0, 1}, {1, 0, 0}, 0.0f);
        setCarFloat("Race/Car%d/Time", 0, time);
        worldTicks();
    };
    // From just before the line to just past it, as at a race start.
    at(-5.5f, 0.0f);
    at(5.5f, 0.1f);
    EXPECT_EQ(carInt("Race/Car%d/CarCurrentSegment", 0), 0) << "the line at the start is no lap: the car is in segment 0";
    // From before split 0 at x 100 to past split 1 at x 120 in a single update. The last split
    // crossed is 1 while the next one due is 0, so neither is recorded.
    at(95.5f, 1.0f);
    at(125.5f, 2.0f);
    EXPECT_EQ(carInt("Race/Car%d/CarCurrentSegment", 0), 0) << "jumping over two splits records only the last: not the next";
    EXPECT_EQ(gaLapTimeTable::instance().getSplitTime(0, 0, 0), 0.0f);
    // Back over both splits without recording anything, then forward over split 0 alone, which is
    // now the one due.
    at(115.5f, 3.0f);
    at(98.5f, 3.5f);
    at(102.5f, 4.0f);
    EXPECT_EQ(carInt("Race/Car%d/CarCurrentSegment", 0), 1) << "forward over split 0 enters segment 1";
    EXPECT_FLOAT_EQ(gaLapTimeTable::instance().getSplitTime(0, 0, 0), 4.0f);
    // The same crossing a second later. Split 1 is due by now, so the time of 4.0 must not be
    // overwritten.
    at(98.5f, 4.5f);
    at(102.5f, 5.0f);
    EXPECT_EQ(carInt("Race/Car%d/CarCurrentSegment", 0), 1) << "backwards and forwards again counts nothing";
    EXPECT_FLOAT_EQ(gaLapTimeTable::instance().getSplitTime(0, 0, 0), 4.0f);
    EXPECT_EQ(gaLapTimeTable::instance().getLapTime(0, 3), 0.0f) << "a lap past the table reads 0";
}

TEST_F(CentreLineTest, LapsEndTheRaceWithTheLastLapAndNeverWithoutLaps) {
    for (int32_t laps : {3, 0}) {
        resetRaceRules();
        const CircuitPath path = stadium();
        auto cars = makeMemoryCars(1);
        race().setNumLaps(laps);
        KinematicDrive* d = drive(path);
        // The car starts 20.37 m before the line, 3 m to one side, and moves 25 m an update. The
        // function receives the loops completed, so a test can change speed from lap to lap.
        d->riders.push_back({cars[0].get(), -20.37f, 3.0f, [](int32_t) { return 25.0f; }, 0});
        startLine();
        int32_t lapsSeen = 0, finishedAtLap = -1;
        // The bound of 400 updates ends the loop even if laps are not counted.
        for (int32_t t = 0; t < 400 && lapsSeen < 4; ++t) {
            // The test supplies the race clock itself, at 30 updates a second.
            setCarFloat("Race/Car%d/Time", 0, float(t) / 30.0f);
            worldTicks();
            const int32_t lap = carInt("Race/Car%d/CurrentLap", 0);
            if (lap != lapsSeen) {
                EXPECT_EQ(lap, lapsSeen + 1) << laps << " laps: one lap at a time";
                lapsSeen = lap;
            }
            // Keeps the lap at which the flag was first seen. The car drives on after that, which
            // is how the fourth lap gets counted even in a three-lap race.
            if (finishedAtLap < 0 && carBool("Race/Car%d/Finished", 0)) finishedAtLap = lap;
        }
        EXPECT_EQ(lapsSeen, 4) << laps << " laps: laps are counted either way";
        if (laps == 3) {
            EXPECT_EQ(finishedAtLap, 3) << "the third lap ends the race";
            EXPECT_EQ(carInt("Race/Car%d/RaceState", 0), 3);
        } else {
            EXPECT_EQ(finishedAtLap, -1) << "a race without laps never ends by laps";
        }
    }
}

TEST_F(CentreLineTest, LapTimesAreTheTimeOfEachLap) {
    const CircuitPath path = stadium();
    auto cars = makeMemoryCars(1);
    race().setNumLaps(2);
    KinematicDrive* d = drive(path);
    // The second lap is driven slower than the first, so a lap time cannot be mistaken for another
    // lap's or for the total.
    d->riders.push_back({cars[0].get(), -20.37f, 0.0f, [](int32_t loops) { return loops < 1 ? 25.0f : 20.0f; }, 0});
    startLine();
    // Entry 0 stays 0, the start of the clock. Entry 1 is the time the first lap ended and entry 2
    // the second, so a lap's time is the difference of two neighbours.
    float lapStart[3] = {0, 0, 0};
    int32_t lap = 0;
    for (int32_t t = 1; t < 300 && lap < 2; ++t) {
        setCarFloat("Race/Car%d/Time", 0, float(t) / 30.0f);
        worldTicks();
        // Read after the update with the same clock value the behaviour saw, so the comparison
        // needs no allowance for a late reading.
        if (carInt("Race/Car%d/CurrentLap", 0) != lap) lapStart[++lap] = float(t) / 30.0f;
    }
    ASSERT_EQ(lap, 2);
    gaLapTimeTable& table = gaLapTimeTable::instance();
    EXPECT_FLOAT_EQ(table.getLapTime(0, 0), lapStart[1]) << "lap 0 ends at the first crossing after a lap";
    EXPECT_NEAR(table.getLapTime(0, 1), lapStart[2] - lapStart[1], 1e-5);
    EXPECT_FLOAT_EQ(table.getSplitTime(0, 1, 3), table.getLapTime(0, 1)) << "the finish is the last split";
    EXPECT_GT(table.getSplitTime(0, 1, 0), 0.0f);
    // Split times run from the start of their lap, so they must rise from split to split. With
    // quarter splits, 0 to 2 are on the way and 3 is the finish.
    EXPECT_LT(table.getSplitTime(0, 1, 0), table.getSplitTime(0, 1, 1));
    EXPECT_LT(table.getSplitTime(0, 1, 1), table.getSplitTime(0, 1, 2));
    EXPECT_GT(carFloat("Race/Car%d/CarTotalDistanceAroundTrack", 0), 0.9f * 1514.0f)
        << "the farthest distance sits at the lap's end";
}

TEST_F(CentreLineTest, LapRecordsByRaceKind) {
    // set tells whether the first lap should replace the record; otherwise the broker value must
    // stay exactly as given.
    struct Case {
        const char* what;
        float record;
        bool network;
        int32_t mode;
        bool set;
    };
    const Case cases[] = {
        {"no record set: a local race sets none", 0.0f, false, 0, false},
        {"a slower record is beaten by the human's lap", 600.0f, false, 0, true},
        {"mode 6 keeps no lap records", 600.0f, false, 6, false},
        {"a network race beats its own 18000 s record", 0.0f, true, 0, true},
    };
    for (const Case& c : cases) {
        resetRaceRules();
        const CircuitPath path = stadium();
        auto cars = makeMemoryCars(1);
        race().setNumLaps(2);
        // One player, so car 0 counts as human.
        race().setNumPlayers(1);
        gaFrontendData::instance().setMode(c.mode);
        // Written before the start. In the network case the 0 does not block a record, because
        // such a race begins from its own 18000 s.
        enBroker::instance().setFloat(enName("Race/RecordLapTime"), c.record);
        // No car has this number, so reading 0 afterwards proves that the record's owner was
        // written.
        enBroker::instance().setInt(enName("Race/RecordLapCar"), -1);
        enBroker::instance().setString(enName("Network/Car0/Name"), "Ann");
        gaNetworkSession::instance().active = c.network ? 1 : 0;
        KinematicDrive* d = drive(path);
        d->riders.push_back({cars[0].get(), -20.37f, 0.0f, [](int32_t) { return 30.0f; }, 0});
        startLine();
        // Stops on the update that completes the first lap, so a second lap cannot touch the
        // record.
        for (int32_t t = 1; t < 100 && carInt("Race/Car%d/CurrentLap", 0) < 1; ++t) {
            setCarFloat("Race/Car%d/Time", 0, float(t) / 30.0f);
            worldTicks();
        }
        ASSERT_EQ(carInt("Race/Car%d/CurrentLap", 0), 1) << c.what;
        const float lapTime = gaLapTimeTable::instance().getLapTime(0, 0);
        const float record = enBroker::instance().getFloat(enName("Race/RecordLapTime"));
        if (c.set) {
            EXPECT_FLOAT_EQ(record, lapTime) << c.what;
            EXPECT_EQ(enBroker::instance().getInt(enName("Race/RecordLapCar")), 0) << c.what;
        } else {
            EXPECT_EQ(record, c.record) << c.what;
        }
        if (c.network) {
            // An assertion rather than an expectation, because the next check reads element 0. One
            // message is expected, so the new record is announced once.
            ASSERT_EQ(gaHudAiVoice::queued().size(), 1u) << c.what;
            EXPECT_EQ(gaHudAiVoice::queued()[0], std::string("Ann ") + gaLocal::instance().text(208, 2)) << c.what;
        } else {
            EXPECT_TRUE(gaHudAiVoice::queued().empty()) << c.what;
        }
    }
}

TEST_F(CentreLineTest, CountdownRacesAddTimeAtEverySplitOfAHuman) {
    const CircuitPath path = stadium();
    auto cars = makeMemoryCars(2);
    race().setFinishingType(2);
    race().setNumPlayers(1);
    enBroker::instance().setFloat(enName("Race/Countdown/AddedTime"), 5.0f);
    KinematicDrive* d = drive(path);
    // Both cars cover the same distance, 2 m either side of the line, so they pass the splits
    // together. The single difference that matters is that car 0 is the player's.
    d->riders.push_back({cars[0].get(), -20.37f, 2.0f, [](int32_t) { return 10.0f; }, 0});
    d->riders.push_back({cars[1].get(), -20.37f, -2.0f, [](int32_t) { return 10.0f; }, 0});
    gaRaceCentreLineAI* line = startLine();
    int32_t added = 0;
    for (int32_t t = 0; t < 100; ++t) {
        worldTicks();
        if (carFloat("Race/Countdown/Car%d/TimeToAdd", 0) > 0.0f) {
            EXPECT_FLOAT_EQ(carFloat("Race/Countdown/Car%d/TimeToAdd", 0), 5.0f);
            // Without this, one award would stay in place and be counted again on every later
            // update.
            setCarFloat("Race/Countdown/Car%d/TimeToAdd", 0, 0.0f);  // as the timer takes it
            ++added;
        }
        EXPECT_EQ(carFloat("Race/Countdown/Car%d/TimeToAdd", 1), 0.0f) << "car 1 is no player's";
    }
    // 100 updates of 10 m from -20.37 end about 980 m along, still in the first lap. The segment
    // has not wrapped, so its number equals the splits passed.
    EXPECT_EQ(added, carInt("Race/Car%d/CarCurrentSegment", 0)) << "one award per split passed";
    EXPECT_GT(added, 0);
    (void)line;
}

TEST_F(CentreLineTest, RankingByLapsAndDistanceWithTiesAndNonRacers) {
    const CircuitPath path = stadium();
    auto cars = makeMemoryCars(4, {1, 2, 2, 6});
    KinematicDrive* d = drive(path);
    // Speeds are chosen from the loop length so that 100 updates end at a given place: covering
    // 1.1 * loop + 20.37 from a start of -20.37 leaves the car at 1.1 loops.
    const float loop = path.length();
    // After 100 ticks: car 0 10% into its second lap, car 1 half way round its first, car 2 level with car 1, car 3
    // (a non-racer of type 6) ahead of everyone.
    d->riders.push_back({cars[0].get(), -20.37f, 0.0f, [=](int32_t) { return (1.1f * loop + 20.37f) / 100.0f; }, 0});
    d->riders.push_back({cars[1].get(), -20.37f, 2.0f, [=](int32_t) { return (0.5f * loop + 20.37f) / 100.0f; }, 0});
    d->riders.push_back({cars[2].get(), -20.37f, -2.0f, [=](int32_t) { return (0.5f * loop + 20.37f) / 100.0f; }, 0});
    d->riders.push_back({cars[3].get(), -20.37f, 4.0f, [=](int32_t) { return (1.5f * loop + 20.37f) / 100.0f; }, 0});
    gaRaceCentreLineAI* line = startLine();
    worldTicks(100);
    ASSERT_EQ(carInt("Race/Car%d/CurrentLap", 0), 1);
    ASSERT_EQ(carInt("Race/Car%d/CurrentLap", 1), 0);
    EXPECT_EQ(carInt("Race/Car%d/Position", 0), 1) << "10% into lap 2 is ahead of half way through lap 1";
    EXPECT_EQ(carInt("Race/Car%d/Position", 1), 2);
    // A place is one more than the number of counted cars strictly ahead. Cars 1 and 2 each have
    // only car 0 ahead, since car 3 is left out by its type, so both are second.
    EXPECT_EQ(carInt("Race/Car%d/Position", 2), 2) << "equal distances share the better place";
    EXPECT_EQ(carInt("Race/Car%d/Position", 3), 1) << "type 6 is never counted ahead, but itself is ranked";
    EXPECT_EQ(line->table().cars[0].racePosition, 1);
    // A completed lap adds at least a track length, which is what puts this car above any on its
    // first lap.
    EXPECT_GT(line->rankingValue(0), line->trackLength());
}

TEST_F(CentreLineTest, TwoCarsOnTheirSecondLapAreRankedByTheirLap) {
    const CircuitPath path = stadium();
    auto cars = makeMemoryCars(2, {2, 2});
    KinematicDrive* d = drive(path);
    const float loop = path.length();
    // Same lap, 0.2 loops apart, so only the distance within the second lap separates the two.
    d->riders.push_back({cars[0].get(), -20.37f, 2.0f, [=](int32_t) { return (1.3f * loop + 20.37f) / 100.0f; }, 0});
    d->riders.push_back({cars[1].get(), -20.37f, -2.0f, [=](int32_t) { return (1.1f * loop + 20.37f) / 100.0f; }, 0});
    startLine();
    worldTicks(100);
    ASSERT_EQ(carInt("Race/Car%d/CurrentLap", 0), 1);
    ASSERT_EQ(carInt("Race/Car%d/CurrentLap", 1), 1);
    // For both cars the published farthest distance is still that of the first lap, at least 0.95
    // * 1514, about 1438. It cannot tell them apart, so the ranking has to come from where they
    // are now.
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_GT(carFloat("Race/Car%d/CarTotalDistanceAroundTrack", i), 0.95f * 1514.0f)
            << i << ": the published farthest distance sits at the first lap's end";
    EXPECT_EQ(carInt("Race/Car%d/Position", 0), 1) << "30% into lap 2 leads 10% into lap 2";
    EXPECT_EQ(carInt("Race/Car%d/Position", 1), 2);
}

TEST_F(CentreLineTest, FinishersRankedBehindAreKeptLater) {
    uShape();
    // The returned cars are not kept: everything this test needs is written straight to the
    // broker.
    makeMemoryCars(3);
    startLine();
    // Car 1 is only 3 ms behind the winner, and car 2 is third with a time better than both.
    // Places are fixed at the finish, so it is the times that must give way.
    const float times[3] = {100.0f, 100.003f, 90.0f};
    const int32_t positions[3] = {1, 2, 3};
    for (int32_t i = 0; i < 3; ++i) {
        setCarBool("Race/Car%d/Finished", i, true);
        setCarFloat("Race/Car%d/Time", i, times[i]);
        setCarInt("Race/Car%d/Position", i, positions[i]);
    }
    worldTicks();
    EXPECT_EQ(carInt("Race/Car%d/Position", 1), 2) << "a finisher keeps its place";
    EXPECT_FLOAT_EQ(carFloat("Race/Car%d/Time", 0), 100.0f);
    EXPECT_FLOAT_EQ(carFloat("Race/Car%d/Time", 1), 100.0f + 0.01124f) << "3 ms behind: moved to 11.24 ms behind";
    // Each time is checked against the already corrected one ahead of it: 90 becomes 100.01124 +
    // 0.01124 = 100.02248. Working from the original times would leave the order wrong.
    EXPECT_FLOAT_EQ(carFloat("Race/Car%d/Time", 2), 100.0f + 0.01124f + 0.01124f) << "and the next one behind it";
}

TEST_F(CentreLineTest, SplitModelsTurnInModeEight) {
    const CircuitPath ring = makeRing(100, 160.0f);
    // The turning models are tested with a start area present and mode 8 chosen, both in place
    // before the behaviour starts.
    setMarkers("StartArea", {ring.points()[0]});
    gaFrontendData::instance().setMode(8);
    gaRaceCentreLineAI* line = startLine();
    // Four quarter splits less the finish leave three models. Names count from 1, so index 0 is
    // Wheel1.
    ASSERT_EQ(line->splitModelCount(), 3) << "one per split but the finish";
    enEgg* model = line->splitModel(0);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name(), enName("Wheel1"));
    EXPECT_EQ(model->drawPriority, 4);
    // Between the driving scripts at 3 and the centre-line behaviour at 1.
    EXPECT_EQ(model->tickPriority, 2);
    EXPECT_TRUE(model->part3d()->model() == enResourceRef::fromPath("Misc/Checkpoint/checkpoint"));
    // The first quarter split of a 100-marker ring sits on marker 25, and the model stands over
    // it.
    const enMarker& m = enMarkerListRegistry::instance().find(enName("CentreLine"))->markers[25];
    worldTicks(2);
    const enMatrix44& t = model->part3d()->transform;
    EXPECT_NEAR(t.m[3][0], m.x, 1e-4);
    // The bob is small at this point: 0.25 * sin(0.0872) is about 0.022 m, so the model stands
    // about 4.022 m above its marker.
    EXPECT_NEAR(t.m[3][1], m.y + 4.0f + 0.25f * std::sin(0.087222226f), 1e-5) << "raised 4 m and bobbing";
    // After two updates the matrix holds one turning step: 3 * cos(0.0611) is about 2.994.
    EXPECT_NEAR(t.m[0][0], 3.0f * std::cos(0.061055556f), 1e-5) << "scaled by 3, turned one step";
}

TEST_F(CentreLineTest, PerCarWorkStaysWithinSixteenCars) {
    makeRing(100, 160.0f);
    // More cars than the per-car table holds. The count is cut to 16 at the start, so later loops
    // over it stay inside the table.
    race().setNumCars(40);
    gaRaceCentreLineAI* line = startLine();
    EXPECT_EQ(line->table().count, 16);
    worldTicks(2);
    // The static accessors must lead to the running behaviour and to its own table, not to a copy.
    EXPECT_EQ(gaRaceCentreLineAI::progressTable(), &line->table());
    EXPECT_EQ(gaRaceCentreLineAI::current(), line);
}
