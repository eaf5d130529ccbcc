// The race read-outs: gear, speed, units, aids, positions, score, off-course fade, the reset notice's hold
// and pulse, the checkpoint and bonus notices, and the blend marker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/gaLocal.h"
#include "game/hud/gaHudAiBlend.h"
#include "game/hud/gaHudAiBonus.h"
#include "game/hud/gaHudAiCarInfo.h"
#include "game/hud/gaHudAiCheckPoints.h"
#include "game/hud/gaHudAiOffCourse.h"
#include "game/hud/gaHudAiRaceGear.h"
#include "game/hud/gaHudAiRacePosition.h"
#include "game/hud/gaHudAiRaceSpeed.h"
#include "game/hud/gaHudAiRaceSpeedUnits.h"
#include "game/hud/gaHudAiScore.h"
#include "game/hud/gaHudFrame.h"
#include "game/hud/gaHudResetAi.h"
#include "tests/support/hudScenario.h"

using sfTest::HudScenario;

namespace {
// An unset key gives the empty string, so a comparison with "" cannot tell a key that was not set
// from one that holds no text.
std::string brokerText(const char* key) {
    const enString* s = enBroker::instance().getString(enName(key));
    return s ? s->c_str() : "";
}
}  // namespace

TEST(gaHudAiRaceGear, ForwardGearsCountFromOneReverseIsRAndNeutralKeepsTheLast) {
    struct Case {
        const char* what;
        bool led;
        std::vector<int> gears;
        const char* text;
    };
    // The block counts 0 for reverse, 1 for neutral and 2 upwards for the forward gears, so gear 4
    // shows as 4 - 1 = "3". The gears of a row are applied one per tick, which is how {4, 1} shows
    // that neutral leaves the earlier text alone.
    const Case cases[] = {
        {"gear 4 is third", false, {4}, "3"},
        {"third to neutral keeps 3", false, {4, 1}, "3"},
        {"reverse", false, {0}, "R"},
        {"reverse on an LED display", true, {0}, "_"},
        {"neutral from the start shows nothing", false, {1}, ""},
    };
    for (const Case& c : cases) {
        HudScenario hud;
        hud.outputs[0]->block.gear = 1;
        auto* g = new gaHudAiRaceGear();
        g->led = c.led;
        enEgg* e = HudScenario::addHud("Gear", g);
        // The broker already holds "1" here, with the car in neutral and no tick run. The last row
        // shows that the display's own text stays empty in the same state, so the two must not be
        // taken for one value.
        EXPECT_EQ(brokerText("HUD/Gear"), "1") << c.what;
        for (int gear : c.gears) {
            hud.outputs[0]->block.gear = gear;
            HudScenario::tick();
        }
        EXPECT_EQ(HudScenario::text(e)->display, c.text) << c.what;
    }
}

TEST(gaHudAiRaceSpeed, SpeedInTheChosenUnitPaddedWithUnderscores) {
    struct Case {
        float ms;
        int units;
        bool pad;
        const char* text;
    };
    // Unit 1 multiplies m/s by about 2.057 and the fraction is cut: 10 gives 20.57 and shows "20",
    // 60 gives 123.43 and shows "123". The 0.001 added to 7 / 2.0571427 keeps the product just
    // above 7, since a float result a hair below would be cut to 6. A negative speed reads as 0.
    const Case cases[] = {
        {10.0f, 1, false, "20"}, {10.0f, 0, false, "12"}, {7.0f / 2.0571427f + 0.001f, 1, true, "__7"},
        {-3.0f, 1, true, "__0"}, {60.0f, 1, true, "123"},
    };
    for (const Case& c : cases) {
        HudScenario hud;
        // Unit and speed are set before the display is added, because its text is checked straight
        // afterwards without a tick.
        enBroker::instance().setInt(enName("Sorn/SpeedUnits"), c.units);
        hud.outputs[0]->block.forwardSpeed = c.ms;
        auto* s = new gaHudAiRaceSpeed();
        s->pad = c.pad;
        enEgg* e = HudScenario::addHud("Speed", s);
        EXPECT_EQ(HudScenario::text(e)->display, c.text) << c.ms;
    }
}

TEST(gaHudAiRaceSpeedUnits, TheUnitTextAndImageFollowTheSetting) {
    for (int units : {0, 1}) {
        HudScenario hud;
        enBroker::instance().setInt(enName("Sorn/SpeedUnits"), units);
        auto* u = new gaHudAiRaceSpeedUnits();
        // Both units use the same image name and differ in the index alone, so the index in the
        // last record tells which one was chosen.
        u->mphImage = enName("hud/unit"), u->mphIndex = 0;
        u->kmhImage = enName("hud/unit"), u->kmhIndex = 1;
        enEgg* e = HudScenario::addHud("Units", u);
        EXPECT_EQ(brokerText("HUD/SpeedUnits"), units ? "km/h" : "MPH");
        EXPECT_EQ(e->part2d()->records().back().indices.back(), units ? 1 : 0);
    }
}

TEST(gaHudAiCarInfo, TheAidsTextNamesTractionByEra) {
    struct Case {
        bool abs, tc;
        int era;
        const char* text;
    };
    // The text is seven characters long in these rows: a missing aid leaves spaces in its place,
    // so the other one does not move. Traction control reads ASR in era 3 and AHS in eras 1 and 2.
    const Case cases[] = {
        {true, true, 3, "ABS ASR"}, {true, true, 2, "ABS AHS"}, {false, true, 1, "    AHS"}, {true, false, 3, "ABS    "},
    };
    for (const Case& c : cases) {
        HudScenario hud;
        gaVehicleParams p = gaVehicleParams::makeDefault("");
        p.HasABS = c.abs;
        p.engine.HasTACS = c.tc;
        HudScenario::storeDescriptor("HudCar", p);
        gaRaceData::instance().setCarEra(0, c.era);
        enEgg* e = HudScenario::addHud("Aids", new gaHudAiCarInfo());
        HudScenario::tick();
        EXPECT_EQ(brokerText("HUD/CarInfo"), c.text);
        EXPECT_EQ(bool(e->part2d()->flags2d & EN2D_VISIBLE), c.abs) << "type 0: the anti-lock badge";
    }
}

TEST(gaHudAiRacePosition, PositionOfRacersOnlyWithTrafficAndRivals) {
    struct Case {
        bool traffic;
        int racers;
        bool lives;
    };
    // The display needs both traffic and a rival: four racers without traffic, or one racer with
    // it, leave the egg dead. This is checked before a tick, so the decision falls while the
    // display is being added.
    const Case cases[] = {{true, 4, true}, {false, 4, false}, {true, 1, false}};
    for (const Case& c : cases) {
        HudScenario hud(4);
        gaRaceData& race = gaRaceData::instance();
        race.setUsingTraffic(c.traffic);
        race.setNumRacers(c.racers);
        race.setCarPosition(0, 2);
        enEgg* e = HudScenario::addHud("Place", new gaHudAiRacePosition());
        EXPECT_EQ(e->isDead(), !c.lives);
        if (c.lives) {
            HudScenario::tick();
            EXPECT_EQ(brokerText("HUD/Position"), "2/4");
        }
    }
}

TEST(gaHudAiScore, SixDigitsWithItsOddRecordName) {
    HudScenario hud;
    auto* s = new gaHudAiScore();
    enEgg* e = HudScenario::addHud("Score", s);
    EXPECT_EQ(HudScenario::text(e)->display, "000000");
    enBroker::instance().setInt(enName("Race/Car0/Score"), 4213);
    HudScenario::tick();
    EXPECT_EQ(HudScenario::text(e)->display, "004213");
    // The caller owns the node that writeProperties returns, hence the unique_ptr. The record's
    // name is not the class name, so anything that looks for a saved score display has to search
    // for this one.
    std::unique_ptr<enXmlNode> record(s->writeProperties());
    EXPECT_EQ(record->name, enName("gaHudAiGameTimer"));
}

TEST(gaHudAiOffCourse, FadesInBeyondAnInnerLimitAndOutOtherwise) {
    HudScenario hud;
    enEgg* e = HudScenario::addHud("OffCourse", new gaHudAiOffCourse());
    enUIText* t = HudScenario::text(e);
    EXPECT_EQ(t->textGroup, 203);
    enBroker& broker = enBroker::instance();
    broker.setInt(enName("Race/Car0/LimitState"), 1);
    // Each update adds 0.07 to the alpha, so three give 0.21.
    HudScenario::tick(3);
    EXPECT_NEAR(t->colour[3], 0.21f, 1e-5f);
    // LimitState is still 1, so the reset takes precedence over it. Two updates at 0.035 bring
    // 0.21 down to 0.14.
    broker.setBool(enName("Race/Car0/Resetting"), true);
    HudScenario::tick(2);
    EXPECT_NEAR(t->colour[3], 0.14f, 1e-5f) << "a reset fades it out at half the rate";
    broker.setBool(enName("Race/Car0/Resetting"), false);
    broker.setInt(enName("Race/Car0/LimitState"), 2);
    // Four updates are enough to use up 0.14 even at the slower rate; the rest show that the alpha
    // stops at 0 and does not go negative.
    HudScenario::tick(10);
    EXPECT_NEAR(t->colour[3], 0.0f, 1e-5f) << "LimitState 2 is not off the course but far off it";
}

TEST(gaHudResetAi, TheNoticeHoldsThirtyUpdatesAfterTheResetAndFreezesAtLimitStateTwo) {
    HudScenario hud;
    enBroker& broker = enBroker::instance();
    enEgg* e = HudScenario::addHud("Reset", new gaHudResetAi());
    // The cast relies on addHud putting the behaviour under test in slot 1, behind the text in
    // slot 0.
    auto* r = static_cast<gaHudResetAi*>(e->behaviour(1));
    const enName resetting("Race/Car0/Resetting"), printed("Race/Car0/ResetBeingPrinted");
    broker.setBool(resetting, true);
    HudScenario::tick(3);
    EXPECT_TRUE(broker.getBool(printed));
    EXPECT_EQ(HudScenario::text(e)->textGroup, 211);
    EXPECT_EQ(HudScenario::text(e)->textId, 11);
    EXPECT_NEAR(HudScenario::text(e)->colour[3], 3 * gaHudResetAi::kPulseStep, 1e-5f) << "pulse counters 1, 2, 3";
    broker.setBool(resetting, false);
    // The notice outlives the reset: the flag stays set for 30 updates, and the 31st clears it and
    // puts the pulse back to 0, so the next reset pulses from the beginning.
    HudScenario::tick(30);
    EXPECT_TRUE(broker.getBool(printed)) << "30 updates after the reset";
    HudScenario::tick();
    EXPECT_FALSE(broker.getBool(printed));
    EXPECT_EQ(r->pulse, 0);

    broker.setBool(resetting, true);
    HudScenario::tick(5);
    const int32_t frozen = r->pulse;
    broker.setInt(enName("Race/Car0/LimitState"), 2);
    HudScenario::tick(5);
    EXPECT_EQ(r->pulse, frozen) << "frozen where it was";
    // Resetting is still true here, so the failure flag takes the notice down within one update
    // even in the middle of a reset.
    broker.setBool(enName("Race/Car0/FailedBeingPrinted"), true);
    HudScenario::tick();
    EXPECT_FALSE(broker.getBool(printed)) << "a failure notice wins";
}

TEST(gaHudAiCheckPoints, ShownSixtyUpdatesThenCleared) {
    HudScenario hud;
    enEgg* e = HudScenario::addHud("Check", new gaHudAiCheckPoints());
    enBroker::instance().setInt(enName("CheckPoints"), 1);
    HudScenario::tick();
    enUIText* t = HudScenario::text(e);
    EXPECT_EQ(t->display, "Checkpoint!!!");
    EXPECT_FLOAT_EQ(t->startPosition[0], 230.0f);
    EXPECT_FLOAT_EQ(t->scale, 1.2f);
    EXPECT_EQ(t->fontId, 120);
    // One update to show the notice and 60 more make 61 in all. The display writes the broker
    // value back to 0 itself, so whoever sets it need not clear it.
    HudScenario::tick(60);
    EXPECT_EQ(enBroker::instance().getInt(enName("CheckPoints")), 0);
    EXPECT_EQ(t->display, "");
}

TEST(gaHudAiBonus, TheTotalGrowsFadesAndResetsAtFrameForty) {
    HudScenario hud;
    enEgg* e = HudScenario::addHud("Bonus", new gaHudAiBonus());
    auto* b = static_cast<gaHudAiBonus*>(e->behaviour(1));
    // The broker value works as a message: one update takes the 5 and leaves -1 behind, which
    // marks it as consumed.
    enBroker::instance().setInt(enName("BonusNumber"), 5);
    HudScenario::tick();
    EXPECT_EQ(HudScenario::text(e)->display, "+ 5");
    EXPECT_EQ(enBroker::instance().getInt(enName("BonusNumber")), -1);
    HudScenario::tick(19);  // frame 20
    // The scale starts at 0.2 and grows by frame x 0.01 from frame 2 on. The numbers 2 to 20 add
    // up to 209, so frame 20 stands at 0.2 + 2.09 = 2.29.
    float scale = 0.2f;
    for (int f = 2; f <= 20; ++f) scale += float(f) * 0.01f;
    EXPECT_NEAR(b->scale, scale, 1e-4f);
    EXPECT_NEAR(b->alpha, 1.0f - 0.07f, 1e-5f) << "the fade starts at frame 20";
    HudScenario::tick(20);
    EXPECT_EQ(b->frame, 0);
    EXPECT_EQ(b->total, 0);
    EXPECT_EQ(HudScenario::text(e)->display, "");
}

TEST(gaHudAiBlend, SetsTheFlagAndLeavesItsSlot) {
    HudScenario hud;
    enEgg* e = HudScenario::addHud("Blended", nullptr);
    // The marker does its work while it is being put into the slot: no tick runs before the
    // checks, and slot 3 is already empty again.
    e->setBehaviour(3, new gaHudAiBlend());
    EXPECT_TRUE(e->part2d()->flags2d & EN2D_ADDITIVE);
    EXPECT_EQ(e->behaviour(3), nullptr);
    EXPECT_NE(e->behaviour(0), nullptr) << "the text in slot 0 stays";
}

TEST(gaHudOnePlayer, EveryDisplayFollowsItsValuesTickByTick) {
    HudScenario hud;
    hud.addOnePlayerHud();
    HudScenario::tick(40);
    for (int32_t i = 1; i <= 5; ++i) {
        hud.changeEverything(i * 7);
        HudScenario::tick();
        // The first round gives 7 % 5 = 2, so gear 4, shown as "3". The five rounds pass through
        // gears 4, 6, 3, 5 and 2, so neutral and reverse do not occur and the text has to change
        // each time.
        const int32_t gear = 2 + (i * 7) % 5;
        EXPECT_EQ(HudScenario::text(enEggManager::instance().findByName(enName("Hud0Gear")))->display,
                  std::to_string(gear - 1)) << i;
        // The expected text comes from timeText itself, for 7/30 s in the first round, so this
        // checks that the clock keeps up and not how a time is formatted.
        EXPECT_EQ(HudScenario::text(enEggManager::instance().findByName(enName("LapTime")))->display,
                  gaHudFrame::timeText(float(i * 7) / 30.0f)) << i;
    }
}
