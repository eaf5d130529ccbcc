// The road network: which lists become lanes, their numbers and hands, loops, joins and the two searches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/enMarkerList.h"
#include "game/world/traffic/gaRoadNetworkManager.h"
#include "tests/support/trafficScenario.h"

namespace {

using sfTest::laneLine;
using sfTest::setMarkers;

// The marker registry is a singleton, so it is reset before each test and cleared after it. The
// network reads the registry when it builds, which is why the tests set their markers first and
// call build afterwards.
struct NetworkFixture : ::testing::Test {
    void SetUp() override { sfTest::resetTraffic(); }
    void TearDown() override { enMarkerListRegistry::instance().clear(); }
    gaRoadNetworkManager net;
};

TEST_F(NetworkFixture, LaneNamesGiveNumberAndHand) {
    struct Row {
        const char* name;
        bool isLane;
        int32_t number;
        bool rightHand;
        const char* shows;
    } rows[] = {
        {"RightLane2_7", true, 2, true, "a right-hand lane keeps its first number"},
        {"LeftLane1_0", true, 1, false, "a left-hand lane"},
        {"RightLane", true, 0, true, "no numbers: the scan fails, number 0"},
        {"rightlane3_1", true, 0, false, "the prefix ignores case, the scan does not"},
        {"Lanes", false, 0, false, "other lists are no lanes"},
        {"CentreLine", false, 0, false, "nor is the centre line"},
    };
    // Each name gets a fresh manager and is the one list this row sets, so a result cannot come
    // from the lane of an earlier row.
    for (const Row& r : rows) {
        sfTest::resetTraffic();
        setMarkers(r.name, laneLine({0, 0, 0}, 0, 1, 3));
        gaRoadNetworkManager n;
        ASSERT_TRUE(n.build());
        // No row expects -1, so a number that getLaneInfo leaves unwritten fails the comparison
        // below.
        int32_t number = -1;
        bool hand = !r.rightHand;
        EXPECT_EQ(n.getLaneInfo(enName(r.name), number, hand), r.isLane) << r.shows;
        if (!r.isLane) continue;
        EXPECT_EQ(number, r.number) << r.shows;
        // "RIGHTLANE" spelled in capitals: the stored name does not scan, so it is left-hand.
        EXPECT_EQ(hand, r.rightHand && std::string(r.name) != "RightLane") << r.shows;
    }
}

// Number and hand start as -1 and true, the opposite of what is expected, so the test also proves
// that getLaneInfo writes both results when the name holds no numbers.
TEST_F(NetworkFixture, CapitalNameWithoutNumbersIsLeftHandLaneZero) {
    setMarkers("RIGHTLANE", laneLine({0, 0, 0}, 0, 1, 3));
    net.build();
    int32_t number = -1;
    bool hand = true;
    ASSERT_TRUE(net.getLaneInfo(enName("RIGHTLANE"), number, hand));
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(hand);
}

TEST_F(NetworkFixture, LoopNeedsSixMarkersAndEndsUnderFifteenApart) {
    struct Row {
        int32_t markers;
        float gap;
        bool loop;
        const char* shows;
    } rows[] = {
        {6, 14.9f, true, "six markers, ends 14.9 apart"},
        {6, 15.0f, false, "15 apart is not below 15"},
        {5, 1.0f, false, "five markers never loop"},
        {1, 0.0f, false, "one marker"},
        {0, 0.0f, false, "no markers"},
    };
    for (const Row& r : rows) {
        sfTest::resetTraffic();
        // A closed polygon whose last marker lies `gap` from the first.
        std::vector<enVector3> pts;
        // Makes all points but the last, in a zigzag. For six markers these are (0, 0), (100, 50),
        // (0, 100), (100, 150) and (0, 200) in x and z; the sixth then goes to (gap, 0), so the
        // distance between the two ends is exactly the gap.
        for (int32_t i = 0; i + 1 < r.markers; ++i) pts.push_back({100.0f * float(i % 2), 0.0f, 50.0f * float(i)});
        if (r.markers > 0) pts.push_back({r.gap, 0.0f, 0.0f});
        // Matters for the one-marker row: the loop above adds nothing there, so the closing point
        // is also the first one. In the longer rows the first point is at the origin already.
        if (r.markers > 0) pts[0] = {0, 0, 0};
        setMarkers("RightLane0_0", pts);
        gaRoadNetworkManager n;
        n.build();
        EXPECT_EQ(n.isLoopLane(enName("RightLane0_0")), r.loop) << r.shows;
        // A known lane without junctions answers with an empty list, not with null; null is kept
        // for names that are no lane. Hence the null check first and the size check after it, also
        // in the rows that expect no loop.
        const std::vector<gaRoadLink>* links = n.findLinks(enName("RightLane0_0"));
        ASSERT_NE(links, nullptr) << r.shows;
        ASSERT_EQ(links->size(), r.loop ? 1u : 0u) << r.shows;
        if (r.loop) {
            // The loop is an ordinary link from the lane to itself. With six markers it leads from
            // index 5 to index 0.
            EXPECT_EQ(links->front(), (gaRoadLink{enName("RightLane0_0"), enName("RightLane0_0"), r.markers - 1, 0}));
        }
    }
}

TEST_F(NetworkFixture, EndsJoinOnlyStrictlyNearerThanOneAndAHalf) {
    struct Row {
        float gap;
        bool joined;
    } rows[] = {{1.49f, true}, {1.5f, false}, {0.0f, true}};
    for (const Row& r : rows) {
        sfTest::resetTraffic();
        // Lane B starts beside marker 3 of lane A and ends beside marker 8 of it.
        setMarkers("RightLane0_0", laneLine({0, 0, 0}, 0, 1, 12));
        // Lane A has its markers 10 m apart, so z 30 is its marker 3 and z 80 its marker 8. The
        // two middle markers of lane B stand 8 m aside, and both ends of lane A are 30 m or more
        // from lane B, so the ends of lane B are the only ones that can join.
        setMarkers("RightLane2_0", {{r.gap, 0, 30}, {8, 0, 45}, {8, 0, 65}, {r.gap, 0, 80}});
        gaRoadNetworkManager n;
        n.build();
        const enName a("RightLane0_0"), b("RightLane2_0");
        const std::vector<gaRoadLink>& onA = *n.findLinks(a);
        const std::vector<gaRoadLink>& onB = *n.findLinks(b);
        if (!r.joined) {
            EXPECT_TRUE(onA.empty()) << r.gap;
            EXPECT_TRUE(onB.empty()) << r.gap;
            continue;
        }
        // The entry goes on the other lane; the exit on the lane itself.
        ASSERT_EQ(onA.size(), 1u) << r.gap;
        // A link is stored on the lane it leaves. Marker 3 of lane A leads to marker 0 of lane B.
        EXPECT_EQ(onA[0], (gaRoadLink{a, b, 3, 0})) << r.gap;
        ASSERT_EQ(onB.size(), 1u) << r.gap;
        // The first 3 here is the last index of the four-marker lane B, not marker 3 of lane A;
        // the 8 is where the exit meets lane A.
        EXPECT_EQ(onB[0], (gaRoadLink{b, a, 3, 8})) << r.gap;
    }
}

TEST_F(NetworkFixture, EqualNearestMarkersGoToTheFirstLaneAndLowerIndex) {
    // Two lanes cross the point (0, 0, 0) at the same distance; the registry lists them by name id.
    setMarkers("RightLane0_0", {{1, 0, 0}, {1, 0, 0}, {1, 0, 10}});
    setMarkers("RightLane1_0", {{-1, 0, 0}, {-1, 0, 10}});
    setMarkers("LeftLane0_0", {{0, 0, 0}, {0, 0, -50}});
    net.build();
    enName other;
    int32_t m = -1;
    // Three markers lie exactly 1 m from the origin: indices 0 and 1 of RightLane0_0 and index 0
    // of RightLane1_0. Only a strictly nearer marker may replace the best one so far, or the later
    // lane or the higher index would win.
    ASSERT_TRUE(net.findNearestMarkerOnOtherLane(enName("LeftLane0_0"), 0, other, m));
    EXPECT_EQ(other, enName("RightLane0_0"));
    EXPECT_EQ(m, 0);
}

TEST_F(NetworkFixture, NextLinkTakesTheNearestAheadAndTheFirstOfEquals) {
    // The lanes are 40 m or more apart, far beyond the joining distance of 1.5, so the build makes
    // no junctions and the three links put in by hand are the whole set.
    setMarkers("RightLane0_0", laneLine({0, 0, 0}, 0, 1, 20));
    setMarkers("RightLane1_0", laneLine({50, 0, 0}, 0, 1, 20));
    setMarkers("RightLane2_0", laneLine({90, 0, 0}, 0, 1, 20));
    net.build();
    // The network's own lane list is the one to append to: reach it through a build of our own links.
    auto& lanes = const_cast<std::vector<gaRoadLane>&>(net.lanes());
    const enName a("RightLane0_0"), b("RightLane1_0"), c("RightLane2_0");
    // The nearest link, at marker 4, is stored last, so the search from 0 shows that distance
    // counts before storage order. The two links at marker 10 differ in their target, which tells
    // which of the equals was taken.
    for (gaRoadLane& l : lanes)
        if (l.markerList == a) l.links = {{a, b, 10, 0}, {a, c, 10, 5}, {a, c, 4, 1}};
    struct Row {
        int32_t from;
        bool found;
        int32_t fromMarker, toMarker;
        const char* shows;
    } rows[] = {
        {0, true, 4, 1, "the nearest ahead"},
        {4, true, 4, 1, "at the marker itself"},
        {5, true, 10, 0, "two at equal distance: the first appended"},
        {11, false, 0, 0, "beyond every junction: none"},
    };
    for (const Row& r : rows) {
        // A junction behind the car does not count. From marker 5 the link at 4 is passed over,
        // although it is only one marker away, and the answer is the one at 10.
        const gaRoadLink* l = net.nextLink(a, r.from);
        ASSERT_EQ(l != nullptr, r.found) << r.shows;
        if (!l) continue;
        EXPECT_EQ(l->fromMarker, r.fromMarker) << r.shows;
        EXPECT_EQ(l->toMarker, r.toMarker) << r.shows;
    }
    EXPECT_EQ(net.nextLink(enName("NoSuchLane"), 0), nullptr);
}

TEST_F(NetworkFixture, ParallelMarkerSkipsTheLastFiveAndAnythingBeyondThirty) {
    // Lane 1 runs beside lane 0, 10 markers of 10 m; the searches start on lane 0.
    setMarkers("RightLane0_0", laneLine({0, 0, 0}, 0, 1, 10));
    struct Row {
        float across;
        float z;
        bool found;
        int32_t marker;
        const char* shows;
    } rows[] = {
        {4.0f, 0.0f, true, 0, "beside the first marker"},
        {4.0f, 21.0f, true, 2, "the nearest in the ground plane"},
        {4.0f, 60.0f, true, 4, "beside marker 6: marker 4, the last five never answer"},
        {30.0f, 0.0f, true, 0, "exactly 30 away"},
        {30.01f, 0.0f, false, -1, "30.01 away"},
    };
    for (const Row& r : rows) {
        sfTest::resetTraffic();
        setMarkers("RightLane0_0", laneLine({0, 0, 0}, 0, 1, 10));
        // The other lane lies 5 m higher on purpose. At 30 m across, the distance in space would
        // be about 30.4 and beyond the limit, so the row with exactly 30 passes only if height is
        // ignored.
        setMarkers("RightLane1_0", laneLine({r.across, 5, 0}, 0, 1, 10));
        gaRoadNetworkManager n;
        n.build();
        enName other;
        // The 99 shows that a failed search writes -1 and does not leave the caller's old index in
        // place.
        int32_t m = 99;
        // For z 60 the last five of the ten markers are left out, so index 4 at z 40 is the
        // nearest candidate. It is 20 m back and 4 m across, about 20.4 m, which is still within
        // 30.
        EXPECT_EQ(n.findParallelMarker(enName("RightLane0_0"), {0, 0, r.z}, 1, true, other, m), r.found) << r.shows;
        EXPECT_EQ(m, r.marker) << r.shows;
        if (r.found) {
            EXPECT_EQ(other, enName("RightLane1_0")) << r.shows;
        }
        // Wrong hand or number: nothing.
        EXPECT_FALSE(n.findParallelMarker(enName("RightLane0_0"), {0, 0, r.z}, 1, false, other, m)) << r.shows;
        EXPECT_FALSE(n.findParallelMarker(enName("RightLane0_0"), {0, 0, r.z}, 2, true, other, m)) << r.shows;
    }
}

TEST_F(NetworkFixture, EmptyAndVanishedListsAreSkippedQuietly) {
    setMarkers("RightLane0_0", {});
    setMarkers("RightLane1_0", {{0, 0, 0}});
    setMarkers("RightLane2_0", laneLine({0.5f, 0, 0}, 0, 1, 8));
    net.build();
    // A lane is recorded for each matching name, even when its list has no markers. The searches
    // therefore have to cope with empty lanes themselves.
    EXPECT_EQ(net.lanes().size(), 3u);
    // The empty lane is skipped by every search; the one-marker lane lies 0.5 from lane 2's start.
    EXPECT_FALSE(net.isLoopLane(enName("RightLane0_0")));
    enName other;
    int32_t m = -1;
    EXPECT_FALSE(net.findNearestMarkerOnOtherLane(enName("RightLane0_0"), 0, other, m));
    // The lane entry stays in the network while its markers disappear from the registry. The calls
    // below must find the list missing and answer false.
    enMarkerListRegistry::instance().remove(enName("RightLane2_0"));
    // Index 1 is past the single marker of this lane, and the lane that lay close to it has just
    // been removed.
    EXPECT_FALSE(net.findNearestMarkerOnOtherLane(enName("RightLane1_0"), 1, other, m));
    EXPECT_FALSE(net.isLoopLane(enName("RightLane2_0")));
    EXPECT_FALSE(net.findParallelMarker(enName("RightLane0_0"), {0, 0, 0}, 2, true, other, m));
    EXPECT_EQ(m, -1);
}

TEST(gaRoadNetworkManager, BuildsOnceAtItsFirstUpdateAndNoLanesAnswersNone) {
    sfTest::resetTraffic();
    gaRoadNetworkManager net;
    EXPECT_FALSE(net.isBuilt());
    // The first update builds even though no lists exist, and it marks the network as built. The
    // null argument is accepted.
    net.update(nullptr);
    EXPECT_TRUE(net.isBuilt());
    EXPECT_TRUE(net.lanes().empty());
    // With no such lane the answer is null, unlike the empty list that a lane without junctions
    // returns.
    EXPECT_EQ(net.findLinks(enName("RightLane0_0")), nullptr);
    // This list arrives after the build. Code that adds lanes has to do so before the first
    // update, since later updates do not read the registry again.
    setMarkers("RightLane0_0", laneLine({0, 0, 0}, 0, 1, 8));
    net.update(nullptr);
    EXPECT_TRUE(net.lanes().empty()) << "not rebuilt when lists change";
}

}  // namespace
