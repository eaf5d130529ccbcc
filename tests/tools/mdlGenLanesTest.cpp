// The sample circuit's traffic lanes: two loops in the race direction at least 3 m apart, one against it,
// markers every 10 m, and a 300 m lay-by that the road network joins to lane 1 at both ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/enMarkerList.h"
#include "game/world/traffic/gaRoadNetworkManager.h"
#include "tests/support/trafficScenario.h"
#include "tools/modelgen/mdlGenContent.h"

namespace {

float flat(const mdlGenRoadPoint& a, const mdlGenRoadPoint& b) { return std::hypot(a.x - b.x, a.z - b.z); }

const mdlGenLane& lane(const std::vector<mdlGenLane>& lanes, const char* name) {
    for (const mdlGenLane& l : lanes)
        if (l.name == name) return l;
    static const mdlGenLane none;
    return none;
}

TEST(mdlGenTrafficLanes, LanesLoopRunTenMetresApartAndKeepTheirDistance) {
    const std::vector<mdlGenLane> lanes = mdlGenTrafficLanes();
    ASSERT_EQ(lanes.size(), 4u);
    for (const char* name : {"RightLane0_0", "RightLane1_0", "LeftLane0_0"}) {
        const mdlGenLane& l = lane(lanes, name);
        ASSERT_GT(l.points.size(), 100u) << name;
        EXPECT_LT(flat(l.points.front(), l.points.back()), 15.0f) << name << " closes a loop";
        for (size_t i = 1; i < l.points.size(); ++i) {
            const float d = flat(l.points[i - 1], l.points[i]);
            // 10 m along the centre; a lane beside it runs a little shorter or longer in the bends.
            ASSERT_GT(d, 6.0f) << name << " " << i;
            ASSERT_LT(d, 13.0f) << name << " " << i;
        }
    }
    // Lane 1 never comes within 3 m of lane 0; the lane against them runs the other way.
    const mdlGenLane &l0 = lane(lanes, "RightLane0_0"), &l1 = lane(lanes, "RightLane1_0"), &back = lane(lanes, "LeftLane0_0");
    for (const mdlGenRoadPoint& p : l1.points) {
        float nearest = 1e9f;
        for (const mdlGenRoadPoint& q : l0.points) nearest = std::min(nearest, flat(p, q));
        ASSERT_GE(nearest, 2.99f);
    }
    EXPECT_LT(back.points[0].tx * l0.points.back().tx + back.points[0].tz * l0.points.back().tz, -0.9f);
    const mdlGenLane& layby = lane(lanes, "RightLane2_0");
    ASSERT_EQ(layby.points.size(), 31u);
    float length = 0.0f;
    for (size_t i = 1; i < layby.points.size(); ++i) length += flat(layby.points[i - 1], layby.points[i]);
    EXPECT_NEAR(length, 300.0f, 15.0f);
}

TEST(mdlGenTrafficLanes, TheNetworkJoinsTheLayByToLaneOneAtBothEnds) {
    sfTest::resetTraffic();
    for (const mdlGenLane& l : mdlGenTrafficLanes()) {
        std::vector<enVector3> points;
        for (const mdlGenRoadPoint& p : l.points) points.push_back({p.x, p.y, p.z});
        sfTest::setMarkers(l.name.c_str(), points);
    }
    gaRoadNetworkManager net;
    net.build();
    const enName lane0("RightLane0_0"), lane1("RightLane1_0"), layby("RightLane2_0"), back("LeftLane0_0");
    for (enName l : {lane0, lane1, back}) EXPECT_TRUE(net.isLoopLane(l));
    EXPECT_FALSE(net.isLoopLane(layby));
    const std::vector<gaRoadLink>& onLane1 = *net.findLinks(lane1);
    // The loop first, then the lay-by's entry.
    ASSERT_EQ(onLane1.size(), 2u);
    EXPECT_EQ(onLane1[0].toLane, lane1);
    EXPECT_EQ(onLane1[1], (gaRoadLink{lane1, layby, kMdlGenLayByMarker, 0}));
    const std::vector<gaRoadLink>& onLayBy = *net.findLinks(layby);
    ASSERT_EQ(onLayBy.size(), 1u);
    EXPECT_EQ(onLayBy[0], (gaRoadLink{layby, lane1, 30, kMdlGenLayByMarker + 30}));
    EXPECT_EQ(net.findLinks(lane0)->size(), 1u) << "only its loop";
    EXPECT_EQ(net.findLinks(back)->size(), 1u) << "only its loop";
    enMarkerListRegistry::instance().clear();
}

}  // namespace
