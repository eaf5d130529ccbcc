// What the HUD behaviours share: the car from an entity name, the displayed speed and time texts, the
// shown car and its layers in and out of a network game, and the slot-0 text driver.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/ui/enUIFormattedTextAI.h"
#include "engine/ui/enUIText.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/hud/gaHudFrame.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

TEST(gaHudFrame, TheCarOfAnEntityNameIsTheNumberFromItsFourthCharacter) {
    struct Case {
        const char* name;
        int32_t car;
    };
    // The first three characters are skipped unread and the digits after them taken up to the
    // first other character. No digits, a number too large for the type, a name shorter than three
    // characters and null all give car 0.
    const Case cases[] = {
        {"Hud1Speedo", 1}, {"Hud0Tacho", 0}, {"Hud12", 12}, {"Hud3", 3}, {"Hud", 0}, {"", 0},
        {"HudSpeedo", 0}, {"Hu", 0}, {"Hud99999999999999", 0}, {nullptr, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(gaHudFrame::carIndexFromName(c.name), c.car) << (c.name ? c.name : "null");
}

TEST(gaHudFrame, DisplayedSpeedInKilometresAndMiles) {
    struct Case {
        float ms;
        bool mph;
        int shown;  // as the read-outs print it: truncated
    };
    const Case cases[] = {
        {10.0f, false, 20},  // 10 x 2.0571427 = 20.57
        {10.0f, true, 12},   // x 0.621 = 12.77
        {-5.0f, false, 0},   {0.0f, true, 0},
        {std::numeric_limits<float>::quiet_NaN(), false, 0},
        {std::numeric_limits<float>::infinity(), false, 0},
    };
    // Converting NaN or an infinity to int is undefined in C++, so displayedSpeed must already
    // have turned them into 0 before a read-out truncates the value.
    for (const Case& c : cases)
        EXPECT_EQ(int(gaHudFrame::displayedSpeed(c.ms, c.mph)), c.shown) << c.ms << (c.mph ? " mph" : " km/h");
}

TEST(gaHudFrame, TimeTextTruncatesEachFieldAndCapsAtSixThousandSeconds) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        float t;
        const char* text;
    };
    // 83.456 s is 1 minute, 23 s and 45.6 hundredths, cut to 45. Cutting instead of rounding also
    // keeps 59.999 from reading 1'00.00 or showing 60 in the seconds.
    const Case cases[] = {
        {83.456f, "1'23.45"},  {0.0f, "0'00.00"},       {59.999f, "0'59.99"},
        {5999.99f, "99'59.99"},  // computed: 99 minutes, 59 s, 99 hundredths
        {6000.0f, "99'59.99"},   // the fixed cap
        {1.0e9f, "99'59.99"},  {nan, "99'59.99"}, {inf, "99'59.99"},
    };
    for (const Case& c : cases) EXPECT_EQ(gaHudFrame::timeText(c.t), c.text) << c.t;
    // The second argument replaces the text shown for times at or past the cap and for NaN;
    // ordinary times are not affected by it.
    EXPECT_EQ(gaHudFrame::timeText(nan, gaHudFrame::kLagCapText), "00'00.00");
    EXPECT_EQ(gaHudFrame::signedTimeText(1.5f), "+0'01.50");
    EXPECT_EQ(gaHudFrame::signedTimeText(-1.5f), "-0'01.50");
    EXPECT_EQ(gaHudFrame::signedTimeText(0.0f), "0'00.00") << "a zero gap has no sign";
}

namespace {
// The entity manager, broker, race data and network session outlive a test, so they are put back
// both before and after each one. The plain tests above work on values alone and need none of
// this.
class gaHudFrameRace : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        enEggManager::instance().clear();
        enBroker::instance().clear();
        gaRaceData::instance().writeDefaults();
        gaNetworkSession::instance().active = 0;
    }
};
}  // namespace

TEST_F(gaHudFrameRace, ANetworkHudShowsItsCarButTestsTheLayersOfPlayerZero) {
    gaRaceData::instance().setHudPlayerID(0, 3);
    const int32_t car = gaHudFrame::shownCar(0);
    EXPECT_EQ(car, 3);
    EXPECT_EQ(gaHudFrame::layerPlayer(car), 3);
    gaNetworkSession::instance().active = 1;
    // The shown car can be any car of the race, while only players 0 and 1 have layers. If car 3
    // were asked for its own layers in a network game, the HUD would never show, as the player 3
    // check below demonstrates.
    EXPECT_EQ(gaHudFrame::layerPlayer(car), 0);

    enEgg* manager = new enEgg();
    // Both the name and slot 0 matter: findLayout() has only these to go by, and it returns null
    // when there is no such entity, as the next test checks.
    manager->setName(enName("HudManager"));
    manager->setBehaviour(0, new gaHudAiLayout());
    gaHudAiLayout* layout = gaHudFrame::findLayout();
    ASSERT_NE(layout, nullptr);
    enEgg& hudEgg = *new enEgg();
    hudEgg.group = 14;
    EXPECT_FALSE(gaHudFrame::layerVisible(&hudEgg, layout, 0)) << "group 14: the overlay of player 0, off";
    hudEgg.group = 12;
    EXPECT_TRUE(gaHudFrame::layerVisible(&hudEgg, layout, 0)) << "any other group: the player layer, on";
    EXPECT_FALSE(gaHudFrame::layerVisible(&hudEgg, layout, 3)) << "player 3 has no layers";
    EXPECT_FALSE(gaHudFrame::layerVisible(&hudEgg, nullptr, 0));
}

TEST_F(gaHudFrameRace, OutputRecordsAreFoundByCarAndType) {
    enBroker& broker = enBroker::instance();
    broker.setObject(enName("Car2"), new gaVehicleOutputData());
    EXPECT_NE(gaHudFrame::outputRecord(2), nullptr);
    EXPECT_EQ(gaHudFrame::outputRecord(1), nullptr) << "no car yet";
    // The name Car1 now exists but holds a number. The type has to be checked too, or the number
    // would be used as a pointer to a record.
    broker.setInt(enName("Car1"), 5);
    EXPECT_EQ(gaHudFrame::outputRecord(1), nullptr) << "another type";
    // Car numbers outside the table give null, so callers must be ready for null from a bad number
    // as well as from a car that has no record yet.
    for (int car : {-1, 16, 1000}) EXPECT_EQ(gaHudFrame::outputRecord(car), nullptr) << car;
    EXPECT_EQ(gaHudFrame::shownCar(7), 0) << "a HUD outside the table reads nothing";
    EXPECT_EQ(gaHudFrame::findLayout(), nullptr);
}

TEST_F(gaHudFrameRace, TheTextDriverReachesEitherTextWidgetInSlotZero) {
    enEgg* plain = new enEgg();
    plain->set2d(new en2d());
    plain->setBehaviour(0, new enUIText());
    // The driver looks for its widget in slot 0 when it is built, so the widget must be attached
    // first. The calls below are then checked in the widget's own fields.
    gaHudText a(plain);
    ASSERT_TRUE(a.bound());
    a.setText("R");
    a.setAlpha(0.5f);
    a.setPosition(230, 290);
    const auto* t = static_cast<enUIText*>(plain->behaviour(0));
    EXPECT_EQ(t->display, "R");
    EXPECT_FLOAT_EQ(t->colour[3], 0.5f);
    EXPECT_FLOAT_EQ(t->startPosition[0], 230.0f);
    a.clear();
    EXPECT_EQ(t->display, "");

    enEgg* block = new enEgg();
    block->set2d(new en2d());
    // A different widget class, which keeps its string in text instead of display; the driver
    // offers the same calls for both.
    block->setBehaviour(0, new enUIFormattedTextAI());
    gaHudText b(block);
    ASSERT_TRUE(b.bound());
    b.setText("3");
    b.setColour(1, 0, 0, 1);
    const auto* f = static_cast<enUIFormattedTextAI*>(block->behaviour(0));
    EXPECT_EQ(f->text, "3");
    EXPECT_FLOAT_EQ(f->colour[1], 0.0f);

    enEgg* none = new enEgg();
    // With an empty slot 0 the driver stays unbound and its setters do nothing, so HUD code need
    // not test bound() before each call.
    gaHudText c(none);
    EXPECT_FALSE(c.bound());
    c.setText("ignored");  // does nothing, never crashes
}
