// The race clock, the split gaps with their blink, and the lag display, with the gaps that divide 0 by 0.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "game/hud/gaHudAiLag.h"
#include "game/hud/gaHudAiRaceTimers.h"
#include "game/race/gaFrontendData.h"
#include "tests/support/hudScenario.h"

using sfTest::HudScenario;

namespace {
// Runs the start delay in the constructor, so a test begins with the timers live. The timers get
// no pointer to the two text eggs, so the names given to those matter. hud is declared first
// because the scenario must exist before the body adds eggs to it.
struct TimerRig {
    explicit TimerRig(int cars, int mode = 0) : hud(cars) {
        gaFrontendData::instance().setMode(mode);
        gaLapTimeTable::instance().resize(cars, 3, 2);
        clock = HudScenario::addHud("LapTime", nullptr, 10);
        split = HudScenario::addHud("P1SplitTime", nullptr, 10);
        timers = new gaHudAiRaceTimers();
        HudScenario::addHud("Timers", timers, 10);
        HudScenario::tick(gaHudAiRaceTimers::kStartDelay);
    }
    std::string clockText() const { return HudScenario::text(clock)->display; }
    std::string splitText() const { return HudScenario::text(split)->display; }
    bool splitShown() const { return split->part2d()->flags2d & EN2D_VISIBLE; }
    HudScenario hud;
    enEgg *clock, *split;
    gaHudAiRaceTimers* timers;
};
}  // namespace

TEST(gaHudAiRaceTimers, TheClockShowsTheCarsTimeOrTheCountdownAgainstTheClock) {
    for (int mode : {0, 2}) {
        TimerRig rig(1, mode);
        // Both times are set in both rounds, so the text reveals which one the mode selects: the
        // countdown for 2, the race time for 0. Hundredths are cut and not rounded, so 83.456
        // reads 1'23.45.
        enBroker::instance().setFloat(enName("Race/Car0/Time"), 83.456f);
        enBroker::instance().setFloat(enName("Race/Car0/CountdownTime"), 12.5f);
        HudScenario::tick();
        EXPECT_EQ(rig.clockText(), mode == 2 ? "0'12.50" : "1'23.45") << mode;
    }
}

TEST(gaHudAiRaceTimers, TheLeadersGapWaitsForTheSecondCarAndAZeroGapHasNoSign) {
    struct Case {
        const char* what;
        float own, second;
        const char* text;
    };
    // The gap is the car's own time minus the second car's: 30.0 - 31.5 = -1.5, so a lead carries
    // a minus.
    const Case cases[] = {
        {"ahead by 1.5 s", 30.0f, 31.5f, "-0'01.50"},
        {"level", 30.0f, 30.0f, "0'00.00"},
    };
    for (const Case& c : cases) {
        TimerRig rig(2);
        gaRaceData& race = gaRaceData::instance();
        race.setCarPosition(0, 1);
        race.setCarPosition(1, 2);
        gaLapTimeTable::instance().setSplitTime(0, 0, 0, c.own);
        // Reaching segment 1 makes split 0 due. While the second car has no time for that split
        // there is nothing to subtract, so the timers stay in state 1.
        enBroker::instance().setInt(enName("Race/Car0/CarCurrentSegment"), 1);
        HudScenario::tick(3);
        EXPECT_EQ(rig.timers->state, 1) << c.what << ": waits for the second car";
        gaLapTimeTable::instance().setSplitTime(1, 0, 0, c.second);
        HudScenario::tick(2);
        EXPECT_EQ(rig.splitText(), c.text) << c.what;
    }
}

TEST(gaHudAiRaceTimers, TheSplitBlinksFourTimesThenHoldsSixtyAndHides) {
    TimerRig rig(1);
    gaLapTimeTable::instance().setSplitTime(0, 0, 0, 20.0f);
    enBroker::instance().setInt(enName("Race/Car0/CarCurrentSegment"), 1);
    std::string pattern;
    // One character per update, so a change to any of the blink or hold lengths shifts the
    // pattern. The expected runs add up to 2 + 7 + 4 + 7 + 4 + 61 + 15 = 100, the length of this
    // loop.
    for (int i = 0; i < 100; ++i) {
        HudScenario::tick();
        pattern += rig.splitShown() ? '#' : '.';
    }
    EXPECT_EQ(rig.splitText(), "0'20.00") << "one racer: its own time";
    // watch, show, then on for the toggle and 6 more, off for it and 3 more, again, then held from the
    // change for 60 more and hidden.
    const std::string want = std::string("..") + std::string(7, '#') + std::string(4, '.') + std::string(7, '#') +
                             std::string(4, '.') + std::string(61, '#') + std::string(15, '.');
    EXPECT_EQ(pattern, want);
}

TEST(gaHudAiRaceTimers, ANetworkGameShowsNoSplitsButKeepsTheClock) {
    TimerRig rig(2);
    gaNetworkSession::instance().active = 1;
    gaLapTimeTable::instance().setSplitTime(0, 0, 0, 20.0f);
    enBroker::instance().setInt(enName("Race/Car0/CarCurrentSegment"), 1);
    enBroker::instance().setFloat(enName("Race/Car0/Time"), 5.0f);
    HudScenario::tick(5);
    // State 0 means that the split was not even begun; waiting for the second car would read 1.
    EXPECT_EQ(rig.timers->state, 0);
    EXPECT_EQ(rig.clockText(), "0'05.00");
}

TEST(gaHudAiLag, TheGapIsATimeAtTheMeanSpeedAndZeroOverZeroShowsTheCap) {
    struct Case {
        const char* what;
        float d0, d1;
        int p0, p1;
        float time;
        const char* text;
    };
    // The mean speed is the car's own distance over the time: 200 / 20 = 10 m/s, so a lead of 20 m
    // is worth 2 s. The sign comes from the positions and not from the distances, as the rows with
    // equal distances show. Ahead is plus here, while the split gap marks a lead with a minus.
    const Case cases[] = {
        {"leading by 20 m at 10 m/s", 200, 180, 1, 2, 20, "+0'02.00"},
        {"behind by 50 m at 10 m/s", 100, 150, 2, 1, 10, "-0'05.00"},
        {"time 0, distance 0", 0, 0, 1, 2, 0, "+00'00.00"},
        {"level cars at rest", 0, 0, 2, 1, 5, "-00'00.00"},
        {"a gap of 6000 s or more", 0.01f, 70000, 2, 1, 1, "-00'00.00"},
    };
    for (const Case& c : cases) {
        const float d[2] = {c.d0, c.d1};
        const int32_t p[2] = {c.p0, c.p1};
        // 0 / 0 gives a NaN, for which a comparison such as gap >= 6000 is false, so the cap has
        // to catch it as well as large values. The last row reaches the cap by size: nearly 70000
        // m at 0.01 m/s is about 7,000,000 s.
        const gaHudAiLag::Gap g = gaHudAiLag::gap(0, 2, d, p, c.time);
        EXPECT_EQ(g.text, c.text) << c.what;
    }
}

TEST(gaHudAiLag, TheDisplayIsGreenAheadAndRedBehind) {
    HudScenario hud(2);
    gaRaceData& race = gaRaceData::instance();
    race.setCarPosition(0, 2);
    race.setCarPosition(1, 1);
    race.setCarTime(0, 10.0f);
    enBroker::instance().setFloat(enName("Race/Car0/CarTotalDistanceAroundTrack"), 100.0f);
    enBroker::instance().setFloat(enName("Race/Car1/CarTotalDistanceAroundTrack"), 150.0f);
    enEgg* e = HudScenario::addHud("Lag", new gaHudAiLag(), 10);
    // Car 0 has covered 100 m in 10 s, so the 50 m it lacks are worth 5 s.
    HudScenario::tick();
    EXPECT_EQ(HudScenario::text(e)->display, "-0'05.00");
    EXPECT_FLOAT_EQ(HudScenario::text(e)->colour[0], 1.0f);
    EXPECT_FLOAT_EQ(HudScenario::text(e)->colour[1], 0.0f);
}
