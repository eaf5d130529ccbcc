// End to end on data/pc/scenes/samplerace.xml, car 0 under auto-drive: the balloon stands until car 0 comes
// within 200 m and circles until it is more than 600 m away; the tractor stays hidden at its first marker
// until car 0 enters its field, then shows and runs its way once; two runs place them bit for bit alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaEntityFUNCarSpline.h"
#include "game/world/gaEntitySpline.h"
#include "tests/support/behaviourOf.h"
#include "tests/support/sampleRaceAutoDrive.h"
#include "tests/support/sceneRig.h"

namespace {
// Ticks the race while car 0 is auto-driven and, after each tick, checks the balloon and the
// tractor against where car 0 now is. State read before a tick is compared with state read after
// it, so each check covers one step. A run leaves its findings in a record: the ticks of the first
// changes, the tractor's end position and a running hash. The race is then loaded afresh and run
// again, and the two records have to agree.
enEgg* egg(const char* name) { return enEggManager::instance().findByName(enName(name)); }

// The test calls TearDown and SetUp itself between its two runs, so the pair must work repeatedly
// on the same rig.
class SampleRaceMovers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.load(sfTest::twoLapFourCarRace));
        ASSERT_NE(gaPhysicsManager::find(), nullptr);
    }
    void TearDown() override { rig.unload(); }
    // A missing output record gives NaN coordinates. A distance worked out from them is NaN too,
    // so both d < 200 and d <= 600 are false and the balloon is expected to stand still.
    static enVector3 carZeroOnGround() {
        const gaVehicleOutputData* out = gaVehicleOutputData::find(enName("Car0"));
        enVector3 p = out ? out->block.position : enVector3{NAN, NAN, NAN};
        p.y = 0.0f;
        return p;
    }
    sfSceneRig rig{"samplerace"};
};

// Ticks are counted from 1, so -1 can only mean that the event has not happened.
struct MoversRun {
    int balloonOn = -1, balloonOff = -1, tractorShown = -1, tractorStopped = -1;
    enVector3 tractorEnd{0, 0, 0};
    uint64_t hash = 1469598103934665603ull;  // FNV-1a of both movers' transforms, every tick
};

// Works on raw bytes, with the product wrapping at 64 bits. The order of calls counts, and even
// 0.0 against -0.0 changes the result, which a float comparison would let pass.
void mixHash(uint64_t& h, const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}
}  // namespace

TEST_F(SampleRaceMovers, TheBalloonCirclesWhileCarZeroIsNearAndTheTractorRunsOnceFromItsFieldAndTwoRunsMatch) {
    // Returns void because the ASSERT macros need it; a failed one leaves this lambda, not the
    // whole test.
    auto run = [this](MoversRun& r) {
        enEgg* balloonEgg = egg("Balloon");
        enEgg* tractorEgg = egg("Tractor");
        auto* balloon = sfTest::behaviourOf<gaEntitySpline>(balloonEgg);
        auto* tractor = sfTest::behaviourOf<gaEntityFUNCarSpline>(tractorEgg);
        ASSERT_NE(balloon, nullptr);
        ASSERT_NE(tractor, nullptr);
        EXPECT_FALSE(balloonEgg->isDead());
        EXPECT_FALSE(tractorEgg->isDead());
        EXPECT_TRUE(tractor->hasArea);
        EXPECT_FALSE(tractorEgg->part3d()->flags3d & gaSplineMover::kFlagVisible) << "hidden until set off";
        const enVector3 tractorStart = tractorEgg->part3d()->transform.row(3);
        EXPECT_FLOAT_EQ(tractorStart.x, 280.0f);
        EXPECT_FLOAT_EQ(tractorStart.z, -250.0f);

        // Made anew for each run, so no driving state carries over from the first to the second.
        sfTest::CarZeroAutoDrive autoDrive;
        int& balloonOn = r.balloonOn;
        int& balloonOff = r.balloonOff;
        int& tractorShown = r.tractorShown;
        int& tractorStopped = r.tractorStopped;
        // Ends once both movers have stopped, at the latest after 6000 ticks.
        for (int t = 1; t <= 6000 && (balloonOff < 0 || tractorStopped < 0); ++t) {
            autoDrive.beforeTick();
            // What the balloon should do depends on whether it was already circling, so this has
            // to be read before the tick.
            const bool wasActive = balloon->active, wasMoving = tractor->moving;
            const enVector3 balloonBefore = balloon->motion.position;
            const enVector3 tractorBefore = tractorEgg->part3d()->transform.row(3);
            const float balloonT = balloon->motion.t;
            rig.tick();
            // The movers tick after the physics: this tick's car 0 against where the balloon stood.
            const enVector3 car = carZeroOnGround();
            const float d = std::sqrt(gaSplineMover::horizontalDistanceSquared(car, balloonBefore));
            // The two limits differ on purpose of state: at 400 m a standing balloon stays still
            // while a circling one goes on. Exactly 200 m does not start it, and exactly 600 m
            // does not stop it.
            if (!wasActive) {
                EXPECT_EQ(balloon->active, d < 200.0f) << "tick " << t << ", " << d << " m";
            } else {
                EXPECT_EQ(balloon->active, d <= 600.0f) << "tick " << t << ", " << d << " m";
            }
            if (balloon->active) {
                EXPECT_NE(balloon->motion.t, balloonT) << t;
            } else {
                // This also holds for the tick in which the balloon stops: it must not advance
                // once more.
                EXPECT_EQ(balloon->motion.t, balloonT) << t << ": stands where it stopped";
                EXPECT_EQ(balloonEgg->part3d()->transform.row(3).x, balloonBefore.x) << t;
            }
            if (!wasActive && balloon->active && balloonOn < 0) balloonOn = t;
            if (wasActive && !balloon->active && balloonOff < 0) balloonOff = t;
            const enVector3 up = balloonEgg->part3d()->transform.row(1);
            EXPECT_EQ(up.y, 1.0f) << t << ": no banking, upright";

            const bool shown = tractorEgg->part3d()->flags3d & gaSplineMover::kFlagVisible;
            const enVector3 at = tractorEgg->part3d()->transform.row(3);
            if (tractorShown < 0) {
                if (shown) {
                    tractorShown = t;
                    EXPECT_TRUE(gaSplineMover::insideArea(tractor->area, car)) << t << ": shown as car 0 enters";
                } else {
                    EXPECT_EQ(at.x, tractorStart.x) << t << ": waits hidden at its first marker";
                }
            } else {
                EXPECT_TRUE(shown) << t;
            }
            if (wasMoving && !tractor->moving && tractorStopped < 0) tractorStopped = t;
            // The stopping tick itself is left out, as the tractor may still have moved in it;
            // from the next tick on its x must stay exactly the same.
            if (tractorStopped >= 0 && tractorStopped < t) {
                EXPECT_EQ(at.x, tractorBefore.x) << t << ": one run only";
            }
            EXPECT_EQ(tractorEgg->part3d()->transform.row(1).y, 1.0f) << t;
            mixHash(r.hash, &balloonEgg->part3d()->transform, sizeof(enMatrix44));
            mixHash(r.hash, &tractorEgg->part3d()->transform, sizeof(enMatrix44));
        }
        r.tractorEnd = tractorEgg->part3d()->transform.row(3);
    };
    MoversRun r;
    run(r);
    const int balloonOn = r.balloonOn, balloonOff = r.balloonOff, tractorShown = r.tractorShown,
              tractorStopped = r.tractorStopped;
    // A start in tick 1 would mean the balloon never stood still under observation.
    EXPECT_GT(balloonOn, 1) << "the balloon starts still, car 0 farther than 200 m";
    EXPECT_GT(balloonOff, balloonOn) << "and stops once car 0 is past 600 m";
    ASSERT_GT(tractorShown, 0) << "car 0 drove into the field";
    // 100 m at 4 m/s, then the closing segment's 25 s at the far end.
    EXPECT_NEAR(tractorStopped - tractorShown, 1500, 40);
    // The way starts at x = 280 and is 100 m long along x, hence 380 with z unchanged. The time
    // fits too: 25 s of driving and 25 s at the end are 50 s, or 1500 ticks at 30 a second.
    EXPECT_NEAR(r.tractorEnd.x, 380.0f, 1e-3f);
    EXPECT_NEAR(r.tractorEnd.z, -250.0f, 1e-3f);

    // The record holds plain values, so it outlives the scene it was taken from. The fixture's own
    // TearDown later unloads this second load.
    TearDown();
    SetUp();
    MoversRun again;
    run(again);
    EXPECT_EQ(again.balloonOn, r.balloonOn);
    EXPECT_EQ(again.tractorShown, r.tractorShown);
    // Catches a difference in any tick's transforms that the event ticks alone would miss.
    EXPECT_EQ(again.hash, r.hash) << "two runs are bit-identical";
}
