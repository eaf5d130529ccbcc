// The track screen, the race options and the split-screen set-up: stored keys read within bounds, the lap
// and opponents lists, wrapping steps, and the choices handed between screens.
#include <string>

#include "engine/core/enString.h"
#include "engine/ui/enUIText.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenRaceOptionsAI.h"
#include "game/frontend/gaFEScreenSplitGameAI.h"
#include "game/frontend/gaFEScreenTrackSelectAI.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTables.h"
#include "game/ui/gaNetworkCountdown.h"
#include "tests/game/frontend/screenChoiceRig.h"

namespace {
using TrackChoiceTest = ScreenChoiceTest;
gaFrontendData& fe() { return gaFrontendData::instance(); }
gaRaceData& race() { return gaRaceData::instance(); }
// A missing key and a null string both read as "", so a wrong key shows up as a failed comparison
// and not as a null dereference.
std::string text(const char* key) {
    const enString* s = enBroker::instance().getString(enName(key));
    return s && s->c_str() ? s->c_str() : "";
}
// Copies a broker string list for easy comparison. A missing list gives an empty vector; a null
// entry is kept as "", so sizes and indexes still match the source list.
std::vector<std::string> list(const char* key) {
    std::vector<std::string> out;
    if (enStringList* l = enBroker::instance().getStringList(enName(key)))
        for (const enString& s : *l) out.push_back(s.c_str() ? s.c_str() : "");
    return out;
}
}  // namespace

// A stored course is pulled to the nearest end of the table, 0 to 6: 7 and 12 both show 6, and -3
// shows 0. The picture frame and the TrackNo key are both checked, because they must not disagree.
TEST_F(TrackChoiceTest, QuickRaceShowsTheStoredCourseWithinTheTable) {
    struct Case {
        int32_t stored, shown;
    } cases[] = {{3, 3}, {6, 6}, {7, 6}, {12, 6}, {-3, 0}};
    for (const Case& c : cases) {
        clearAll();
        entity("RaceList");
        setInt("Frontend/LastUsedCourseID", c.stored);
        screen<gaFEScreenTrackSelectAI>();
        EXPECT_EQ(frame("RaceList"), c.shown) << c.stored;
        EXPECT_EQ(integer("TrackNo"), c.shown) << c.stored;
        EXPECT_EQ(enUIState::instance().active(), 2);
    }
}

// Unlike quick race, these modes do not pull to the nearest end. A stored 7 shows track 0 here,
// where quick race would show 6.
TEST_F(TrackChoiceTest, NetworkAndSplitCoursesOutsideTheTableReadTrackZero) {
    struct Case {
        int32_t mode, stored, shown;
    } cases[] = {{10, 4, 4}, {10, 7, 0}, {10, -1, 0}, {11, 5, 5}, {11, -1, 0}, {11, 9, 0}};
    for (const Case& c : cases) {
        clearAll();
        entity("RaceList");
        // The entity has to exist before the screen opens, since the check below looks it up by
        // name and reads its flags.
        entity("Oponents");
        fe().setMode(c.mode);
        // The network course and the split-screen key get the same value, so one table serves both
        // modes whichever of the two is read.
        race().setNetworkSelectedCourse(c.stored);
        setInt("Frontend/SplitGame/SelectedCourseID", c.stored);
        screen<gaFEScreenTrackSelectAI>();
        EXPECT_EQ(integer("TrackNo"), c.shown) << c.mode << " " << c.stored;
        EXPECT_EQ(enEggManager::instance().findByName(enName("Oponents"))->part2d()->flags2d & EN2D_VISIBLE, 0) << "no opponents row";
    }
}

// Control 2 is left and control 3 is right; the active item says what they act on. With nothing
// stored for opponents the row opens at 2, so left gives 1 and right wraps to 0, which makes three
// choices.
TEST_F(TrackChoiceTest, StepsWrapAtBothEnds) {
    struct Case {
        // The start track and the input come first, then the track and opponents index expected
        // afterwards. Rows that move only one of them also prove that the other stayed put.
        int32_t start, control, active, track, opponents;
    } cases[] = {
        {0, 2, 3, 6, 2},  // left on the previous-track arrow from the first track
        {6, 3, 4, 0, 2},  // right on the next-track arrow from the last
        {6, 4, 3, 5, 2},  // the previous-track button
        {6, 2, 5, 6, 1},  // left on the opponents row
        {6, 3, 5, 6, 0},  // right on the opponents row from the last choice
        {2, 3, 3, 2, 2},  // right on the previous-track arrow does nothing
    };
    for (const Case& c : cases) {
        clearAll();
        entity("RaceList");
        // This entity needs a text behaviour as well, which the other tests of this screen do
        // without.
        entity("OponentsCount")->setBehaviour(0, new enUIText());
        setInt("Frontend/LastUsedCourseID", c.start);
        auto* track = screen<gaFEScreenTrackSelectAI>();
        press(c.control, c.active);
        // The index is checked in the screen, in the list's frame and in the TrackNo key, so a
        // step that updates only one of them fails.
        EXPECT_EQ(track->track, c.track) << c.start << " " << c.control << " " << c.active;
        EXPECT_EQ(frame("RaceList"), c.track);
        EXPECT_EQ(integer("TrackNo"), c.track);
        EXPECT_EQ(track->opponents, c.opponents);
    }
}

// The stored lap value is a list entry and not a number of laps: entry 5 must reach the race as 10
// laps and entry 7 as 50. With nothing stored the race gets 1 lap.
TEST_F(TrackChoiceTest, QuickRaceNextKeepsTheChoicesAndTheStoredLapEntry) {
    struct Case {
        bool stored;
        int32_t entry, laps;
    } cases[] = {{false, 0, 1}, {true, 5, 10}, {true, 7, 50}};
    for (const Case& c : cases) {
        clearAll();
        // The first case skips the setter altogether, so it covers a run in which no entry was
        // ever chosen.
        if (c.stored) fe().setQuickRaceNumLaps(c.entry);
        setInt("Frontend/LastUsedCourseID", 4);
        setInt("Frontend/LastUsedOpponentsNum", 1);
        auto* track = screen<gaFEScreenTrackSelectAI>();
        press(4, 2);
        EXPECT_EQ(track->base->nextScreen(), 8);
        // The opponents row is an index as well: entry 1 is handed on as 3 opponents, while the
        // LastUsedOpponentsNum key keeps the index 1.
        EXPECT_EQ(fe().getQuickRaceNumOpponents(false), 3);
        EXPECT_EQ(integer("Frontend/LastUsedCourseID"), 4);
        EXPECT_EQ(integer("Frontend/LastUsedOpponentsNum"), 1);
        EXPECT_EQ(race().getNumLaps(), c.laps) << "the laps the race options would show for the stored entry";
    }
}

// Modes 10 and 11 return to the screens they came from, 15 and 57, whether the player goes on or
// back. In mode 1 control 4 leads to 5, but control 5 changes nothing, hence the -1.
TEST_F(TrackChoiceTest, NextAndBackByMode) {
    struct Case {
        int32_t mode, control, active, screen;
    } cases[] = {{10, 4, 2, 15}, {11, 4, 2, 57}, {10, 4, 1, 15}, {11, 4, 1, 57}, {1, 4, 1, 5},
                 {0, 5, 0, 5},   {3, 5, 0, 19},  {10, 5, 0, 15}, {11, 5, 0, 57}, {1, 5, 0, -1}};
    for (const Case& c : cases) {
        clearAll();
        fe().setMode(c.mode);
        // Course 3 lies inside the table, so the network cases do not depend on the fallback to
        // track 0.
        race().setNetworkSelectedCourse(3);
        auto* track = screen<gaFEScreenTrackSelectAI>();
        press(c.control, c.active);
        EXPECT_EQ(track->base->nextScreen(), c.screen) << c.mode << " " << c.control;
    }
    EXPECT_EQ(race().getNetworkSelectedScreen(), 2);
}

// Lap labels come from text group 120, whose numbers start at 1 while list entries start at 0. The
// last of five entries is therefore text 5, and the last of eight is text 8.
TEST_F(TrackChoiceTest, NetworkRacesOfferFiveLapEntriesOthersEight) {
    struct Case {
        int32_t mode;
        size_t entries;
    } cases[] = {{10, 5}, {0, 8}, {11, 8}};
    for (const Case& c : cases) {
        clearAll();
        fe().setMode(c.mode);
        screen<gaFEScreenRaceOptionsAI>();
        const std::vector<std::string> laps = list("Frontend/RaceOptions/NumLapsList");
        ASSERT_EQ(laps.size(), c.entries) << c.mode;
        EXPECT_EQ(laps[0], gaLocal::instance().text(120, 1));
        EXPECT_EQ(laps.back(), gaLocal::instance().text(120, int32_t(c.entries)));
    }
}

// Where the entry comes from depends on the mode. Mode 0 uses the stored entry, kept within 0 to
// 7. Mode 10 works back from the race's lap count: 3 laps show entry 2, 25 laps exceed the five
// network entries and show the last, 4, and 0 laps show entry 0.
TEST_F(TrackChoiceTest, RaceOptionsShowTheStoredLapEntry) {
    struct Case {
        // The stored value is a list entry and raceLaps is a lap count; the expected result is a
        // list entry again.
        int32_t mode, stored, raceLaps, shown;
    } cases[] = {{0, 6, 0, 6}, {0, 11, 0, 7}, {0, -2, 0, 0}, {10, 0, 3, 2}, {10, 0, 25, 4}, {10, 0, 0, 0}};
    for (const Case& c : cases) {
        clearAll();
        fe().setMode(c.mode);
        fe().setQuickRaceNumLaps(c.stored);
        race().setNumLaps(c.raceLaps);
        screen<gaFEScreenRaceOptionsAI>();
        EXPECT_EQ(integer("Frontend/RaceOptions/NumLaps"), c.shown) << c.mode << " " << c.stored << " " << c.raceLaps;
    }
}

// With traffic the list ends at "One", so a stored 2 has to come down to entry 1. Without traffic
// there are three entries, and a stored 4 comes down to 2.
TEST_F(TrackChoiceTest, TrafficListsTwoOpponentEntriesAndAStoredTwoShowsOne) {
    struct Case {
        bool traffic;
        int32_t stored;
        size_t entries;
        int32_t shown;
    } cases[] = {{true, 2, 2, 1}, {true, 0, 2, 0}, {false, 2, 3, 2}, {false, 4, 3, 2}};
    for (const Case& c : cases) {
        clearAll();
        race().setUsingTraffic(c.traffic);
        // Opponent choices are stored and read with the traffic flag, so the value is written
        // under the same flag the race has just been given.
        fe().setQuickRaceNumOpponents(c.traffic, c.stored);
        screen<gaFEScreenRaceOptionsAI>();
        const std::vector<std::string> opponents = list("Frontend/RaceOptions/NumOpponentsList");
        ASSERT_EQ(opponents.size(), c.entries);
        EXPECT_EQ(opponents[0], "None");
        EXPECT_EQ(opponents[1], "One");
        EXPECT_EQ(integer("Frontend/RaceOptions/NumOpponents"), c.shown);
    }
}

// Entries 0 to 4 mean one lap more than their index; after that the steps grow to 10, 25 and 50
// laps. Mode 10 goes on to screen 15, the other modes tried here to 20.
TEST_F(TrackChoiceTest, RaceOptionsTakeTheChosenEntryOnToTheEraScreen) {
    struct Case {
        int32_t mode, entry, laps, screen;
    } cases[] = {{0, 0, 1, 20}, {0, 4, 5, 20}, {0, 5, 10, 20}, {11, 6, 25, 20}, {11, 7, 50, 20}, {10, 2, 3, 15}};
    for (const Case& c : cases) {
        clearAll();
        fe().setMode(c.mode);
        auto* options = screen<gaFEScreenRaceOptionsAI>();
        // Set after the screen has opened, because opening fills this key from the stored choice
        // and would overwrite an earlier value.
        setInt("Frontend/RaceOptions/NumLaps", c.entry);
        setInt("Frontend/RaceOptions/NumOpponents", 1);
        press(4, 1);
        EXPECT_EQ(race().getNumLaps(), c.laps) << c.entry;
        // What is remembered is the entry, not the laps. Storing 10 in place of 5 would read back
        // as an entry beyond the list.
        EXPECT_EQ(fe().getQuickRaceNumLaps(), c.entry);
        EXPECT_EQ(fe().getQuickRaceNumOpponents(false), 1);
        EXPECT_EQ(options->base->nextScreen(), c.screen);
    }
}

// Two separate rules are checked: mode 11 hides the opponents row while mode 0 shows it, and in
// both modes the end of the screen kills it.
TEST_F(TrackChoiceTest, RaceOptionsHideAndKillTheOpponentsGroup) {
    for (int32_t mode : {0, 11}) {
        clearAll();
        fe().setMode(mode);
        // The group has to be set before the screen runs, as the screen reaches this row through
        // its group number.
        enEgg* row = entity("NumOpponents");
        row->group = 2;
        enEggManager::instance().update();  // onto the tick lists, where group operations find it
        auto* options = screen<gaFEScreenRaceOptionsAI>();
        tick();
        EXPECT_EQ((row->part2d()->flags2d & EN2D_VISIBLE) != 0, mode == 0) << mode;
        // Clearing slot 0 ends the screen while its host entity stays, so the row's death comes
        // from the screen and not from a general clean-up.
        host->setBehaviour(0, nullptr);
        (void)options;
        EXPECT_TRUE(row->isDead()) << "the screen takes its group 2 with it";
    }
}

// Both players' cars pass through the same SelectedVehicle keys and car 0 of the race, so the
// screen must remember whose car was being chosen. The first half checks the way out with player
// 2's stored car 1 and colour 2, the second half the way back.
TEST_F(TrackChoiceTest, ReturningFromPlayerTwosCarKeepsPlayerOnesCar) {
    setInt("Frontend/SplitGame/Player1LastUsedVehicleID", 3);
    setInt("Frontend/SplitGame/Player1LastUsedVehicleColourID", 7);
    setInt("Frontend/SplitGame/Player2LastUsedVehicleID", 1);
    setInt("Frontend/SplitGame/Player2LastUsedVehicleColourID", 2);
    auto* split = screen<gaFEScreenSplitGameAI>();
    EXPECT_EQ(enUIState::instance().active(), 2);
    press(4, 4);
    EXPECT_EQ(split->base->nextScreen(), 58);
    EXPECT_EQ(integer("Frontend/SplitGame/SelectedVehicleID"), 1);
    EXPECT_EQ(integer("Frontend/SplitGame/SelectedVehicleColourID"), 2);

    // The car screen hands back player 2's new car in car 0 of the race.
    clearAll();
    gaFEScreenSplitGameAI::subChoice() = {true, 1, 4};
    // Everything was cleared, so the stored choices are written again. Player 2's old car 1 and
    // colour 2 differ from the new car 4 and colour 10, which shows whether the new choice was
    // really taken.
    setInt("Frontend/SplitGame/Player1LastUsedVehicleID", 3);
    setInt("Frontend/SplitGame/Player1LastUsedVehicleColourID", 7);
    setInt("Frontend/SplitGame/Player2LastUsedVehicleID", 1);
    setInt("Frontend/SplitGame/Player2LastUsedVehicleColourID", 2);
    race().setCarName(0, enString("DesertRider"));
    race().setCarColour(0, 10);
    enBroker::instance().setBool(enName("Frontend/SplitGame/ApplyChoose"), true);
    split = screen<gaFEScreenSplitGameAI>();
    EXPECT_EQ(split->car[0], 3);
    EXPECT_EQ(split->colour[0], 7);
    EXPECT_EQ(split->car[1], 4);
    EXPECT_EQ(split->colour[1], 10);
    // The screen opens on the item the player left from. Without such a return it opens on item 2,
    // as checked in the first half.
    EXPECT_EQ(enUIState::instance().active(), 4);
    // The request is used up when the screen reads it. Left set, it would put car 0 of the race
    // into a player's slot again at the next opening.
    EXPECT_FALSE(enBroker::instance().getBool(enName("Frontend/SplitGame/ApplyChoose")));
    EXPECT_EQ(text("Frontend/SplitGame/Player2VehicleName"), gaFrontendTables::instance().carDisplayName(4).c_str());
}

// Bad cars and tracks become 0, even when they are too large: car 7 gives 0, not 6. A bad colour
// is replaced by a random one instead.
TEST_F(TrackChoiceTest, SplitScreenReadsBadStoredChoicesWithinBounds) {
    setInt("Frontend/SplitGame/Player1LastUsedVehicleID", 7);
    setInt("Frontend/SplitGame/Player1LastUsedVehicleColourID", 12);
    setInt("Frontend/SplitGame/Player2LastUsedVehicleID", -2);
    setInt("Frontend/SplitGame/Player2LastUsedVehicleColourID", -1);
    setInt("Frontend/SplitGame/LastUsedCourseID", 7);
    auto* split = screen<gaFEScreenSplitGameAI>();
    EXPECT_EQ(split->car[0], 0);
    EXPECT_EQ(split->car[1], 0);
    EXPECT_EQ(split->track, 0);
    // The colour is random, so only its range, 0 to 11, can be checked.
    for (int32_t p = 0; p < 2; ++p) {
        EXPECT_GE(split->colour[p], 0) << "a random colour";
        EXPECT_LT(split->colour[p], 12);
    }
}

// Player 1 becomes car 0 of the race and player 2 car 1. Cars and colours all differ between the
// two players, so a swap would be noticed.
TEST_F(TrackChoiceTest, SplitScreenRaceSetsBothCarsAndTheTrack) {
    setInt("Frontend/SplitGame/Player1LastUsedVehicleID", 2);
    setInt("Frontend/SplitGame/Player1LastUsedVehicleColourID", 3);
    setInt("Frontend/SplitGame/Player2LastUsedVehicleID", 5);
    setInt("Frontend/SplitGame/Player2LastUsedVehicleColourID", 4);
    setInt("Frontend/SplitGame/LastUsedCourseID", 6);
    auto* split = screen<gaFEScreenSplitGameAI>();
    press(3, 5);  // right on the track: wraps to the first
    EXPECT_EQ(split->track, 0);
    tick(4, 2);
    EXPECT_EQ(split->base->nextScreen(), 10);
    enString name;
    race().getCarName(1, name);
    EXPECT_STREQ(name.c_str(), gaFrontendTables::instance().carName(5).c_str());
    EXPECT_EQ(race().getCarColour(0), 3);
    race().getRaceName(name);
    // Track names count from one, so track index 0 is track_1.
    EXPECT_STREQ(name.c_str(), "Race/track_1");
    // The wrapped choice has replaced the stored 6, so the next opening starts from the track just
    // raced.
    EXPECT_EQ(integer("Frontend/SplitGame/LastUsedCourseID"), 0);
}

// The countdown is shared and holds a plain pointer to its screen. A screen that ends must
// therefore let go of it, but only while it is still the holder. Both screens that attach in mode
// 10 are tried.
TEST_F(TrackChoiceTest, AnEndedScreenIsNoLongerTheCountdownsScreen) {
    for (int32_t which = 0; which < 2; ++which) {
        clearAll();
        fe().setMode(10);
        if (which == 0)
            screen<gaFEScreenTrackSelectAI>();
        else
            screen<gaFEScreenRaceOptionsAI>();
        gaNetworkCountdown& countdown = gaNetworkCountdown::instance();
        EXPECT_NE(countdown.owningScreen, nullptr);
        host->setBehaviour(0, nullptr);
        EXPECT_EQ(countdown.owningScreen, nullptr) << "a change of screen would reach a screen already gone";
        gaFEScreenBase other(15);
        countdown.attach(&other, false);
        enEgg* again = entity("Again");
        again->setBehaviour(0, new gaFEScreenTrackSelectAI());
        // Opening the track screen took the hold over, so it is given back to the other screen.
        // Ending the track screen then has to leave that pointer alone.
        countdown.attach(&other, false);
        again->setBehaviour(0, nullptr);
        EXPECT_EQ(countdown.owningScreen, &other) << "another screen's hold stays";
        // The other screen is a local that dies with this pass of the loop, so the shared pointer
        // is cleared before it would dangle.
        countdown.owningScreen = nullptr;
    }
}
