// The flying cabin and the ray: the key-made path at its speed, the removal of a short list, the single
// flight, the pause, and the ray that sets the cabin going and switches itself off.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/world/gaFunUFORay.h"
#include "game/world/gaFunWC.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
// Makes a cabin egg and a ray egg and calls their updates directly, so a test decides how many
// ticks pass and in which order. The ray knows the cabin by the entity name "WCObject" and by the
// type of its first behaviour. The two then talk through flags: active switches the ray on, the
// ray raises the cabin's running, and the cabin's clearing of running is what lets the ray go out.
// The cabin's path is built as its behaviour is attached, so the markers must be set before that.
class FunObjectsTest : public ::testing::Test {
protected:
    void SetUp() override { resetRaceRules(); }
    void TearDown() override {
        // The manager is one shared instance, and the flight test ends with it frozen; without
        // this line the tests that follow would stand still.
        enEggManager::instance().setFrozen(false);
        resetRaceRules();
    }

    /// A cabin on "WC": straight up from (4, 0, 6), 3 m, 6 m and 6 m steps: keys at 0, 0.2, 0.6 and 1 s at 15 m/s.
    gaFunWC* cabin(const char* name = "WCObject") {
        setMarkers("WC", {{4, 0, 6}, {4, 3, 6}, {4, 9, 6}, {4, 15, 6}});
        wcEgg = new enEgg();
        wcEgg->setName(enName(name));
        auto* wc = new gaFunWC();
        wcEgg->setBehaviour(0, wc);
        return wc;
    }
    // The ray comes back switched off. A test that wants it lit sets the part's flag and active
    // itself, the work the UFO does when it fires.
    gaFunUFORay* ray() {
        rayEgg = new enEgg();
        rayEgg->setName(enName("UFORay"));
        auto* r = new gaFunUFORay();
        rayEgg->setBehaviour(0, r);
        return r;
    }
    /// The cabin's running ticks: placings at 0, 1/30, ... until the float time passes the total.
    static int32_t flightTicks(float total) {
        // Thirty steps of 1/30 s come to about 1 s, so for a total of 1 s float rounding decides
        // whether tick 30 or tick 31 passes it. Repeating the additions gives the cabin's own
        // answer, where a division might be one off.
        int32_t n = 0;
        for (float t = 0.0f; n < 1000;) {
            ++n;
            t += gaFunWC::kStep;
            if (t > total) break;
        }
        return n;
    }
    float height() const { return wcEgg->part3d()->transform.m[3][1]; }
    bool rayShown() const { return rayEgg->part3d()->flags3d & 1; }

    enEgg* wcEgg = nullptr;
    enEgg* rayEgg = nullptr;
};
}  // namespace

TEST_F(FunObjectsTest, CabinPropertiesAndDefaults) {
    gaFunWC d;
    EXPECT_EQ(d.markerList, enName("WC"));
    EXPECT_EQ(d.speed, 15.0f);
    // Both values differ from the defaults, so a read that did nothing would leave "WC" and 15 and
    // fail.
    d.markerList = enName("Loo");
    d.speed = 2.5f;
    std::unique_ptr<enXmlNode> e(d.writeProperties());
    gaFunWC back;
    back.readProperties(nullptr, e.get());
    EXPECT_EQ(back.markerList, enName("Loo"));
    EXPECT_EQ(back.speed, 2.5f);
}

TEST_F(FunObjectsTest, CabinNeedsMoreThanThreeKeysAndAPositiveTime) {
    setMarkers("Three", {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
    setMarkers("Four", {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}});
    setMarkers("Still", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    // A list that exists but holds no markers, as against "Missing", which was never set.
    setMarkers("Empty", {});
    const struct {
        const char* list;
        float speed;
        bool dies;
        const char* what;
    } cases[] = {
        {"Missing", 15, true, "no list"},
        {"Empty", 15, true, "no markers"},
        {"Three", 15, true, "three keys"},
        {"Four", 15, false, "four keys"},
        {"Four", 0.0001f, true, "too slow to key the further markers"},
        {"Four", -2, true, "a negative speed"},
        {"Still", 15, true, "markers on one spot: no time"},
    };
    // "Four" has steps of 1 m: at 15 m/s the last key lies at 0.2 s and the cabin lives, at 0.0001
    // m/s a single step would take 10000 s, and at -2 m/s the times would run backwards. "Still"
    // has enough keys, but all of them at time 0.
    for (const auto& c : cases) {
        enEgg* e = new enEgg();
        e->part3d()->flags3d = 0xFF;
        auto* wc = new gaFunWC();
        // List and speed go in before setBehaviour(), which builds the path and kills the egg if
        // that fails.
        wc->markerList = enName(c.list);
        wc->speed = c.speed;
        testing::internal::CaptureStdout();
        e->setBehaviour(0, wc);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(e->isDead(), c.dies) << c.what;
        EXPECT_EQ(out.find("gaFunWC: ") != std::string::npos, c.dies) << c.what << ": " << out;
        EXPECT_EQ(e->part3d()->flags3d, 0xDF) << c.what << ": bit 5 cleared";
    }
}

TEST_F(FunObjectsTest, CabinKeysAreTheStraightDistancesAtItsSpeed) {
    gaFunWC* wc = cabin();
    ASSERT_FALSE(wcEgg->isDead());
    ASSERT_EQ(wc->path.pointCount(), 4);
    const float times[] = {0.0f, 0.2f, 0.6f, 1.0f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(wc->path.pointTime(i), times[i], 1e-6f) << i;
    EXPECT_NEAR(wc->totalTime, 1.0f, 1e-6f);
    EXPECT_FALSE(wc->path.closed);
    EXPECT_EQ(height(), 0.0f) << "placed at the first key";
    EXPECT_EQ(wcEgg->part3d()->transform.m[3][0], 4.0f);
    // Repeating the build must not append the same markers a second time behind the existing keys.
    EXPECT_FALSE(wc->buildPath()) << "a path that has keys is not built again";
    // Half way through the middle segment: Catmull-Rom of 0, 3, 9, 15 at u = 0.5.
    const float u = 0.5f;
    // Time 0.4 is the middle of the segment from 0.2 to 0.6. The weights are -0.0625, 0.5625,
    // 0.5625 and -0.0625, which gives 1.6875 + 5.0625 - 0.9375 = 5.8125. Straight interpolation
    // would give 6, so the check tells the two apart.
    const float w0 = (-u * u * u + 2 * u * u - u) / 2, w1 = (3 * u * u * u - 5 * u * u + 2) / 2,
                w2 = (-3 * u * u * u + 4 * u * u + u) / 2, w3 = (u * u * u - u * u) / 2;
    EXPECT_NEAR(wc->path.evaluate(0.4f).y, w0 * 0 + w1 * 3 + w2 * 9 + w3 * 15, 1e-4f);
}

TEST_F(FunObjectsTest, CabinFliesOnceAndHidesAtTheEnd) {
    gaFunWC* wc = cabin();
    for (int i = 0; i < 5; ++i) wc->update(wcEgg);
    EXPECT_EQ(height(), 0.0f) << "not running: it stays";
    // The counter counts unpaused updates, whether the cabin is running or not.
    EXPECT_EQ(wc->updates, 5);
    wc->running = true;
    // Starts below the ground so that the first placing, at height 0, passes the comparison.
    float last = -1.0f;
    int32_t ticks = 0;
    while (wc->running && ticks < 100) {
        wc->update(wcEgg);
        EXPECT_GE(height(), last) << "it rises along the rising keys";
        last = height();
        ++ticks;
    }
    EXPECT_EQ(ticks, flightTicks(wc->totalTime)) << "about 1 s of ticks";
    EXPECT_GE(ticks, 30);
    // One step of 1/30 s at 15 m/s is 0.5 m, hence the tolerance: the last placing may lie up to a
    // step short of the end.
    EXPECT_NEAR(height(), 15.0f, 0.5f) << "placed last at the final time below the total";
    EXPECT_EQ(wc->time, wc->totalTime);
    EXPECT_FALSE(wcEgg->part3d()->flags3d & 1) << "hidden at the end";
    // The time stays at the total after a flight and is not wound back, which is why a second
    // start cannot fly the path again.
    wc->running = true;
    wc->update(wcEgg);
    EXPECT_FALSE(wc->running) << "set going again it stops at once";
    EXPECT_NEAR(height(), 15.0f, 1e-3f) << "at the end itself, no further";

    enEggManager::instance().setFrozen(true);
    const int32_t before = wc->updates;
    wc->running = true;
    wc->update(wcEgg);
    EXPECT_EQ(wc->updates, before) << "nothing while paused";
    EXPECT_TRUE(wc->running);
}

TEST_F(FunObjectsTest, RayWithoutACabinGoesOut) {
    const struct {
        bool makeEntity;
        const char* what;
    } cases[] = {{false, "no entity"}, {true, "an entity whose first behaviour is not a cabin"}};
    // The second case uses the right name with the wrong kind of behaviour, so finding the entity
    // by name is not enough; its behaviour's type has to match too.
    for (const auto& c : cases) {
        resetRaceRules();
        if (c.makeEntity) {
            enEgg* other = new enEgg();
            other->setName(enName("WCObject"));
            other->setBehaviour(0, new gaFunUFORay());
        }
        gaFunUFORay* r = ray();
        r->update(rayEgg);
        // Unlike the cabin, whose counter also runs while it stands still, the ray counts no
        // update while it is off.
        EXPECT_EQ(r->updates, 0) << c.what << ": nothing while off";
        // Shown first, so that the hidden part found below is the ray's own doing.
        rayEgg->set3dPartFlag(true);
        r->active = true;
        testing::internal::CaptureStdout();
        r->update(rayEgg);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("gaFunUFORay: "), std::string::npos) << c.what;
        EXPECT_FALSE(r->active) << c.what;
        EXPECT_FALSE(rayShown()) << c.what;
    }
}

TEST_F(FunObjectsTest, RaySetsTheCabinGoingAndGoesOutWhenItStops) {
    gaFunWC* wc = cabin();
    gaFunUFORay* r = ray();
    rayEgg->set3dPartFlag(true);
    r->active = true;
    int32_t ticks = 0;
    while (r->active && ticks < 100) {
        // With the ray first, the cabin makes its first running tick in the tick that starts it.
        // It stops in tick number flight, after the ray has already looked, so the ray goes out in
        // tick flight + 1.
        r->update(rayEgg);
        wc->update(wcEgg);
        ++ticks;
    }
    const int32_t flight = flightTicks(wc->totalTime);
    EXPECT_EQ(ticks, flight + 1) << "the cabin's running ticks and the one that sees it stopped";
    EXPECT_FALSE(rayShown());
    EXPECT_NEAR(height(), 15.0f, 1e-3f);
    EXPECT_EQ(r->updates, flight + 1);

    // Switched on again after the flight: the cabin is set going but does not move.
    rayEgg->set3dPartFlag(true);
    // The cabin's time still stands at the total, so it starts and stops within the first tick and
    // the ray goes out in the second; 40 ticks leave ample room for that.
    r->active = true;
    for (int i = 0; i < 40; ++i) {
        r->update(rayEgg);
        wc->update(wcEgg);
    }
    EXPECT_FALSE(r->active);
    EXPECT_FALSE(rayShown());
    EXPECT_FALSE(wc->running);
    EXPECT_NEAR(height(), 15.0f, 1e-3f);
}
