// Checkpoints and the finish area: radii (a missing one, non-finite ones), two at once and one twice, the
// bob, the split-time keys, and the finish area's all-checkpoints rule with its series exception and the
// checkpoint list it completes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/race/gaRaceCheckPointAI.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceFinishAreaAI.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
// Drives checkpoints and the finish area through whole world ticks and reads the outcome back from
// broker keys, the marker registry and the behaviours. A test builds its cars first, then attaches
// behaviours to new entities, places the cars and ticks; only then do the keys hold a result. That
// state sits in singletons shared by the whole process, so it is reset around each test and again
// between table rows.
class CheckPointTest : public ::testing::Test {
protected:
    void SetUp() override { resetRaceRules(); }
    void TearDown() override { resetRaceRules(); }
    static gaRaceData& race() { return gaRaceData::instance(); }
    // The fields are filled before setBehaviour because attaching already prints the checkpoint's
    // ID, ahead of any tick. The entity is created with new and only the behaviour is returned, so
    // a test that needs the entity has to search for it.
    static gaRaceCheckPointAI* checkpoint(enVector3 at, int32_t id, float radius, float offset = 20.0f) {
        enEgg* egg = new enEgg();
        // Row 3 of the matrix holds the translation.
        egg->part3d()->transform.m[3][0] = at.x;
        egg->part3d()->transform.m[3][1] = at.y;
        egg->part3d()->transform.m[3][2] = at.z;
        auto* cp = new gaRaceCheckPointAI();
        cp->splitTimeId = id;
        cp->radius = radius;
        cp->offset = offset;
        egg->setBehaviour(0, cp);
        return cp;
    }
    // The area gets no position here: its outline comes from the "FinishArea" markers, which must
    // be registered before the tick that looks for them.
    static enEgg* finishArea() {
        enEgg* egg = new enEgg();
        egg->setBehaviour(0, new gaRaceFinishAreaAI());
        return egg;
    }
};
}  // namespace

TEST_F(CheckPointTest, RadiiDecideWhoPasses) {
    struct Case {
        const char* what;
        float radius;
        enVector3 car;  // the checkpoint stands at the origin
        bool passes;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Passing needs a distance strictly below the radius, measured in three dimensions: (12, 0,
    // 16) is exactly 20 away and fails, and (0, 25, 0) fails though it lies straight above the
    // origin. The distance 1 is below infinity, so a bare comparison would let the infinite radius
    // pass; the expected false demands that it be ruled out.
    const Case cases[] = {
        {"well inside", 20.0f, {5, 0, 5}, true},
        {"just inside", 20.0f, {0, 19.99f, 0}, true},
        {"at the radius is not below it", 20.0f, {12, 0, 16}, false},
        {"height counts", 20.0f, {0, 25, 0}, false},
        {"radius 0 passes nothing", 0.0f, {0, 0, 0}, false},
        {"an infinite radius passes nothing", inf, {1, 0, 0}, false},
        {"an undefined radius passes nothing", std::nanf(""), {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        resetRaceRules();
        auto cars = makeMemoryCars(1);
        cars[0]->place(c.car, {1, 0, 0}, 0.0f);
        // The car's time is set before the tick, since passing copies it into the split key. ID 3
        // and car 0 give "Race/SplitTime3/Car0", which reads 0 when nothing passed.
        setCarFloat("Race/Car%d/Time", 0, 12.5f);
        gaRaceCheckPointAI* cp = checkpoint({0, 0, 0}, 3, c.radius);
        worldTicks();
        EXPECT_EQ(cp->passed(0), c.passes) << c.what;
        EXPECT_EQ(carInt("Race/Car%d/SplitPoint", 0), c.passes ? 1 : 0) << c.what;
        EXPECT_EQ(enBroker::instance().getFloat(enName("Race/SplitTime3/Car0")), c.passes ? 12.5f : 0.0f) << c.what;
    }
}

TEST_F(CheckPointTest, AMissingRadiusReadsZero) {
    std::unique_ptr<enXmlNode> element(new enXmlNode(enName("gaRaceCheckPointAI")));
    // The element gets two of the three properties, so "Radius" is truly absent rather than stored
    // as zero.
    enPropertyList p(element.get());
    p.writeInt("Split Time ID", 2);
    p.writeFloat("Offset", 7.0f);
    gaRaceCheckPointAI cp;
    EXPECT_EQ(cp.radius, 20.0f) << "the constructor's default";
    cp.readProperties(nullptr, element.get());
    EXPECT_EQ(cp.splitTimeId, 2);
    EXPECT_EQ(cp.offset, 7.0f);
    EXPECT_EQ(cp.radius, 0.0f) << "a property the scene lacks reads as zero";
    std::unique_ptr<enXmlNode> written(cp.writeProperties());
    // A new object starts with radius 20 again, so the 0 below shows that reading replaced the
    // default on the way back too.
    gaRaceCheckPointAI back;
    back.readProperties(nullptr, written.get());
    EXPECT_EQ(back.splitTimeId, 2);
    EXPECT_EQ(back.offset, 7.0f);
    EXPECT_EQ(back.radius, 0.0f);
}

TEST_F(CheckPointTest, TwoAtOnceOneTwiceAndTheBob) {
    auto cars = makeMemoryCars(3);
    // The order matters: three cars exist, but the count is lowered before the checkpoints are
    // attached, which leaves car 2 without a place in them.
    race().setNumCars(2);  // car 2 is past the count the checkpoints were made for
    race().setHudPlayerID(0, 1);
    testing::internal::CaptureStdout();
    gaRaceCheckPointAI* a = checkpoint({0, 0, 0}, 0, 10.0f);
    gaRaceCheckPointAI* b = checkpoint({6, 0, 0}, 1, 10.0f, 3.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CheckPoint: Check Point 0 initialised\nCheckPoint: Check Point 1 initialised\n");
    EXPECT_EQ(enBroker::instance().getInt(enName("Race/NumSplits")), 2);
    // At x = 3 every car is 3 m from both checkpoints, well inside the radius of 10, so one tick
    // has to handle two passes per car.
    for (auto& car : cars) car->place({3, 0, 0}, {1, 0, 0}, 0.0f);
    worldTicks();
    EXPECT_TRUE(a->passed(0) && b->passed(0)) << "inside both radii: passes both";
    EXPECT_EQ(carInt("Race/Car%d/SplitPoint", 0), 2);
    // Car 1, which HUD 0 follows, stands in both radii like car 0, yet the key reads 1: it does
    // not add up the checkpoints passed in a tick.
    EXPECT_EQ(enBroker::instance().getInt(enName("CheckPoints")), 1) << "the HUD 0 car passed one";
    EXPECT_FALSE(a->passed(2));
    EXPECT_EQ(carInt("Race/Car%d/SplitPoint", 2), 0) << "a car at or past the count never passes";
    // The car has to leave and be ticked outside, 94 m from the nearer checkpoint, so that its
    // return is a real second entry and not the same stay.
    cars[0]->place({100, 0, 0}, {1, 0, 0}, 0.0f);
    worldTicks();
    cars[0]->place({3, 0, 0}, {1, 0, 0}, 0.0f);
    worldTicks();
    EXPECT_EQ(carInt("Race/Car%d/SplitPoint", 0), 2) << "driving through again counts nothing";

    enEgg* egg = nullptr;
    // Finds the entity by its behaviour in tick list 3, the list in which checkpoints are updated.
    for (enEgg* e = enEggManager::instance().tickList(3).front(); e; e = enEggManager::instance().tickList(3).next(e))
        if (e->behaviour(0) == b) egg = e;
    ASSERT_TRUE(egg);
    const enMatrix44& t = egg->part3d()->transform;
    // The base height 0 plus the offset 3 gives the centre. With 0.0667 s on the clock the sine is
    // taken of 0.2, so the height is about 3 + 5 * 0.1987 = 3.99. Another worldTicks call above
    // would change this value.
    EXPECT_NEAR(t.m[3][1], 3.0f + 5.0f * std::sin(3.0f * 0.06666667f), 1e-5) << "floating and bobbing 5 m";
    EXPECT_EQ(t.m[0][0], -1.0f) << "the model is mirrored";
}

TEST_F(CheckPointTest, TheFinishAreaAndItsCheckpointRule) {
    struct Case {
        const char* what;
        int32_t passed;
        int32_t maxRace;
        bool all;
    };
    // Crossing the area finishes the car in all three rows; the checkpoints decide only the
    // AllCheckpoints flag. The third row shows that the last race of the series does not waive the
    // rule: two are still too few.
    const Case cases[] = {
        {"all three passed", 3, 0, true},
        {"two of three", 2, 0, false},
        {"two of three in the series' last race", 2, 5, false},
    };
    for (const Case& c : cases) {
        resetRaceRules();
        auto cars = makeMemoryCars(2);
        setMarkers("FinishArea", {{100, 0, -10}, {120, 0, -10}, {120, 0, 10}, {100, 0, 10}});
        for (int i = 0; i < 3; ++i) checkpoint({float(i) * 30.0f, 0, 0}, i, 5.0f);
        enEgg* area = finishArea();
        // Both cars start far from the checkpoints and the area, so the first tick passes nothing
        // and the split count can then be set by hand. Car 1 stays out there to show that a finish
        // belongs to the car inside.
        cars[0]->place({0, 0, 500}, {1, 0, 0}, 0.0f);
        cars[1]->place({0, 0, 600}, {1, 0, 0}, 0.0f);
        worldTicks();
        setCarInt("Race/Car%d/SplitPoint", 0, c.passed);
        enBroker::instance().setString(enName("Settings/Player1Name"), "Ann");
        // The series key contains the player's name, so "Settings/Player1Name" has to hold the
        // same "Ann".
        enBroker::instance().setInt(enName("Sorn/Ann/MaxRace"), c.maxRace);
        cars[0]->place({110, 0, 0}, {1, 0, 0}, 0.0f);
        worldTicks();
        EXPECT_TRUE(carBool("Race/Car%d/Finished", 0)) << c.what;
        EXPECT_EQ(carInt("Race/Car%d/RaceState", 0), 3) << c.what;
        EXPECT_EQ(carBool("Race/Car%d/AllCheckpoints", 0), c.all) << c.what;
        EXPECT_FALSE(carBool("Race/Car%d/Finished", 1)) << c.what;
        EXPECT_FALSE(area->isDead());
    }
    // In the series' last race three checkpoints are enough, even when the scene has four.
    resetRaceRules();
    auto cars = makeMemoryCars(1);
    setMarkers("FinishArea", {{100, 0, -10}, {120, 0, -10}, {120, 0, 10}, {100, 0, 10}});
    // The checkpoints stand at z = 300, away from the car, so the count of 3 set below is not
    // raised by a real pass.
    for (int i = 0; i < 4; ++i) checkpoint({float(i) * 30.0f, 0, 300}, i, 5.0f);
    finishArea();
    enBroker::instance().setString(enName("Settings/Player1Name"), "Ann");
    enBroker::instance().setInt(enName("Sorn/Ann/MaxRace"), 5);
    setCarInt("Race/Car%d/SplitPoint", 0, 3);
    cars[0]->place({110, 0, 0}, {1, 0, 0}, 0.0f);
    worldTicks();
    EXPECT_TRUE(carBool("Race/Car%d/AllCheckpoints", 0));
}

TEST_F(CheckPointTest, TheFinishAreaCompletesTheCheckpointListOrLeaves) {
    makeMemoryCars(1);
    setMarkers("FinishArea", {{100, 3, -10}, {120, 6, -10}, {120, 6, 10}, {100, 3, 10}});
    setMarkers("CheckPoints", {{1, 1, 1}, {2, 2, 2}});
    // Four checkpoints need five entries: the two existing markers, two zero ones and the finish.
    // The corners average to x = 440 / 4 = 110, y = 18 / 4 = 4.5 and z = 0.
    for (int i = 0; i < 4; ++i) checkpoint({float(i) * 30.0f, 0, 0}, i, 5.0f);
    finishArea();
    worldTicks();
    const enMarkerList* list = enMarkerListRegistry::instance().find(enName("CheckPoints"));
    // An assertion that stops the test, because the lines below index up to markers[4].
    ASSERT_EQ(list->size(), 5u) << "grown to the checkpoints plus one";
    EXPECT_EQ(list->markers[0].x, 1.0f) << "the scene's markers stay";
    EXPECT_EQ(list->markers[2].x, 0.0f) << "new markers are zero";
    EXPECT_EQ(list->markers[3].z, 0.0f);
    EXPECT_FLOAT_EQ(list->markers[4].x, 110.0f) << "the last is the finish area's centroid";
    EXPECT_FLOAT_EQ(list->markers[4].y, 4.5f);
    EXPECT_FLOAT_EQ(list->markers[4].z, 0.0f);

    // The reset also drops the markers set above, so the second area finds no outline, reports it
    // and removes its entity.
    resetRaceRules();
    makeMemoryCars(1);
    testing::internal::CaptureStdout();
    enEgg* area = finishArea();
    worldTicks();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("gaRaceFinishAreaAI: No FinishArea markers found!\n"), std::string::npos);
    EXPECT_TRUE(area->isDead());
}
