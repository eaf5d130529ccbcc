// The race timer: start values and locks, the correction cycle in plain and countdown races, added time with
// and without coop, the lap gate, the floor at 0, and a paused network game on a test transport's clock.
#include <gtest/gtest.h>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/wsNetTransport.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceTimerAI.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
/// A transport whose shared clock the test sets.
struct ClockTransport : wsNetTransport {
    float now = 0.0f;
    int restarts = 0;
    // Restarting leaves `now` alone and is just counted, so the test can see how many times the
    // timer started the shared clock while it keeps full control of the time itself.
    void restartTimer1() override { ++restarts; }
    float timer1Seconds() override { return now; }
};

class RaceTimerTest : public ::testing::Test {
protected:
    void SetUp() override { resetRaceRules(); }
    void TearDown() override {
        // The transport of the network test is a local of the test body, already destroyed when
        // TearDown runs. The holder's pointer to it is dropped first, before resetRaceRules or a
        // later test could follow it.
        wsNetTransportHolder::instance().setCurrent(nullptr);
        resetRaceRules();
    }
    static gaRaceData& race() { return gaRaceData::instance(); }
    // The car count is set before the timer is attached. The returned pointer is borrowed: the
    // timer is behaviour 0 of `egg`, no test deletes either, and worldTicks reaches them without
    // being passed the egg.
    gaRaceTimerAI* startTimer(int32_t cars) {
        race().setNumCars(cars);
        egg = new enEgg();
        egg->tickPriority = 2;
        auto* timer = new gaRaceTimerAI();
        egg->setBehaviour(0, timer);
        return timer;
    }
    enEgg* egg = nullptr;
};
}  // namespace

TEST_F(RaceTimerTest, LockedCarsKeepTheirStartValues) {
    // The offset is a start value, so it is set before startTimer.
    setCarFloat("Race/Car%d/Offset", 1, 2.5f);
    gaRaceTimerAI* timer = startTimer(2);
    for (int32_t i = 0; i < 2; ++i) setCarBool("Race/Car%d/StartLock", i, true);
    worldTicks(5);
    EXPECT_EQ(carFloat("Race/Car%d/Time", 0), 0.0f);
    EXPECT_EQ(carFloat("Race/Car%d/Time", 1), 0.0f) << "the key starts at 0 whatever the offset";
    EXPECT_EQ(timer->clock(1), 2.5f) << "the clock starts at the car's offset";
    setCarBool("Race/Car%d/StartLock", 1, false);
    worldTicks();
    // The five locked ticks used up no correction: the first free tick still adds the first entry,
    // 10 ms, to its 1/30 s.
    EXPECT_FLOAT_EQ(carFloat("Race/Car%d/Time", 1), 2.5f + 1.0f / 30.0f + 0.01f);
    EXPECT_EQ(carFloat("Race/Car%d/Time", 0), 0.0f);
}

TEST_F(RaceTimerTest, ClocksAdvanceByTicksAndCorrections) {
    struct Case {
        const char* what;
        int32_t finishingType;
        int32_t updates;
        float raceGain;
        float countdownLoss;  // 0 when not a countdown race
    };
    // The eight corrections cancel over a full cycle, so eight plain updates gain exactly 8/30 s.
    // A countdown race takes two entries an update: four updates use the cycle once and leave each
    // clock 0.01 s off, eight use it twice and leave 0.02 s.
    const Case cases[] = {
        {"eight updates of a plain race: 8/30 s", 0, 8, 8.0f / 30.0f, 0.0f},
        {"one update: the first entry, 10 ms", 0, 1, 1.0f / 30.0f + 0.01f, 0.0f},
        {"four updates of a countdown: alternate entries", 2, 4, 4.0f / 30.0f + 0.01f, 4.0f / 30.0f + 0.01f},
        {"eight updates of a countdown: the race clock keeps the odd entries", 2, 8, 8.0f / 30.0f + 0.02f,
         8.0f / 30.0f + 0.02f},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, not once a row, so each row resets the shared race
        // state itself.
        resetRaceRules();
        race().setFinishingType(c.finishingType);
        race().setCountdownInitialTime(60.0f);
        setCarFloat("Race/Car%d/Offset", 0, 10.0f);
        gaRaceTimerAI* timer = startTimer(1);
        worldTicks(c.updates);
        EXPECT_NEAR(carFloat("Race/Car%d/Time", 0) - 10.0f, c.raceGain, 1e-5) << c.what << " (float steps at 10 s)";
        if (c.countdownLoss > 0.0f) {
            // The tolerance is twice that of the race clock because floats near 60 are about 4e-6
            // apart, against about 1e-6 near 10, and the rounding adds up over the updates.
            EXPECT_NEAR(60.0f - carFloat("Race/Car%d/CountdownTime", 0), c.countdownLoss, 2e-5) << c.what;
        }
        // After one plain update the index is 1; after four countdown updates it is 2 * 4 % 8 = 0.
        EXPECT_EQ(timer->correctionIndex(0), (c.finishingType == 2 ? 2 * c.updates : c.updates) % 8)
            << c.what << ": one index for both clocks";
    }
}

TEST_F(RaceTimerTest, AddedTimeGoesToOneCarOrWithCoopToAll) {
    for (bool coop : {false, true}) {
        resetRaceRules();
        race().setFinishingType(2);
        race().setCountdownInitialTime(30.0f);
        enBroker::instance().setBool(enName("Race/CoopCountdownMode"), coop);
        gaRaceTimerAI* timer = startTimer(3);
        worldTicks(2);
        // Taken after two ticks, while all three countdowns are running, so the differences below
        // cover a single tick.
        const float before[3] = {timer->countdown(0), timer->countdown(1), timer->countdown(2)};
        setCarFloat("Race/Countdown/Car%d/TimeToAdd", 1, 5.0f);
        setCarBool("Race/Car%d/StartLock", 2, true);
        worldTicks();
        // The request is zeroed once taken; otherwise the 5 s would be added again on the next
        // tick.
        EXPECT_EQ(carFloat("Race/Countdown/Car%d/TimeToAdd", 1), 0.0f);
        const float step = 1.0f / 30.0f;
        // The 0.02 s tolerance leaves room for the correction entry that falls on this tick. The
        // held car below takes neither step nor correction, so its check can be tight.
        EXPECT_NEAR(timer->countdown(1) - before[1], 5.0f - step, 0.02f) << coop;
        EXPECT_NEAR(timer->countdown(0) - before[0], (coop ? 5.0f : 0.0f) - step, 0.02f) << coop;
        EXPECT_NEAR(timer->countdown(2) - before[2], coop ? 5.0f : 0.0f, 1e-5)
            << coop << ": a held car's countdown is raised but does not run";
        // The maximum grows with the added time, 30 + 5 = 35, for the cars whose countdown was
        // raised.
        EXPECT_FLOAT_EQ(carFloat("Network/Car%d/MaxTime", 1), 35.0f);
        EXPECT_FLOAT_EQ(carFloat("Network/Car%d/MaxTime", 0), coop ? 35.0f : 30.0f);
    }
}

TEST_F(RaceTimerTest, TheLapGateAndTheFloor) {
    race().setFinishingType(2);
    race().setCountdownInitialTime(0.2f);
    // Mode 6 brings in the lap gate; the countdown tests above set no mode and their countdowns
    // run from the first tick.
    gaFrontendData::instance().setMode(6);
    startTimer(1);
    worldTicks(10);
    EXPECT_FLOAT_EQ(carFloat("Race/Car%d/CountdownTime", 0), 0.2f) << "before car 0's first lap the countdown waits";
    // Ten ticks are 0.333 s, which leaves some slack for the corrections.
    EXPECT_GT(carFloat("Race/Car%d/Time", 0), 0.3f) << "the race clock runs";
    setCarInt("Race/Car%d/CurrentLap", 0, 1);
    worldTicks(3);
    // Three ticks take 3/30 s from 0.2 s. The tight tolerance would show a 10 ms correction.
    EXPECT_NEAR(carFloat("Race/Car%d/CountdownTime", 0), 0.1f, 1e-5) << "below 0.5 s without corrections";
    worldTicks(10);
    // Ten more ticks would take 0.333 s from the 0.1 s left, so the countdown has to be clamped.
    EXPECT_EQ(carFloat("Race/Car%d/CountdownTime", 0), 0.0f) << "never below 0";
}

TEST_F(RaceTimerTest, FinishedAndPausedCarsStop) {
    startTimer(2);
    worldTicks(3);
    const float t1 = carFloat("Race/Car%d/Time", 1);
    setCarBool("Race/Car%d/Finished", 0, true);
    setCarBool("Race/Car%d/PauseClock", 1, true);
    // No tick has run since the flags were set, so this is still the time at which car 0 finished.
    const float t0 = carFloat("Race/Car%d/Time", 0);
    worldTicks(3);
    EXPECT_EQ(carFloat("Race/Car%d/Time", 0), t0);
    EXPECT_EQ(carFloat("Race/Car%d/Time", 1), t1);
}

TEST_F(RaceTimerTest, ANetworkPauseStopsEveryClock) {
    ClockTransport transport;
    wsNetTransportHolder::instance().setCurrent(&transport);
    gaNetworkSession::instance().active = 1;
    gaRaceTimerAI* timer = startTimer(2);
    EXPECT_FALSE(egg->isFreezable()) << "the clocks keep the network's time while the local game is paused";
    auto run = [&](int32_t ticks) {
        for (int32_t i = 0; i < ticks; ++i) {
            // The transport's time moves before the tick, so the update sees the new value.
            transport.now += 1.0f / 30.0f;
            worldTicks();
        }
    };
    run(10);
    EXPECT_EQ(transport.restarts, 1) << "started at the first running update";
    // The time matches the transport's without any correction, unlike in the local races above.
    EXPECT_FLOAT_EQ(carFloat("Race/Car%d/Time", 0), transport.now);
    const float before = carFloat("Race/Car%d/Time", 1);
    enBroker::instance().setBool(enName("Game/Pause/NetworkPause"), true);
    run(30);
    EXPECT_EQ(carFloat("Race/Car%d/Time", 1), before) << "paused";
    // 30 ticks of 1/30 s were spent paused. That total has to come off the shared clock, which ran
    // on: after the next six ticks it reads 46/30 s and the car 16/30 s.
    EXPECT_NEAR(timer->pausedTotal(), 1.0f, 1e-4);
    enBroker::instance().setBool(enName("Game/Pause/NetworkPause"), false);
    enBroker::instance().setBool(enName("Race/NetworkPauseMenu/Enabled"), true);
    enBroker::instance().setBool(enName("Game/Pause/SystemLink"), true);
    run(6);
    EXPECT_NEAR(carFloat("Race/Car%d/Time", 1), before + 6.0f / 30.0f, 1e-4)
        << "the pause menu of a system-link game does not pause; the clocks go on from where they stopped";
    // The menu is still enabled, so clearing the system-link flag is enough to stop the clocks
    // again.
    enBroker::instance().setBool(enName("Game/Pause/SystemLink"), false);
    run(6);
    EXPECT_NEAR(carFloat("Race/Car%d/Time", 1), before + 6.0f / 30.0f, 1e-4) << "the network pause menu pauses";
}
