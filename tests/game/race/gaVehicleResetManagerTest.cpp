// The vehicle reset manager: the button's 45-tick reset with its sounds and fade, the places a reset picks,
// water, sand, limits and rest, the computer car's slow and off-line tests and the seen car, two cars in one
// tick, split screen, a cancelled reset and one that cannot be carried out.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enView.h"
#include "engine/sound/enSoundObjects.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaReplayBuffer.h"
#include "game/race/gaVehicleResetManager.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
/// Flat ground at height 0 with an upward normal, answering every segment.
struct Ground : enEntitySegmentTester {
    enVector3 hit{0, 0, 0}, normal{0, 1, 0};
    bool any = false;
    int probes = 0;
    // Each query starts without a hit; otherwise the answer of an earlier one would remain in any.
    void begin() override { any = false; }
    // The end point and the entity are ignored, so a hit is reported directly under the start at
    // height 0, however short the segment is.
    void testSegment(const enVector3& start, const enVector3& end, enEgg* egg) override {
        (void)end;
        (void)egg;
        ++probes;
        hit = {start.x, 0.0f, start.z};
        any = true;
    }
    bool hasHit() override { return any; }
    const enVector3* hitPoint() override { return &hit; }
    const enVector3* hitNormal() override { return &normal; }
};

// Supplies the near and far distances for the tests that use a view. The far distance of 1000 m
// keeps a car 500 m away inside the frustum, so there only the manager's own distance limit can
// rule it out.
struct EnvironmentOnly : enGraphicsInterface {
    enEnvironment env;
    EnvironmentOnly() {
        env.nearDistance = 0.2f;
        env.farDistance = 1000.0f;
    }
    const enEnvironment* environment() override { return &env; }
};

// Runs gaVehicleResetManager in a small world of memory cars and checks when a car's reset
// countdown starts, how long it lasts and where the car is put. SetUp() lays the ground, the
// centre line and the landscape, begin() adds the cars and then the manager, and worldTicks()
// advances the scene. Causes go in through broker keys, car depths and controls; results come back
// through m->car(i), the broker and controls->resetTransform. Tests with several cases call
// TearDown() and SetUp() themselves, so both must bear being run repeatedly within one test.
class ResetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRaceRules();
        enCollisionQuery::instance().segmentTester = &ground;
        // A straight line along +x, a marker every 10 m from the origin to (200, 0, 0).
        std::vector<enVector3> line;
        // Marker i lies at x = 10 * i, so the x of a reset divided by 10 is the marker it chose;
        // index 20 is the last.
        for (int i = 0; i <= 20; ++i) line.push_back({float(i) * 10.0f, 0.0f, 0.0f});
        setMarkers("CentreLine", line);
        landscape = new enEgg();
        // The reset depends on this name: the test that renames the entity makes the reset fail.
        landscape->setName(enName("landscape"));
    }
    void TearDown() override {
        enGraphicsHooks::instance().resetToDefaults();
        resetRaceRules();
    }
    static gaRaceData& race() { return gaRaceData::instance(); }
    gaVehicleResetManager* begin(const std::vector<int32_t>& types) {
        cars = makeMemoryCars(int32_t(types.size()), types);
        for (size_t i = 0; i < cars.size(); ++i) {
            // Car i stands 5 m past marker 5 * i, its last marker, and 50 m from its neighbour. In
            // this default layout no car is within the 20 m that would block another car's marker.
            cars[i]->place({float(i) * 50.0f + 5.0f, 0.5f, 3.0f}, {1, 0, 0}, 20.0f);
            setCarInt("Race/Car%d/PlayerType", int32_t(i), types[i]);
            setCarInt("Race/Car%d/LastMarker", int32_t(i), int32_t(i) * 5);
        }
        race().setHudPlayerID(0, 0);
        race().setHudPlayerID(1, -1);
        // The manager comes after the centre line and the cars: when it starts without a line, its
        // entity dies.
        managerEgg = new enEgg();
        auto* m = new gaVehicleResetManager();
        managerEgg->setBehaviour(0, m);
        releaseCars(int32_t(types.size()));
        return m;
    }
    /// Ticks until car i's countdown starts (at most n); answers the ticks run, or -1.
    int32_t ticksUntilCountdown(const gaVehicleResetManager& m, int32_t car, int32_t n) {
        for (int32_t t = 1; t <= n; ++t) {
            worldTicks();
            // A finished reset counts as well, since its countdown may already be back at 0.
            if (m.car(car).countdown > 0 || m.car(car).resetDone) return t;
        }
        return -1;
    }
    Ground ground;
    enEgg* landscape = nullptr;
    enEgg* managerEgg = nullptr;
    std::vector<std::unique_ptr<MemoryCar>> cars;
};
}  // namespace

TEST_F(ResetManagerTest, TheButtonGivesAHeldFortyFiveTickResetWithSoundAndFade) {
    gaVehicleResetManager* m = begin({1});
    EXPECT_EQ(managerEgg->tickPriority, 4) << "before the physics manager";
    setCarInt("Race/Car%d/LastMarker", 0, 7);
    worldTicks();  // arms the button
    gaCarControls& controls = *cars[0]->controls;
    controls.reset = 1;
    controls.throttle = 200;
    // The loop below clears playing after each start it notes, so that the next start can be seen.
    // That needs write access to a sound the manager hands out as const.
    enSoundEmitter& sound = const_cast<enSoundEmitter&>(*m->warningSound());
    EXPECT_EQ(sound.flat, 1);
    EXPECT_EQ(sound.looping, 0);
    std::vector<int32_t> soundsAt, fadeFrom;
    int32_t resetTick = -1;
    for (int32_t t = 1; t <= 60 && resetTick < 0; ++t) {
        // left is the countdown before the tick. It is 0 before the first tick, where the press
        // starts a count of 45, hence the replacement two lines down. After tick t the countdown
        // is 45 - t, so the sounds at 30 and 15 fall in ticks 16 and 31.
        const int32_t left = m->car(0).countdown;
        worldTicks();
        if (sound.playing) soundsAt.push_back(left == 0 ? 45 : left), sound.playing = 0;
        if (t == 1) {
            EXPECT_EQ(carInt("Race/Car%d/LastMarkerReset", 0), 7);
            EXPECT_TRUE(carBool("Race/Car%d/Resetting", 0));
        }
        if (m->car(0).countdown > 0) {
            EXPECT_EQ(controls.brake, 254) << t;
            EXPECT_EQ(controls.handbrake, 255) << t;
            EXPECT_EQ(controls.throttle, 0) << t;
            EXPECT_EQ(controls.reset, 0) << t << ": the button is held released";
        }
        // 39 ticks are left before tick 7, so the first six ticks show no fade.
        if (fadeFrom.empty() && m->fadeLevel() > 0.0f) fadeFrom.push_back(left);
        // A countdown of 1 is the tick before the move. The delay has to be set by then on the
        // body and on the wheels, of which wheel 3 is the sample.
        if (m->car(0).countdown == 1) {
            EXPECT_EQ(carInt("Physics/Car%d/DelayInterpolation", 0), 2);
            EXPECT_EQ(enBroker::instance().getInt(enName("Physics/Car0/Wheel3/DelayInterpolation")), 2);
        }
        if (m->car(0).resetDone) resetTick = t;
    }
    EXPECT_EQ(resetTick, 45) << "45 ticks (1.5 s)";
    EXPECT_EQ(soundsAt, (std::vector<int32_t>{45, 30, 15})) << "the sound at 45, 30 and 15 ticks left";
    ASSERT_EQ(fadeFrom.size(), 1u);
    EXPECT_EQ(fadeFrom[0], 39) << "the fade from 39 ticks left";
    EXPECT_EQ(carInt("Race/Car%d/ResetNo", 0), 1);
    // The field that was held at 0 during the countdown now carries the manager's own order. It
    // reads 1 in this tick and 0 after the next.
    EXPECT_EQ(controls.reset, 1) << "pressed for the vehicle to carry out";
    const enMatrix44& t = controls.resetTransform;
    EXPECT_FLOAT_EQ(t.m[3][0], 70.0f) << "the free marker at its last marker";
    EXPECT_FLOAT_EQ(t.m[3][1], 1.0f) << "1 m over the ground";
    EXPECT_FLOAT_EQ(t.m[2][0], 1.0f) << "facing the next marker";
    EXPECT_FLOAT_EQ(t.m[1][1], 1.0f);
    // (0, 1, 0) x (1, 0, 0) = (0, 0, -1), so row 0 has -1 as its third element.
    EXPECT_FLOAT_EQ(t.m[0][2], -1.0f) << "right = up x forward";
    EXPECT_TRUE(carBool("Race/Car%d/Resetting", 0)) << "still resetting in the tick the car is moved";
    worldTicks();
    EXPECT_FALSE(carBool("Race/Car%d/Resetting", 0)) << "and no more the tick after";
    EXPECT_EQ(controls.reset, 0);
    en2d* fade = managerEgg->part2d();
    ASSERT_TRUE(fade);
    EXPECT_TRUE(fade->flags2d & EN2D_VISIBLE);
    worldTicks(10);
    EXPECT_FALSE(fade->flags2d & EN2D_VISIBLE) << "faded back";
    EXPECT_EQ(m->fadeLevel(), 0.0f);
}

TEST_F(ResetManagerTest, ThePlaceOfAReset) {
    struct Case {
        const char* what;
        bool lastMarkerSet;
        int32_t lastMarker;
        enVector3 other;  // car 1's position
        float x;          // the placed x
        float forwardX;
    };
    // In the second row the other car at (88, 0, 5) is about 5.4 m from marker 9, 9.4 m from
    // marker 8 and 18.7 m from marker 7, so the search goes back to marker 6 at x = 60, 28.4 m
    // away. In the third row the distance is exactly 20 m, which no longer blocks.
    const Case cases[] = {
        {"the last marker when it is free", true, 9, {190, 0, 0}, 90.0f, 1.0f},
        {"passed over while another car stands within 20 m", true, 9, {88, 0, 5}, 60.0f, 1.0f},
        {"a car 20 m away leaves it free", true, 9, {90, 0, 20}, 90.0f, 1.0f},
        {"the last marker faces away from the one before", true, 20, {0, 0, 100}, 200.0f, 1.0f},
        {"a last marker of -1 uses marker 0", true, -1, {190, 0, 0}, 0.0f, 1.0f},
        {"one past the list uses marker 0", true, 21, {190, 0, 0}, 0.0f, 1.0f},
        {"no last marker at all: the marker nearest the car, facing +x", false, 0, {190, 0, 0}, 40.0f, 1.0f},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        gaVehicleResetManager* m = begin({1, 2});
        // Car 0 faces +z, so a forward x of 1 has to come from the line and not from the car. Its
        // own position does not block a marker either: in the last row marker 4 is chosen with the
        // car about 4 m away.
        cars[0]->place({43, 0.5f, 3}, {0, 0, 1}, 20.0f);
        cars[1]->place(c.other, {1, 0, 0}, 20.0f);
        if (c.lastMarkerSet) {
            setCarInt("Race/Car%d/LastMarker", 0, c.lastMarker);
        } else {
            // begin() has stored 0 for car 0, which is a valid marker. Only removing the value
            // makes the manager look for the nearest one.
            enBroker::instance().clearValueAt(carKey("Race/Car%d/LastMarker", 0).id);
        }
        setCarInt("Race/Car%d/LimitState", 0, 2);
        // The track limit countdown lasts 9 ticks, so 12 are enough. Stopping at resetDone reads
        // the transform in the tick in which it was given out.
        for (int32_t t = 0; t < 12 && !m->car(0).resetDone; ++t) worldTicks();
        ASSERT_TRUE(m->car(0).resetDone) << c.what;
        const enMatrix44& r = cars[0]->controls->resetTransform;
        EXPECT_FLOAT_EQ(r.m[3][0], c.x) << c.what;
        EXPECT_FLOAT_EQ(r.m[2][0], c.forwardX) << c.what;
    }
}

TEST_F(ResetManagerTest, WaterSandLimitsAndRestStartTheirCountdowns) {
    struct Case {
        const char* what;
        int32_t type;
        float water, sand;
        bool rest;
        int32_t limit;
        int32_t startsAfter;  // ticks; -1 never within 40
        int32_t length;
    };
    // startsAfter is the tick, counted from 1, in which the countdown begins, and length is its
    // full size. Type 1 reacts to water, sand, limits and rest, type 2 is shown to ignore the
    // limits, and type 5 ignores even water, rest and limits together.
    const Case cases[] = {
        {"water deeper than 1.5 m for 25 ticks", 1, 2.0f, 0, false, 0, 25, 60},
        {"very deep water at once", 1, 11.0f, 0, false, 0, 1, 60},
        {"water between 1.3 and 1.5 m never starts", 1, 1.4f, 0, false, 0, -1, 0},
        {"sand deeper than 0.75 m", 1, 0, 0.8f, false, 0, 1, 60},
        {"sand of 0.75 m is not enough", 1, 0, 0.75f, false, 0, -1, 0},
        {"the track limits", 1, 0, 0, false, 2, 1, 9},
        {"at rest", 1, 0, 0, true, 0, 1, 9},
        {"a computer car at rest", 2, 0, 0, true, 0, 1, 9},
        {"a computer car in water", 2, 2.0f, 0, false, 0, 25, 60},
        {"a computer car ignores the track limits", 2, 0, 0, false, 2, -1, 0},
        {"traffic is never reset", 5, 11.0f, 0, true, 2, -1, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        gaVehicleResetManager* m = begin({c.type});
        cars[0]->setDepths(c.water, c.sand);
        cars[0]->setAtRest(c.rest);
        setCarInt("Race/Car%d/LimitState", 0, c.limit);
        const int32_t started = ticksUntilCountdown(*m, 0, 40);
        EXPECT_EQ(started, c.startsAfter) << c.what;
        if (c.length > 0) {
            EXPECT_EQ(m->car(0).countdown, c.length - 1) << c.what << ": counted once in its first tick";
        }
    }
    TearDown();
    SetUp();
    gaVehicleResetManager* m = begin({1});
    cars[0]->setDepths(2.0f, 0.0f);
    // 10 of the 25 ticks needed pass in deep water, so a count is under way and there is something
    // to stop.
    worldTicks(10);
    cars[0]->setDepths(1.2f, 0.0f);
    worldTicks();
    EXPECT_EQ(m->car(0).waterCount, 0) << "shallower than 1.3 m stops the count";
}

TEST_F(ResetManagerTest, ASlowComputerCarIsResetOnlyWhenItMakesNoProgress) {
    for (bool rising : {true, false}) {
        TearDown();
        SetUp();
        gaVehicleResetManager* m = begin({2});
        cars[0]->setVelocity({4, 0, 0});
        float progress = 0.5f;
        int32_t started = -1;
        for (int32_t t = 1; t <= 320 && started < 0; ++t) {
            // The two runs differ only in the sign of this step, which adds up to 0.003 over 300
            // ticks. The loop's 320 ticks leave 20 after the average is taken for a reset to show.
            progress += rising ? 0.00001f : -0.00001f;
            setCarFloat("Race/Car%d/Progress", 0, progress);
            worldTicks();
            if (m->car(0).countdown > 0) started = t;
        }
        if (rising) {
            EXPECT_EQ(started, 301) << "300 slow ticks, then the average is taken";
            // The count is 45 ticks long, like the button's, and has already run once.
            EXPECT_EQ(m->car(0).countdown, 44);
        } else {
            EXPECT_EQ(started, -1) << "its progress fell by more than 0.0001 on average";
        }
    }
}

TEST_F(ResetManagerTest, AComputerCarFarOffTheLineInViewIsLeftWhileAReplayIsRecorded) {
    EnvironmentOnly renderer;
    enGraphicsHooks::instance().draw = &renderer;
    struct Case {
        const char* what;
        bool recording;
        float viewZ;  // the view stands at (5, 5, viewZ) looking along -z at the car
        bool reset;
    };
    const Case cases[] = {
        {"seen while recording: left alone", true, 50.0f, false},
        {"seen but not recording", false, 50.0f, true},
        {"the only view is more than 400 m away", true, 500.0f, true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // TearDown() has put the graphics hooks back to their defaults, so the renderer must be
        // set again before the view is updated.
        enGraphicsHooks::instance().draw = &renderer;
        gaVehicleResetManager* m = begin({2});
        cars[0]->place({5, 0, 0}, {1, 0, 0}, 20.0f);
        // The car stands on the centre line at z = 0, yet it counts as far off it: the manager
        // goes by this key and not by the position.
        setCarFloat("Race/Car%d/CarOffsetFromCentre", 0, 150.0f);
        enBroker::instance().setBool(enName("Race/RecordReplay"), c.recording);
        enView& view = enViewSet::instance().view(0);
        view.transform = enMatrix44::identity();
        // The view is 5 m up and viewZ away from the car, so the distances are about 50 m and 500
        // m, one on each side of the 400 m limit.
        view.transform.m[3][0] = 5.0f, view.transform.m[3][1] = 5.0f, view.transform.m[3][2] = c.viewZ;
        view.update();
        ASSERT_TRUE(view.isSphereVisible({5, 0, 0}, 4.0f, false, 0.0f)) << c.what << ": in the frustum either way";
        const int32_t started = ticksUntilCountdown(*m, 0, 3);
        EXPECT_EQ(started > 0, c.reset) << c.what;
        if (c.reset) {
            EXPECT_EQ(m->car(0).countdown, 59) << c.what;
        }
    }
}

TEST_F(ResetManagerTest, TwoCarsInOneTickAreMovedOneAfterTheOther) {
    gaVehicleResetManager* m = begin({1, 1});
    setCarInt("Race/Car%d/LimitState", 0, 2);
    setCarInt("Race/Car%d/LimitState", 1, 2);
    // Both counts start in the same tick with 9 to run, so both entries would be 9 if the cars did
    // not take turns. Only the first tick is kept, because LimitState stays at 2 and a later reset
    // must not overwrite it.
    int32_t done[2] = {-1, -1};
    for (int32_t t = 1; t <= 15; ++t) {
        worldTicks();
        for (int32_t i = 0; i < 2; ++i)
            if (done[i] < 0 && m->car(i).resetDone) done[i] = t;
    }
    EXPECT_EQ(done[0], 9);
    EXPECT_EQ(done[1], 10) << "the second waits for the tick after the first is moved";
    EXPECT_EQ(carInt("Race/Car%d/ResetNo", 1), 1);
}

TEST_F(ResetManagerTest, SplitScreenNeverFadesAndReplaysDoNotFade) {
    for (int32_t variant = 0; variant < 2; ++variant) {
        TearDown();
        SetUp();
        gaVehicleResetManager* m = begin({1});
        if (variant == 0)
            enViewSet::instance().activeViews = 2;
        else
            enBroker::instance().setBool(enName("Race/PlaybackReplay"), true);
        setCarInt("Race/Car%d/LimitState", 0, 2);
        bool shown = false;
        for (int32_t t = 0; t < 20; ++t) {
            worldTicks();
            // Visibility is gathered over all 20 ticks, as a fade shown for a few ticks would be
            // missed by a check at the end.
            shown = shown || (managerEgg->part2d()->flags2d & EN2D_VISIBLE);
        }
        EXPECT_FALSE(shown) << (variant == 0 ? "split screen" : "replay");
        // Proves that a reset took place, without which the missing fade would mean nothing.
        // LimitState remains 2, so 20 ticks leave room for a second 9-tick count and the number is
        // a minimum.
        EXPECT_GE(carInt("Race/Car%d/ResetNo", 0), 1);
        if (variant == 1) {
            EXPECT_EQ(m->fadeLevel(), 0.0f);
        }
    }
}

TEST_F(ResetManagerTest, ARaceStateChangeCancelsAndAFailedResetRetries) {
    gaVehicleResetManager* m = begin({1});
    setCarInt("Race/Car%d/LimitState", 0, 2);
    // Three ticks take the count of 9 down to 6, so the change of state meets a reset that is half
    // way.
    worldTicks(3);
    EXPECT_GT(m->car(0).countdown, 0);
    setCarInt("Race/Car%d/RaceState", 0, 3);
    worldTicks();
    EXPECT_EQ(m->car(0).countdown, 0) << "no longer racing: everything is cancelled";
    setCarInt("Race/Car%d/RaceState", 0, 0);
    landscape->setName(enName("gone"));
    // LimitState is still 2, so a new 9-tick count starts in the first of these ticks and ends in
    // the ninth. There the missing landscape turns it into 30 and no reset is counted.
    worldTicks(9);
    EXPECT_EQ(m->car(0).countdown, 30) << "without the landscape the reset is tried again 30 ticks later";
    EXPECT_EQ(carInt("Race/Car%d/ResetNo", 0), 0);
}

TEST_F(ResetManagerTest, NothingBeforeTheStartAndNoLineNoManager) {
    gaVehicleResetManager* m = begin({1});
    enBroker::instance().setBool(enName("Replay/ReallyStartReplay"), false);
    setCarInt("Race/Car%d/LimitState", 0, 2);
    // More than twice the length of a track limit countdown, so a reset that did not wait for the
    // start would show in ResetNo.
    worldTicks(20);
    EXPECT_EQ(m->car(0).countdown, 0);
    EXPECT_EQ(carInt("Race/Car%d/ResetNo", 0), 0);

    TearDown();
    SetUp();
    // SetUp() has just made the line again, so it has to be removed before begin() creates the
    // manager.
    enMarkerListRegistry::instance().remove(enName("CentreLine"));
    begin({1});
    EXPECT_TRUE(managerEgg->isDead());
}

// While recorded, a computer car off the line in car 0's view waits; the replay, whose views differ and
// which records nothing, resets it from the recording's notes on the same tick to the same marker.
TEST_F(ResetManagerTest, AReplayResetsAComputerCarOnTheRecordedTickToTheRecordedMarker) {
    EnvironmentOnly renderer;
    struct Outcome {
        int32_t started = -1;
        enMatrix44 placed;
    };
    // Runs the same scene once as a recording and once as a replay. While recording, the view sees
    // the car until tick 15; in the replay it is 900 m away from the first tick. Going by its own
    // view the replay would have no reason to wait, so equal start ticks show that the notes
    // decide.
    const auto run = [&](bool recording) {
        Outcome o;
        TearDown();
        SetUp();
        enGraphicsHooks::instance().draw = &renderer;
        gaVehicleResetManager* m = begin({1, 2});
        cars[1]->place({5, 0, 0}, {1, 0, 0}, 20.0f);
        setCarFloat("Race/Car%d/CarOffsetFromCentre", 1, 150.0f);
        setCarInt("Race/Car%d/LastMarker", 1, 12);
        enBroker::instance().setBool(enName("Race/RecordReplay"), recording);
        enBroker::instance().setBool(enName("Race/PlaybackReplay"), !recording);
        enView& view = enViewSet::instance().view(0);
        view.transform = enMatrix44::identity();
        view.transform.m[3][0] = 5.0f, view.transform.m[3][1] = 5.0f, view.transform.m[3][2] = recording ? 50.0f : 900.0f;
        view.update();
        for (int32_t t = 1; t <= 200 && o.started < 0; ++t) {
            if (recording && t == 15) {  // the view turns away: the car may go now
                // 900 m is beyond the 400 m limit, so the car no longer counts as seen, although
                // the view's direction is unchanged.
                view.transform.m[3][2] = 900.0f;
                view.update();
            }
            worldTicks();
            if (m->car(1).countdown > 0) o.started = t;
        }
        // The countdown for a car off the line is 60 ticks, so 80 more are enough for it to be
        // given its transform.
        for (int32_t t = 0; t < 80; ++t) worldTicks();
        if (gaCarControls* c = ControllerCarBrokerAccess::find(1)) o.placed = c->resetTransform;
        return o;
    };
    // Allocated once outside run(), because the notes written by the first run have to survive the
    // TearDown() and SetUp() that open the second.
    gaReplayBuffer::instance().allocate();
    const Outcome race = run(true);
    ASSERT_FALSE(gaReplayBuffer::instance().resetNotes().empty());
    EXPECT_EQ(gaReplayBuffer::instance().resetNotes()[0].car, 1);
    EXPECT_GT(race.started, 14);  // it waited while seen
    const Outcome replay = run(false);
    EXPECT_EQ(replay.started, race.started);
    EXPECT_EQ(std::memcmp(&replay.placed, &race.placed, sizeof race.placed), 0);
    // Two runs that placed nothing would compare equal too. Marker 12, the car's last marker, lies
    // at x = 120, so a zero here means that the car was not placed.
    EXPECT_NE(race.placed.m[3][0], 0.0f);
    gaReplayBuffer::instance().release();
}
