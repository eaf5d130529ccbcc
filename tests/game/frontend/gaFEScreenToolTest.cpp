// The developer screens: the developer menu's switch of the main menu's scene and where its rows lead, the
// tool track screen's race set-up and remembered choices, and the car viewer's turntable car.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenToolCarViewerAI.h"
#include "game/frontend/gaFEScreenToolMainMenuAI.h"
#include "game/frontend/gaFEScreenToolTrackSelectAI.h"
#include "game/frontend/gaFrontendScreens.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "tests/game/frontend/screenChoiceRig.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
// Reads the race name back through the out parameter. An enString can hand out a null c_str(),
// which may not be passed to std::string, so null becomes "" and a comparison fails normally
// instead of crashing.
std::string raceName() {
    enString name;
    gaRaceData::instance().getRaceName(name);
    return name.c_str() ? name.c_str() : "";
}

using ToolScreens = ScreenChoiceTest;
}  // namespace

// The order carries the test. The first lookup runs before the key is declared, so an absent key
// has to read as off. Declaring it leaves it off, and only setBool moves the scene under Tool/.
TEST_F(ToolScreens, TheDeveloperMenuSwitchChoosesTheMainMenuScene) {
    EXPECT_STREQ(screenSceneName(5).text(), "FrontendScreens/MainMenu") << "no key: the player's menu";
    gaFrontendScreens::declareDeveloperMenu();
    const enName key("Frontend/DeveloperMenu");
    ASSERT_TRUE(broker().exists(key));
    EXPECT_FALSE(broker().getBool(key));
    EXPECT_STREQ(broker().value(key).group().text(), "options") << "kept in the options profile";
    EXPECT_STREQ(screenSceneName(5).text(), "FrontendScreens/MainMenu");
    broker().setBool(key, true);
    EXPECT_STREQ(screenSceneName(5).text(), "FrontendScreens/Tool/MainMenu");
    // Id 99 falls back to the main menu entry, and that fallback follows the switch too. Id 6,
    // checked next, shows that the switch moves the main menu alone and not its neighbour.
    EXPECT_STREQ(screenSceneName(99).text(), "FrontendScreens/Tool/MainMenu") << "ids outside the table are the main menu";
    EXPECT_STREQ(screenSceneName(6).text(), "FrontendScreens/ArcadeMode");
    // Declaring again while the value is true must leave it true. A declaration that wrote its
    // default each time would turn a player's stored choice off.
    gaFrontendScreens::declareDeveloperMenu();
    EXPECT_TRUE(broker().getBool(key)) << "a stored choice is not reset";
}

// Each row is played on a newly opened menu and compared in three ways: next screen, mode and quit
// flag. Row 10, for example, must lead to screen 12 and set mode 13, while row 1 leads to screen 6
// and leaves the mode alone.
TEST_F(ToolScreens, EveryDeveloperMenuRowLeadsWhereItSays) {
    const struct {
        // Passed to press() as the active item, so it must match the number the screen gives that
        // menu row.
        int32_t result;
        int32_t next;  // -1: no screen change
        int32_t mode;  // -1: "Frontend/Mode" untouched (it starts at 99)
        bool quit;
    } rows[] = {
        {1, 6, -1, false},   {2, 7, 0, false},    {3, 19, -1, false},  {4, 24, -1, false},
        {5, 13, -1, false},  {6, 31, -1, false},  {7, 52, -1, false},  {8, 27, -1, false},
        {9, 11, -1, false},  {10, 12, 13, false}, {11, 10, 12, false},  // the attract test goes straight to loading
        {12, -1, -1, true},  {gaFEScreenBase::kBack, -1, -1, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.result);
        clearAll();
        menu({"ArcadeMode", "QuickRace", "CareerMode", "SpecialsMode", "Multiplayer", "Options", "LoadSave",
              "TrophyView", "DebugCarViewer", "DebugTrackSelect", "DebugAttractTest", "Quit"});
        // No row expects 99 as a mode of its own, so finding 99 afterwards proves that the screen
        // left the mode alone.
        gaFrontendData::instance().setMode(99);
        // Set to true before the screen opens, so the false read below can only come from the
        // screen's own start.
        gaRaceData::instance().setUsingTraffic(true);
        // The qualifier is needed: the local variable is already in scope in its own initialiser
        // and hides the fixture's screen() template.
        auto* screen = this->screen<gaFEScreenToolMainMenuAI>();
        EXPECT_FALSE(gaRaceData::instance().getUsingTraffic());
        EXPECT_EQ(host->tickPriority, 4);
        // Results 1 to 12 are sent as control 4 on that item. The row built from kBack is the one
        // meant for the other branch, control 5 without an item.
        if (r.result > 0) press(4, r.result);
        else press(5);
        EXPECT_EQ(screen->base->nextScreen(), r.next);
        EXPECT_EQ(gaFrontendData::instance().getMode(), r.mode < 0 ? 99 : r.mode);
        EXPECT_EQ(broker().getBool(enName("Game/Quit")), r.quit);
    }
}

// The list indexes become race settings as the rows show. Opponents entry 0 gives 1 car and
// entries 1 to 4 give 2, 4, 6 and 8; laps entry 0 gives -1 and the others their own number; finish
// 0, 1 and 2 give modes 0, 2 and 1. Layout 3 on track 0 ends in _CF4, because the suffix counts
// from one.
TEST_F(ToolScreens, TheToolTrackScreenSetsUpTheRaceFromItsRows) {
    const struct {
        const char* what;
        // These are indexes into the screen's lists, not car or lap counts. The counts expected
        // from them are in the second group of numbers.
        int32_t track, layout, opponents, laps, finish;
        const char* race;
        bool traffic;
        int32_t cars, numLaps, mode;
    } rows[] = {
        {"truck-stop, first layout", 8, 0, 0, 0, 0, "Race/truck-stop_CF1", false, 1, -1, 0},
        {"the fourth layout, eight cars, a time limit", 0, 3, 4, 3, 1, "Race/airfield_CF4", false, 8, 3, 2},
        {"the winner's finish", 5, 1, 2, 1, 2, "Race/meteor-crater_CF2", false, 4, 1, 1},
        {"a road race takes no suffix and runs with traffic", 10, 3, 3, 2, 0, "Race/roadrace2", true, 6, 2, 0},
        {"the last road race", 13, 0, 1, 1, 0, "Race/roadrace5", true, 2, 1, 0},
        {"an opponent row outside the list is one car", 2, 2, 7, 2, 0, "Race/city-oval_CF3", false, 1, 2, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        clearAll();
        // Mode 13 differs from the 0, 1 and 2 expected below, so a match shows that the finish row
        // was applied.
        gaFrontendData::instance().setMode(13);
        auto* screen = this->screen<gaFEScreenToolTrackSelectAI>();
        ASSERT_NE(broker().getStringList(enName("Frontend/ToolTrackSelect/TrackList")), nullptr);
        // Only the first entry spells out std::pair. It fixes the element type, and the plain
        // braces after it convert to that type. The rows are set after the screen has opened,
        // because opening writes the remembered choices into these same keys.
        for (auto [key, v] : {std::pair{"Track", r.track}, {"Config", r.layout}, {"Opponents", r.opponents},
                              {"NumLaps", r.laps}, {"FinishType", r.finish}, {"TrackModelType", 1}, {"CarModelType", 0}})
            setInt((std::string("Frontend/ToolTrackSelect/") + key).c_str(), v);
        // Cleared just before the confirming press, so true on a road race can only come from the
        // press itself.
        gaRaceData::instance().setUsingTraffic(false);
        press(4, 3);
        EXPECT_EQ(screen->base->nextScreen(), 20);
        EXPECT_EQ(raceName(), r.race);
        EXPECT_EQ(gaRaceData::instance().getUsingTraffic(), r.traffic);
        EXPECT_EQ(integer("Debug/NumCars"), r.cars);
        EXPECT_EQ(gaRaceData::instance().getNumLaps(), r.numLaps);
        EXPECT_EQ(gaFrontendData::instance().getMode(), r.mode);
        EXPECT_EQ(gaFrontendData::instance().getTrackModelType(), 1);
        EXPECT_EQ(integer("Frontend/ToolTrackSelect/LastTrack"), r.track);
        EXPECT_EQ(broker().value(enName("Frontend/ToolTrackSelect/LastTrack")).scope(), 0) << "kept across scenes";
    }
}

// Choices are confirmed on one screen, wiped from the live keys and expected back on a second
// screen.
TEST_F(ToolScreens, TheToolTrackScreenOpensWithItsLastChoicesAndListsItsRows) {
    screen<gaFEScreenToolTrackSelectAI>();
    for (auto [key, v] : {std::pair{"Track", 6}, {"Config", 2}, {"Opponents", 3}, {"NumLaps", 2}, {"FinishType", 1},
                          {"TrackModelType", 1}, {"CarModelType", 1}})
        setInt((std::string("Frontend/ToolTrackSelect/") + key).c_str(), v);
    press(4, 1);
    // Zeroing the live keys rules out that they merely survived. The 6, 2 and 3 read later must
    // come from what the press stored.
    for (const char* key : {"Track", "Config", "Opponents", "NumLaps", "FinishType", "TrackModelType", "CarModelType"})
        setInt((std::string("Frontend/ToolTrackSelect/") + key).c_str(), 0);
    // The first screen's host has to go before a second screen is opened.
    host->kill();
    screen<gaFEScreenToolTrackSelectAI>();
    EXPECT_EQ(integer("Frontend/ToolTrackSelect/Track"), 6);
    EXPECT_EQ(integer("Frontend/ToolTrackSelect/Config"), 2);
    EXPECT_EQ(integer("Frontend/ToolTrackSelect/Opponents"), 3);
    EXPECT_EQ(integer("Frontend/ToolTrackSelect/NumLaps"), 2);
    EXPECT_EQ(integer("Frontend/ToolTrackSelect/FinishType"), 1);
    EXPECT_EQ(integer("Frontend/ToolTrackSelect/CarModelType"), 1);
    EXPECT_EQ(enUIState::instance().active(), 1);
    const enStringList* laps = broker().getStringList(enName("Frontend/ToolTrackSelect/NumLapsList"));
    ASSERT_NE(laps, nullptr);
    // The size is asserted before indexing. Entry 0, "no finish", is the one that gives -1 laps in
    // the race set-up test.
    ASSERT_EQ(laps->size(), 4u);
    EXPECT_STREQ((*laps)[0].c_str(), "no finish");
    const enStringList* cars = broker().getStringList(enName("Frontend/ToolTrackSelect/OpponentsList"));
    ASSERT_NE(cars, nullptr);
    ASSERT_EQ(cars->size(), 5u);
    EXPECT_STREQ((*cars)[4].c_str(), "8 cars");
    EXPECT_EQ(gaRaceData::instance().getNetworkSelectedScreen(), 2);
}

// The mode decides where back leads, so it is set before the screen opens. The 13 in the first row
// is a mode, while the 13 in the second is a screen id.
TEST_F(ToolScreens, TheToolTrackScreenGoesBackByMode) {
    const struct {
        int32_t mode, back;
    } rows[] = {{13, 5}, {11, 13}, {0, 5}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        clearAll();
        gaFrontendData::instance().setMode(r.mode);
        auto* screen = this->screen<gaFEScreenToolTrackSelectAI>();
        press(5);
        EXPECT_EQ(screen->base->nextScreen(), r.back);
    }
}

// The entities are created before the screen opens, and the stored car is 6, the last one, so that
// a single step right reaches the wrap.
TEST_F(ToolScreens, TheCarViewerShowsTheChosenCarWithItsWheelsAndStepsIt) {
    entity("Car0", true);
    for (const char* n : {"Wheel0", "Wheel1", "Wheel2", "Wheel3", "Axe0", "Axe1", "Axe2", "Axe3"}) entity(n, true);
    entity("CarName");
    setInt("Frontend/CarViewer/Car", 6);
    auto* screen = this->screen<gaFEScreenToolCarViewerAI>();
    tick();
    EXPECT_EQ(screen->showroom.car, 6);
    EXPECT_EQ(frame("CarName"), 6);
    EXPECT_EQ(enViewSet::instance().view(0).showroomFlag, 1) << "the showroom's camera";
    // Wheel0 and Wheel3 are compared in one transform entry and only for being different, so the
    // check does not tie the test to any axle distance.
    const enEgg* wheel = enEggManager::instance().findByName(enName("Wheel0"));
    const enEgg* rear = enEggManager::instance().findByName(enName("Wheel3"));
    EXPECT_NE(wheel->part3d()->transform.m[3][2], rear->part3d()->transform.m[3][2]) << "front and rear axles apart";
    // Cars run from 0 to 6. Control 3 steps from 6 to 0 and control 2 steps back to 6, which
    // covers both ends. The broker key has to follow the screen's own index.
    tick(3);
    EXPECT_EQ(screen->showroom.car, 0) << "right past the last car wraps";
    EXPECT_EQ(integer("Frontend/CarViewer/Car"), 0);
    tick(2);
    EXPECT_EQ(screen->showroom.car, 6);
    tick(5);
    EXPECT_EQ(screen->base->nextScreen(), 5);
}
