// The spline movers' shared part: the stored property order and defaults, the rest time in ticks, the sample
// floor, path starts and switches, car 0 on the ground and the area's angle-sum test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/world/gaSplineMover.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The smallest class that can be made from the shared part: it adds only create(), which must pass
// on m_twoPaths, or a new one would store the other pair of list names. The string given to the
// base is the node name and opens its warnings.
class OneMover : public gaSplineMover {
public:
    explicit OneMover(bool twoPaths = false) : gaSplineMover("OneMover", twoPaths) {}
    enAI* create() const override { return new OneMover(m_twoPaths); }
};

std::vector<std::string> propertyNames(const enXmlNode* e) {
    std::vector<std::string> names;
    for (const enXmlNode* c = e->firstChildNode(); c; c = c->nextSiblingNode())
        names.push_back(c->findAttribute(enName("N")));
    return names;
}

class SplineMoverTest : public ::testing::Test {
protected:
    // Marker lists and cars are shared state. Resetting on both sides keeps them from leaking
    // between tests; the car test, for one, begins by expecting that no car 0 exists.
    void SetUp() override { resetRaceRules(); }
    void TearDown() override { resetRaceRules(); }
};
}  // namespace

TEST_F(SplineMoverTest, PropertiesAreStoredInOrderWithTheSpeedAfterTheTriggerSwitch) {
    const std::vector<std::string> tail = {"Use Const Speed",       "Use Closed Loop", "Use Trigger System",
                                           "Max Speed/Const Speed", "Trigger Dist On", "Trigger Dist Off",
                                           "Use Rest On NonLoop",   "Rest Time (sec)", "Banking",
                                           "Number Of Samples"};
    const struct {
        bool twoPaths;
        const char* first;
        const char* second;
    } kinds[] = {{false, "MarkerList Name", "ActivatorMarkerList Name"},
                 {true, "MarkerListBefore Name", "MarkerListAfter Name"}};
    for (const auto& k : kinds) {
        std::unique_ptr<enXmlNode> e(OneMover(k.twoPaths).writeProperties());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->name, enName("OneMover"));
        std::vector<std::string> order = {k.first, k.second};
        order.insert(order.end(), tail.begin(), tail.end());
        EXPECT_EQ(propertyNames(e.get()), order) << k.first;
    }
    const gaSplineMoverProperties d;
    EXPECT_EQ(d.markerList, enName("SplineList"));
    EXPECT_EQ(d.activatorList, enName("ActivatorList"));
    EXPECT_EQ(d.beforeList, enName("SplineList"));
    EXPECT_EQ(d.afterList, enName("SplineList"));
    EXPECT_TRUE(d.constSpeed && d.closedLoop && d.triggerSystem);
    EXPECT_FALSE(d.restOnNonLoop);
    EXPECT_EQ(d.triggerOn, 200.0f);
    EXPECT_EQ(d.triggerOff, 600.0f);
    EXPECT_EQ(d.speed, 15.0f);
    // The rest is counted at 30 ticks a second, so 12 * 30 = 360.
    EXPECT_EQ(d.restTicks, 360) << "12 s held as ticks";
    EXPECT_EQ(d.banking, 0.0f);
    EXPECT_EQ(d.samples, 30);
}

TEST_F(SplineMoverTest, ReadBackHoldsTheRestInTicksAndFloorsTheSamplesAtOne) {
    OneMover set;
    // The values set here differ from the defaults, so a property that is not read back shows up
    // as its default.
    set.props.markerList = enName("Loop");
    set.props.activatorList = enName("Field");
    set.props.constSpeed = false;
    set.props.closedLoop = false;
    set.props.triggerSystem = false;
    set.props.speed = 7.5f;
    set.props.triggerOn = 50;
    set.props.triggerOff = 80;
    set.props.restOnNonLoop = true;
    // Ticks are divided by 30 on writing and multiplied by 30 on reading, with the fraction
    // dropped: 150 is stored as 5 and returns as 150, 45 is stored as 1 and returns as 30. Samples
    // below 1 become 1, and a lean that is not finite becomes 0.
    const struct {
        int32_t restTicksWritten, restTicksRead;  // written as whole seconds
        int32_t samplesWritten, samplesRead;
        float bankingWritten, bankingRead;
        const char* line;  // the line read warns with, or null
        const char* what;
    } cases[] = {
        {150, 150, 12, 12, 0.002f, 0.002f, nullptr, "5 s"},
        {45, 30, 1, 1, 0.002f, 0.002f, nullptr, "1.5 s of ticks is written as 1 s"},
        {0, 0, 0, 1, 0.002f, 0.002f, "OneMover: \"Number Of Samples\" 0 is below 1", "no rest; 0 samples read as 1"},
        {90, 90, -4, 1, 0.002f, 0.002f, "OneMover: \"Number Of Samples\" -4", "negative samples read as 1"},
        {90, 90, 8, 8, kInf, 0.0f, "OneMover: \"Banking\" is not finite", "an infinite lean is none"},
        {90, 90, 8, 8, kNaN, 0.0f, "OneMover: \"Banking\" is not finite", "a NaN lean is none"},
    };
    for (const auto& c : cases) {
        set.props.restTicks = c.restTicksWritten;
        set.props.samples = c.samplesWritten;
        set.props.banking = c.bankingWritten;
        std::unique_ptr<enXmlNode> e(set.writeProperties());
        EXPECT_EQ(set.props.restTicks, c.restTicksWritten) << c.what << ": writing leaves the values";
        OneMover back;
        testing::internal::CaptureStdout();
        back.readProperties(nullptr, e.get());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(back.props.restTicks, c.restTicksRead) << c.what;
        EXPECT_EQ(back.props.samples, c.samplesRead) << c.what;
        // Checked both ways: a replaced sample count or banking must be reported, and the other
        // rows must read in silence. The half second lost from 45 ticks goes unreported.
        EXPECT_EQ(out.empty(), !c.line) << c.what << ": " << out;
        if (c.line) {
            EXPECT_NE(out.find(c.line), std::string::npos) << out;
        }
        EXPECT_EQ(back.props.markerList, enName("Loop"));
        EXPECT_EQ(back.props.activatorList, enName("Field"));
        EXPECT_FALSE(back.props.constSpeed || back.props.closedLoop || back.props.triggerSystem);
        EXPECT_TRUE(back.props.restOnNonLoop);
        EXPECT_EQ(back.props.speed, 7.5f);
        EXPECT_EQ(back.props.triggerOn, 50.0f);
        EXPECT_EQ(back.props.triggerOff, 80.0f);
        EXPECT_EQ(back.props.banking, c.bankingRead) << c.what;
    }
    OneMover ufo(true);
    ufo.props.beforeList = enName("In");
    ufo.props.afterList = enName("Out");
    std::unique_ptr<enXmlNode> e(ufo.writeProperties());
    // The reader is built with the same flag as the writer, since the flag picks the pair of list
    // names that is stored.
    OneMover ufoBack(true);
    ufoBack.readProperties(nullptr, e.get());
    EXPECT_EQ(ufoBack.props.beforeList, enName("In"));
    EXPECT_EQ(ufoBack.props.afterList, enName("Out"));
}

TEST_F(SplineMoverTest, StartFailsOnAMissingOrShortListAndASwitchKeepsThePose) {
    // Three markers are too few for a path and four are enough, as the start table shows. Both
    // squares are 10 m a side, so a closed loop is 40 m long.
    setMarkers("Three", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    setMarkers("Square", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    setMarkers("Far", {{100, 0, 0}, {110, 0, 0}, {110, 0, 10}, {100, 0, 10}});
    const struct {
        const char* list;
        bool ok;
    } starts[] = {{"Missing", false}, {"Three", false}, {"Square", true}};
    for (const auto& s : starts) {
        OneMover m;
        testing::internal::CaptureStdout();
        EXPECT_EQ(m.startPath(nullptr, enName(s.list)), s.ok) << s.list;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("OneMover: an unnamed entity has no usable path") != std::string::npos, !s.ok) << out;
    }
    OneMover m;
    // The speed is set before startPath because the path is timed with it: 40 / 5 = 8 s.
    m.props.speed = 5.0f;
    m.props.banking = 0.001f;
    ASSERT_TRUE(m.startPath(nullptr, enName("Square")));
    EXPECT_FLOAT_EQ(m.motion.path.totalTime(), 8.0f) << "40 m loop at 5 m/s";
    // Twenty rounds of placing and advancing move t off 0 and give the bank ring a chance to fill,
    // so the zeros checked after the switch are not just the starting values.
    for (int i = 0; i < 20; ++i) {
        m.motion.place();
        m.motion.advance();
    }
    const enVector3 before = m.motion.position;
    ASSERT_TRUE(m.switchPath(nullptr, enName("Far"), 15.0f));
    EXPECT_EQ(m.motion.t, 0.0f);
    EXPECT_EQ(m.motion.speed, 15.0f);
    EXPECT_FLOAT_EQ(m.motion.path.totalTime(), 40.0f / 15.0f) << "timed at the new speed";
    // Far begins at x 100, so an unchanged x shows that switching does not place the mover itself.
    EXPECT_EQ(m.motion.position.x, before.x) << "the pose stays until the next placing";
    EXPECT_EQ(m.motion.meanBank, 0.0f);
    EXPECT_EQ(m.motion.ringIndex, 0);
    for (float r : m.motion.ring) EXPECT_EQ(r, 0.0f);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(m.switchPath(nullptr, enName("Three"), 15.0f));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no usable path"), std::string::npos);
    // A failed switch does not fall back to the old path: it leaves none, so a caller has to heed
    // the false result.
    EXPECT_EQ(m.motion.path.pointCount(), 0);
}

TEST_F(SplineMoverTest, CarZeroIsReadOnTheGroundAndOnlyWhenItsRecordExists) {
    enVector3 p{9, 9, 9};
    EXPECT_FALSE(gaSplineMover::carZeroOnGround(p));
    EXPECT_EQ(p.x, 9.0f) << "a miss leaves the point";
    auto cars = makeMemoryCars(1);
    // The car is put at height 7 to show that y is set to 0 and not copied from the car.
    cars[0]->place({12, 7, -3}, {1, 0, 0}, 0.0f);
    ASSERT_TRUE(gaSplineMover::carZeroOnGround(p));
    EXPECT_EQ(p.x, 12.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, -3.0f);
    // Height is left out and no root is taken: 3 * 3 + 4 * 4 = 25, though the points are 105 apart
    // in y.
    EXPECT_EQ(gaSplineMover::horizontalDistanceSquared({3, 100, 4}, {0, -5, 0}), 25.0f);
}

TEST_F(SplineMoverTest, AreaHoldsPointsWhoseAnglesSumToAFullTurn) {
    // A 20 m square in x and z around (10, 10), and a triangle. The unsigned angle sum suits convex areas.
    const std::vector<float> square = {0, 0, 20, 0, 20, 20, 0, 20};
    const std::vector<float> triangle = {0, 0, 20, 0, 0, 20};
    // The test point x 10, z 0 lies on the line between these two corners, where the two angles
    // are 180 degrees each and would sum to a full turn; the corner count has to turn it away.
    const std::vector<float> two = {0, 0, 20, 0};
    const struct {
        const std::vector<float>* area;
        enVector3 p;
        bool in;
        const char* what;
    } cases[] = {
        {&square, {10, 0, 10}, true, "the centre"},
        {&square, {19.5f, 55, 0.5f}, true, "near a corner, height ignored"},
        {&square, {25, 0, 10}, false, "beyond a side"},
        {&square, {-100, 0, -100}, false, "far away"},
        {&triangle, {5, 0, 5}, true, "inside the triangle"},
        {&triangle, {15, 0, 15}, false, "beyond the triangle's long side, inside its box"},
        {&two, {10, 0, 0}, false, "fewer than 3 corners hold nothing"},
    };
    // For x 15, z 15 against the triangle the angles are about 63, 63 and 127 degrees, 254 in all,
    // so it is outside; from the square's centre four right angles make 360.
    for (const auto& c : cases) EXPECT_EQ(gaSplineMover::insideArea(*c.area, c.p), c.in) << c.what;

    // Filled beforehand to show that a failed load empties the vector instead of leaving old
    // corners in it.
    std::vector<float> area = {1, 2};
    EXPECT_FALSE(gaSplineMover::loadArea(enName("NoSuchList"), area));
    EXPECT_TRUE(area.empty());
    setMarkers("Field", {{0, 5, 0}, {20, 5, 0}, {20, 5, 20}});
    ASSERT_TRUE(gaSplineMover::loadArea(enName("Field"), area));
    EXPECT_EQ(area, (std::vector<float>{0, 0, 20, 0, 20, 20}));
}

TEST_F(SplineMoverTest, TransformRowsAreSideUpForwardAndPosition) {
    setMarkers("Line", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
    OneMover m;
    ASSERT_TRUE(m.startPath(nullptr, enName("Line")));
    enEgg* egg = new enEgg();
    // A 5 where the identity has 1: writePosition must leave it alone, and writeTransform must
    // later replace it.
    egg->part3d()->transform.m[0][0] = 5.0f;
    m.motion.position = {1, 2, 3};
    m.writePosition(egg);
    EXPECT_EQ(egg->part3d()->transform.m[0][0], 5.0f) << "only the position row";
    EXPECT_EQ(egg->part3d()->transform.row(3).z, 3.0f);
    // The line runs along +z, so with up at +y the side comes out as +x, and the rows form an
    // identity above the position set by hand.
    m.writeTransform(egg, {0, 1, 0});
    const enMatrix44& t = egg->part3d()->transform;
    const float want[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(t.m[r][c], want[r][c], 1e-6f) << r << "," << c;
}
