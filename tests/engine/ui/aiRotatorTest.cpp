// The rotator: three degrees a tick by default, a rate that reads 0 taken as 90, the axis each angle
// turns, the base it turns, to-and-fro between limits, and nothing while paused.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/aiRotator.h"
#include "tests/support/propertyLayout.h"

namespace {

class RotatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        egg = new enEgg();
        // A position away from the origin, with three different values, so that expectAxes can
        // tell if a turn disturbs it.
        egg->part3d()->transform.m[3][0] = 1;
        egg->part3d()->transform.m[3][1] = 2;
        egg->part3d()->transform.m[3][2] = 3;
    }
    void TearDown() override { enEggManager::instance().clear(); }
    void run(aiRotator& r, int ticks) {
        for (int n = 0; n < ticks; ++n) r.update(egg);
    }
    // Compares the three axis rows, right, up and forward, with a small tolerance for the sines
    // and cosines, then checks that the position from SetUp is still there. A test that moves the
    // entity cannot use it.
    void expectAxes(const float want[3][3], const char* what) {
        const enMatrix44& t = egg->part3d()->transform;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(t.m[i][j], want[i][j], 1e-5f) << what << " row " << i << " column " << j;
        EXPECT_FLOAT_EQ(t.m[3][0], 1);
        EXPECT_FLOAT_EQ(t.m[3][1], 2);
        EXPECT_FLOAT_EQ(t.m[3][2], 3);
        EXPECT_FLOAT_EQ(t.m[3][3], 1);
    }
    enEgg* egg = nullptr;
};

// The default rate of 90 degrees a second is 3 degrees a tick, at 30 ticks a second. After 120
// ticks the yaw is exactly 360 and stays so. Tick 121 makes 363, which is past a full turn and
// becomes 3.
TEST_F(RotatorTest, DefaultsTurnAboutTheVerticalThreeDegreesATickAndWrapAfterAFullTurn) {
    aiRotator r;
    r.start(egg);
    run(r, 30);  // a quarter turn: right becomes (0, 0, -1), forward (1, 0, 0)
    const float quarter[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
    expectAxes(quarter, "after 30 ticks");
    run(r, 90);
    EXPECT_FLOAT_EQ(r.angles.yaw, 360) << "360 itself is not past a full turn";
    run(r, 1);
    EXPECT_FLOAT_EQ(r.angles.yaw, 3);
    EXPECT_FLOAT_EQ(r.angles.pitch, 0);
    EXPECT_FLOAT_EQ(r.angles.roll, 0);
}

// A rate of 0 cannot be told from a missing one, so both become 90. To hold an axis still its
// Rotate flag must be off. The step is the rate over 30: 45 gives 1.5 and -180 gives -6.
TEST_F(RotatorTest, ARateThatReadsZeroBecomesNinety) {
    const struct {
        const char* shows;
        bool write;
        float rate;
        float perTick;
    } cases[] = {
        {"missing from the scene", false, 0, 3},
        {"written as 0", true, 0, 3},
        {"written as 45", true, 45, 1.5f},
        {"written as -180 turns the other way", true, -180, -6},
    };
    for (const auto& c : cases) {
        enXmlNode element(enName("aiRotator"));
        enPropertyList p(&element);
        p.writeBool("Rotate Yaw", true);
        if (c.write) p.writeFloat("Yaw Rotation/Second", c.rate);
        aiRotator r;
        r.readProperties(egg, &element);
        // This test never writes the pitch and roll rates, so they go through the same replacement
        // even though those axes do not turn.
        EXPECT_FLOAT_EQ(r.pitchRate, 90) << c.shows << ": the absent pitch rate too";
        EXPECT_FLOAT_EQ(r.rollRate, 90) << c.shows;
        r.start(egg);
        r.update(egg);
        // A negative angle is kept as it is: -6 is not turned into 354.
        EXPECT_FLOAT_EQ(r.angles.yaw, c.perTick) << c.shows;
    }
}

// In the two cases with a rate of their own, the idle axes have different rates, so using the
// wrong rate would give a visibly wrong angle. With pitch and yaw together the pitch comes first:
// up goes to (0, 0, 1), and the yaw then takes it to (1, 0, 0).
TEST_F(RotatorTest, PitchRollAndYawEachTurnTheirOwnAxisAtTheirOwnRate) {
    // 30 ticks at 90 degrees a second: a quarter turn; at 45 an eighth, at 180 a half.
    const float c45 = 0.70710678f;
    const struct {
        const char* shows;
        bool yaw, pitch, roll;
        float yawRate, pitchRate, rollRate;
        float axes[3][3];
    } cases[] = {
        {"pitch tips up toward forward", false, true, false, 90, 90, 90, {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
        {"roll tips right toward down", false, false, true, 90, 90, 90, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
        {"yaw swings right toward back", true, false, false, 90, 90, 90, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
        {"pitch at its own rate of 45", false, true, false, 180, 45, 180, {{1, 0, 0}, {0, c45, c45}, {0, -c45, c45}}},
        {"roll at its own rate of 180", false, false, true, 45, 45, 180, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
        {"pitch and yaw together", true, true, false, 90, 90, 90, {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}},
    };
    for (const auto& c : cases) {
        // The rotator turns from the orientation it finds at the start, so the turn left by the
        // previous case has to be removed first.
        egg->part3d()->transform = enMatrix44::identity();
        egg->part3d()->transform.m[3][0] = 1;
        egg->part3d()->transform.m[3][1] = 2;
        egg->part3d()->transform.m[3][2] = 3;
        aiRotator r;
        // Yaw is on by default, so the cases that turn only pitch or roll must switch it off.
        r.rotateYaw = c.yaw;
        r.rotatePitch = c.pitch;
        r.rotateRoll = c.roll;
        r.yawRate = c.yawRate;
        r.pitchRate = c.pitchRate;
        r.rollRate = c.rollRate;
        r.start(egg);
        run(r, 30);
        expectAxes(c.axes, c.shows);
    }
}

TEST_F(RotatorTest, TurnsComeBeforeTheStartingOrientationAndStartFromTheOffsets) {
    // The entity starts yawed a quarter turn; a quarter pitch is applied in its own frame first.
    enMatrix44& t = egg->part3d()->transform;
    // This is the quarter yaw that the first test reaches after 30 ticks, used here as the
    // starting orientation.
    const float yawed[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t.m[i][j] = yawed[i][j];
    aiRotator r;
    r.rotateYaw = false;
    r.rotatePitch = true;
    // The offset is where the angle begins, so it has to be set before start().
    r.pitchOffset = 60;
    r.start(egg);
    run(r, 10);  // 60 + 30
    // The order shows in the right row. Pitch leaves it at (1, 0, 0), and the base yaw then takes
    // it to (0, 0, -1). With the yaw first, the pitch would turn it to (0, 1, 0).
    const float want[3][3] = {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}};
    expectAxes(want, "pitch 90 then the base yaw");
}

// The rate flips only after the angle has gone past a limit, so the angle overshoots by one step.
// Tick 31 reaches 93 and tick 32 is back at 90. Tick 63 reaches -3, below the minimum of 0, and
// tick 64 is back at 0.
TEST_F(RotatorTest, PingPongTurnsBackJustPastEachLimit) {
    aiRotator r;
    r.pingPong = true;
    r.maxYaw = 90;
    r.start(egg);
    std::vector<float> yaws;
    for (int n = 0; n < 66; ++n) {
        r.update(egg);
        yaws.push_back(r.angles.yaw);
    }
    EXPECT_FLOAT_EQ(yaws[29], 90) << "90 is not above the maximum";
    EXPECT_FLOAT_EQ(yaws[30], 93);
    EXPECT_FLOAT_EQ(yaws[31], 90);
    EXPECT_FLOAT_EQ(yaws[61], 0);
    EXPECT_FLOAT_EQ(yaws[62], -3);
    EXPECT_FLOAT_EQ(yaws[63], 0);
    EXPECT_FLOAT_EQ(yaws[64], 3);
    // Two reversals bring the working rate back to +90. Only this copy changes sign; the rate held
    // as a property is left alone.
    EXPECT_FLOAT_EQ(r.workingYawRate, 90);
    EXPECT_FLOAT_EQ(r.yawRate, 90) << "the property keeps its value";
}

TEST_F(RotatorTest, DoesNothingWhilePaused) {
    aiRotator r;
    r.start(egg);
    run(r, 5);
    // A copy and not a reference, since a reference would follow the live matrix and the
    // comparison below would prove nothing.
    const enMatrix44 before = egg->part3d()->transform;
    enEggManager::instance().setFrozen(true);
    run(r, 5);
    EXPECT_FLOAT_EQ(r.angles.yaw, 15);
    // The comparison is exact, because a paused update must not write even a recalculated matrix
    // with rounding differences.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(egg->part3d()->transform.m[i][j], before.m[i][j]);
    // The freeze is held by the shared manager, so it has to be lifted again. The next tick goes
    // from 15 to 18, so the paused ticks are not made up afterwards.
    enEggManager::instance().setFrozen(false);
    run(r, 1);
    EXPECT_FLOAT_EQ(r.angles.yaw, 18);
}

// With the parent orientation on, the whole angle so far is applied to the matrix the last tick
// left: 3, then 3 + 6 = 9, then 9 + 9 = 18 degrees. With it off, the turn is always made from the
// starting orientation, which gives 9.
TEST_F(RotatorTest, AMovingEntityKeepsItsNewPositionAndWithParentOrientationTheTurnsCompound) {
    const struct {
        bool parent;
        float heading;  // degrees after three ticks
    } cases[] = {
        {false, 9},       // 3 a tick
        {true, 18},       // 3, then 6 on top of 3, then 9 on top of 9
    };
    for (const auto& c : cases) {
        egg->part3d()->transform = enMatrix44::identity();
        aiRotator r;
        r.entityMovesAsWell = true;
        r.useParentOrientation = c.parent;
        r.start(egg);
        for (int n = 0; n < 3; ++n) {
            // The move comes before the update, so an update that put back the position seen at
            // the start would undo it. Three moves of 2 must leave x at 6.
            egg->part3d()->transform.m[3][0] += 2;  // something else moves it along x
            r.update(egg);
        }
        const enMatrix44& t = egg->part3d()->transform;
        // Converts degrees to radians. After a yaw of a, the right row is (cos a, 0, -sin a), and
        // the checks below read its first and last elements.
        const float a = c.heading * 0.017453292f;
        EXPECT_NEAR(t.m[0][0], std::cos(a), 1e-5f) << c.parent;
        EXPECT_NEAR(t.m[0][2], -std::sin(a), 1e-5f) << c.parent;
        EXPECT_FLOAT_EQ(t.m[3][0], 6) << c.parent;
    }
}

TEST_F(RotatorTest, WritesItsPropertiesInTheSceneOrder) {
    // These are the exact keys found in scene data, spaces and slashes included, with B for a bool
    // and FL for a float. Within each group the order is yaw, pitch, roll.
    const std::vector<std::string> want = {
        "Rotate Yaw:B", "Rotate Pitch:B", "Rotate Roll:B", "Limit Yaw:B", "Limit Pitch:B", "Limit Roll:B",
        "Rotate Yaw Offset:FL", "Rotate Pitch Offset:FL", "Rotate Roll Offset:FL", "Yaw Rotation/Second:FL",
        "Pitch Rotation/Second:FL", "Roll Rotation/Second:FL", "Ping-pong:B", "Min Yaw:FL", "Min Pitch:FL",
        "Min Roll:FL", "Max Yaw:FL", "Max Pitch:FL", "Max Roll:FL", "EntityMovesAsWell:B", "UseParentOrientation:B"};
    EXPECT_EQ(propertyLayout(aiRotator()), want);
}

}  // namespace
