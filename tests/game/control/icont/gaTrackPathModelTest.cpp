// Track path model: normals on a straight, edge distances with the half-unit shift, gaps, speed factors,
// the ideal offset, the race line standing in, and empty lists.
#include <gtest/gtest.h>

#include "engine/core/enMarkerList.h"
#include "game/control/icont/gaIContGeometry.h"
#include "game/control/icont/gaTrackPathModel.h"
#include "tests/support/icontScenario.h"

using namespace sfTest;

namespace {
// Checks how named marker lists become a track path model. Each test first puts its lists in the
// marker registry and then calls instance(), which builds the model on first use, so the lists
// must be in place before that call. The fixture resets the shared driver state before and after
// each test, so that neither lists nor a built model carry over. The last test needs no model and
// calls the segment crossing function directly.
class TrackPathModelTest : public ::testing::Test {
protected:
    void SetUp() override { resetDrivers(); }
    void TearDown() override { resetDrivers(); }
    // The model's normals are read back from the same registry that holds the input lists, so look
    // them up after instance() has built the model.
    static const enMarkerList* normals() { return enMarkerListRegistry::instance().find(enName("CentreLineNormals")); }
};

TEST_F(TrackPathModelTest, StraightLineHasNormalsAcrossAndShiftedEdgeValues) {
    setMarkers("CentreLine", straightPoints(100, 11, 10));
    // The edges lie 6 units to either side of x = 100 and reach past both ends of the centre line
    // (z 0 to 100), so no marker falls in a gap.
    setMarkers("AILeftLine", {{106, 0, -50}, {106, 0, 150}});
    setMarkers("AIRightLine", {{94, 0, -50}, {94, 0, 150}});
    setMarkers("RaceLine", straightPoints(100, 11, 10));
    gaTrackPathModel& m = gaTrackPathModel::instance();
    ASSERT_EQ(m.count(), 11);
    ASSERT_NE(normals(), nullptr);
    ASSERT_EQ(normals()->size(), 11u);
    // Inside markers see a straight on both sides (the two ends see the closing jump of the loop).
    for (size_t i = 3; i < 8; ++i) {
        EXPECT_NEAR(normals()->markers[i].x, -1.0f, 1e-5f) << i;
        EXPECT_NEAR(normals()->markers[i].z, 0.0f, 1e-5f) << i;
    }
    const gaTrackPathPoint* p = m.point(5);  // z = 50
    // Left values are negative, right ones positive. The crossing at (106, 50) is read as (106.5,
    // 50.5), so from (100, 50) the distance is the root of 6.5 * 6.5 + 0.5 * 0.5 = 42.5, which is
    // 6.519.
    EXPECT_NEAR(p->left, -6.519f, 1e-3f);
    // The shift goes away from zero, not away from the centre line: x = 94 becomes 94.5, which is
    // nearer. The root of 5.5 * 5.5 + 0.5 * 0.5 = 30.5 is 5.523, so equal gaps give unequal edge
    // values.
    EXPECT_NEAR(p->right, 5.523f, 1e-3f);
    EXPECT_EQ(p->ideal, 0.0f);
    EXPECT_EQ(p->speed, 1.0f);
    // Index wrapping: -6 and 16 are marker 5 of 11.
    EXPECT_EQ(m.point(-6), p);
    EXPECT_EQ(m.point(16), p);
}

TEST_F(TrackPathModelTest, GapInEdgeLineRepeatsPreviousValueAndFirstMissUsesDefault) {
    setMarkers("CentreLine", straightPoints(100, 11, 10));
    // The left line covers only z 35..65 (markers 4 to 6); its closing segment runs back along it.
    setMarkers("AILeftLine", {{106, 0, 35}, {106, 0, 65}});
    gaTrackPathModel& m = gaTrackPathModel::instance();
    EXPECT_EQ(m.point(1)->left, -7.0f);  // nothing found yet: -7
    EXPECT_NEAR(m.point(5)->left, -6.519f, 1e-3f);
    // A tolerance of 0 demands the identical float: marker 8 at z = 80 finds no edge and takes
    // over what marker 6 at z = 60 found.
    EXPECT_NEAR(m.point(8)->left, m.point(6)->left, 0.0f);  // past the end: the last value repeats
    EXPECT_EQ(m.point(5)->right, 7.0f);                      // no right line
    EXPECT_EQ(m.point(5)->ideal, 1.0f);                      // no race line
}

TEST_F(TrackPathModelTest, SpeedLineShorterThanCentreLineGivesOneForTheRest) {
    setMarkers("CentreLine", straightPoints(0, 6, 10));
    // The factor is the x of the speed marker with the same index. Position plays no part, as all
    // three markers lie at z = 0.
    setMarkers("AISpeedLine", {{0.8f, 0, 0}, {-2, 0, 0}, {1.25f, 0, 0}});
    gaTrackPathModel& m = gaTrackPathModel::instance();
    const float expected[6] = {0.8f, 1.0f, 1.25f, 1.0f, 1.0f, 1.0f};  // a non-positive value gives 1 too
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(m.point(i)->speed, expected[i]) << i;
}

TEST_F(TrackPathModelTest, RaceLineStandsInAndEmptyListsGiveAnEmptyModel) {
    struct Case {
        const char* what;
        bool centre, emptyCentre, race;
        int32_t count;
        float ideal;
    } cases[] = {
        {"race line alone serves as the centre line, none remains", false, false, true, 5, 1.0f},
        {"an empty centre line counts as none", false, true, true, 5, 1.0f},
        {"no lists at all", false, false, false, 0, 0.0f},
        {"centre and race line", true, false, true, 5, 0.0f},
    };
    for (const Case& c : cases) {
        resetDrivers();
        if (c.centre) setMarkers("CentreLine", straightPoints(0, 5, 10));
        // The name is registered but its list holds no markers, so a lookup that only tests for
        // null would take it as the centre line.
        if (c.emptyCentre) enMarkerListRegistry::instance().create(enName("CentreLine"));
        if (c.race) setMarkers("RaceLine", straightPoints(0, 5, 10));
        gaTrackPathModel& m = gaTrackPathModel::instance();
        EXPECT_EQ(m.count(), c.count) << c.what;
        if (c.count) EXPECT_EQ(m.point(0)->ideal, c.ideal) << c.what;
        else EXPECT_EQ(m.point(0), nullptr) << c.what;
    }
}

TEST_F(TrackPathModelTest, DestroyMakesTheNextUseRebuild) {
    setMarkers("CentreLine", straightPoints(0, 5, 10));
    EXPECT_EQ(gaTrackPathModel::instance().count(), 5);
    gaTrackPathModel::destroy();
    EXPECT_FALSE(gaTrackPathModel::exists());
    // Eight points instead of five, so that a model kept from before would show in the count.
    setMarkers("CentreLine", straightPoints(0, 8, 10));
    EXPECT_EQ(gaTrackPathModel::instance().count(), 8);
}

TEST(icontGeometry, SegmentCrossingCarriesTheHalfUnitShift) {
    struct Case {
        const char* what;
        // Two segments as x, z pairs: the first four numbers are the ends of one, the last four
        // those of the other.
        float s[8];
        bool hit;
        float x, z;
    } cases[] = {
        {"crossing at (106, 50) reads (106.5, 50.5)", {100, 50, 1100, 50, 106, -50, 106, 150}, true, 106.5f, 50.5f},
        {"negative coordinates shift away from zero", {-10, -5, -30, -5, -20, 0, -20, -20}, true, -20.5f, -5.5f},
        {"parallel segments do not cross", {0, 0, 10, 0, 0, 1, 10, 1}, false, 0, 0},
        {"segments apart do not cross", {0, 0, 1, 0, 5, -1, 5, 1}, false, 0, 0},
    };
    // In the last case the extended lines would meet at (5, 0), but the first segment ends at x =
    // 1, so the lengths count as well as the directions.
    for (const Case& c : cases) {
        float x = 0, z = 0;
        const bool hit = segmentIntersection(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7], x, z);
        EXPECT_EQ(hit, c.hit) << c.what;
        if (hit) {
            EXPECT_NEAR(x, c.x, 1e-4f) << c.what;
            EXPECT_NEAR(z, c.z, 1e-4f) << c.what;
        }
    }
}
}  // namespace
