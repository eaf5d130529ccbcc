// The car screens: the cars the bonus score opens, stored cars and colours within bounds, wrapping steps,
// the colour shown after every result, and the choices handed to the race, the lobby or the split screen.
#include <string>

#include "engine/core/enString.h"
#include "engine/ui/enUIText.h"
#include "game/frontend/gaCarShowroom.h"
#include "game/frontend/gaFEScreenCarSelectAI.h"
#include "game/frontend/gaFEScreenSornfuryCarSelectAI.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaCarPaintTable.h"
#include "game/ui/gaFrontendTables.h"
#include "tests/game/frontend/screenChoiceRig.h"

namespace {
using CarChoiceTest = ScreenChoiceTest;
gaFrontendData& fe() { return gaFrontendData::instance(); }
gaRaceData& race() { return gaRaceData::instance(); }
// A missing key and a null text both come back as "", so a check against "" cannot tell the two
// apart.
std::string text(const char* key) {
    const enString* s = enBroker::instance().getString(enName(key));
    return s && s->c_str() ? s->c_str() : "";
}
std::string carName(int32_t i) { return gaFrontendTables::instance().carName(i).c_str(); }

/// The showroom's entities, and the player's bonus score and stored car and colour.
void showroom(int32_t score, int32_t car, int32_t colour) {
    // The name selects the score's key: "Ann" here and in "Sorn/Ann/BonusScore" have to match, or
    // the score would belong to another player. Tests call this before they open a screen, because
    // the screen takes its first car and colour from these values.
    enBroker::instance().setString(enName("Settings/Player1Name"), "Ann");
    ScreenChoiceTest::setInt("Sorn/Ann/BonusScore", score);
    ScreenChoiceTest::setInt("Frontend/LastUsedVehicleID", car);
    ScreenChoiceTest::setInt("Frontend/LastUsedVehicleColourID", colour);
    for (const char* n : {"Car0", "Wheel0", "Wheel1", "Wheel2", "Wheel3", "Axe0", "Axe1", "Axe2", "Axe3"}) ScreenChoiceTest::entity(n, true);
    for (const char* n : {"CarName", "CarColorImg", "TrackName", "BtBackCar", "BtNextCar", "BtBack", "BtRace", "CarColor", "CarColourLeftArrow",
                          "CarColourRightArrow"}) ScreenChoiceTest::entity(n);
    ScreenChoiceTest::entity("BonusText")->setBehaviour(0, new enUIText());
}
}  // namespace

TEST_F(CarChoiceTest, BonusScoreOpensTwoFourSixOrSevenCars) {
    struct Case {
        // The bounds are strict: 5000 still gives 2 cars and 5001 gives 4. Pairs stand on both
        // sides of 5000, 10000 and 15000, and 50000 shows that the count stays at 7.
        int32_t score, open;
    } cases[] = {{0, 2}, {5000, 2}, {5001, 4}, {10000, 4}, {10001, 6}, {15000, 6}, {15001, 7}, {50000, 7}};
    for (const Case& c : cases) EXPECT_EQ(gaCarShowroom::openCarsForScore(c.score), c.open) << c.score;
}

TEST_F(CarChoiceTest, StoredCarsAndColoursOutsideTheirRangesReadZero) {
    struct Case {
        int32_t score, car, colour, shownCar, shownColour;
    } cases[] = {
        {5001, 4, 3, 0, 3},     // a car equal to the open count
        {5001, 3, 11, 3, 11},   // the last open car, the last colour
        {15001, 6, 12, 6, 0},   // a colour past the table
        {15001, 9, -1, 0, 0},   // a car past the table, a negative colour
        {0, -4, 5, 0, 5},
    };
    for (const Case& c : cases) {
        // The loop clears before it stores, so a case cannot pass on the car or colour left by the
        // one before.
        clearAll();
        showroom(c.score, c.car, c.colour);
        auto* cars = screen<gaFEScreenCarSelectAI>();
        tick();
        EXPECT_EQ(cars->showroom.car, c.shownCar) << c.score << " " << c.car;
        EXPECT_EQ(cars->showroom.colour, c.shownColour) << c.colour;
        // The index, the picture's frame and the broker text must agree on one car. Correcting the
        // index alone would still show the stored, closed car.
        EXPECT_EQ(frame("CarName"), c.shownCar);
        EXPECT_EQ(text("Frontend/Misc/CarModel"), carName(c.shownCar));
    }
}

TEST_F(CarChoiceTest, LeftFromCarZeroWithFourOpenShowsCarThree) {
    showroom(5001, 0, 0);
    auto* cars = screen<gaFEScreenCarSelectAI>();
    EXPECT_EQ(enUIState::instance().active(), 2);
    // The first argument is the control (2 left, 3 right, 4 select, 5 back), the second the
    // highlighted item. Four cars are open at 5001, so left from 0 gives 3, the last open car, and
    // not the last car of the table.
    press(2, 3);
    EXPECT_EQ(cars->showroom.car, 3);
    EXPECT_EQ(frame("CarName"), 3);
    EXPECT_EQ(text("Frontend/Misc/CarModel"), carName(3));
    tick(3, 4);
    EXPECT_EQ(cars->showroom.car, 0) << "right from the last open car wraps to the first";
    // Two selections of the previous-car item: the first wraps from 0 to 3, the second goes down
    // to 2.
    tick(4, 3);
    tick(4, 3);
    EXPECT_EQ(cars->showroom.car, 2) << "the previous-car button";
    EXPECT_TRUE(enViewSet::instance().view(0).showroomFlag);
}

TEST_F(CarChoiceTest, ColourStepsWrapAndTheSwatchFollowsEveryResult) {
    showroom(0, 1, 0);
    auto* cars = screen<gaFEScreenCarSelectAI>();
    // Item 5 is the colour row. Left from colour 0 wraps to 11, the last of the table; colours,
    // unlike cars, are not limited by the score, which is 0 here.
    press(2, 5);
    EXPECT_EQ(cars->showroom.colour, 11);
    float rgb[4];
    ASSERT_TRUE(gaCarPaintTable::instance().colourRgb(11, rgb));
    // This points at the entity's live colour, so the check after the second step reads the new
    // swatch through it without another lookup.
    const float* shown = enEggManager::instance().findByName(enName("CarColorImg"))->part2d()->colour;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(shown[i], rgb[i]);
    EXPECT_FLOAT_EQ(shown[3], 1.0f);
    EXPECT_EQ(integer("Frontend/CarSelect/CarColour/Colour"), 11) << "the car mover paints a new model with it";
    tick(3, 5);
    EXPECT_EQ(cars->showroom.colour, 0);
    ASSERT_TRUE(gaCarPaintTable::instance().colourRgb(0, rgb));
    EXPECT_FLOAT_EQ(shown[0], rgb[0]);
}

TEST_F(CarChoiceTest, RaceHandsTheCarOnByMode) {
    struct Case {
        // The mode decides where the race button leads: modes 0 and 1 go to screen 10, mode 10 to
        // 15 and mode 11 to 57. The last two also raise a flag that tells the waiting screen to
        // take the choice over.
        int32_t mode, screen;
        const char* applyKey;
    } cases[] = {{0, 10, nullptr}, {1, 10, nullptr}, {10, 15, "Frontend/Network/ApplyChoose"}, {11, 57, "Frontend/SplitGame/ApplyChoose"}};
    for (const Case& c : cases) {
        clearAll();
        showroom(15001, 0, 0);
        fe().setMode(c.mode);
        // Car 5 and colour 8 go into the network, split-screen and last-used keys alike, so one
        // expectation serves whichever pair the mode reads. They replace the zeros from
        // showroom(), and 15001 opens 7 cars, which keeps car 5 within bounds.
        setInt("Frontend/Network/SelectedVehicleID", 5);
        setInt("Frontend/Network/SelectedVehicleColourID", 8);
        setInt("Frontend/SplitGame/SelectedVehicleID", 5);
        setInt("Frontend/SplitGame/SelectedVehicleColourID", 8);
        setInt("Frontend/LastUsedVehicleID", 5);
        setInt("Frontend/LastUsedVehicleColourID", 8);
        setInt("TrackNo", 2);
        auto* cars = screen<gaFEScreenCarSelectAI>();
        press(4, 2);
        EXPECT_EQ(cars->base->nextScreen(), c.screen) << c.mode;
        enString name;
        race().getCarName(0, name);
        EXPECT_EQ(std::string(name.c_str()), carName(5));
        EXPECT_EQ(race().getCarColour(0), 8);
        race().getRaceName(name);
        // TrackNo counts from 0 and the track's name from 1, so 2 becomes "track_3".
        EXPECT_STREQ(name.c_str(), "Race/track_3");
        if (c.applyKey) {
            EXPECT_TRUE(enBroker::instance().getBool(enName(c.applyKey)));
        }
        if (c.mode == 10) {
            EXPECT_EQ(std::string(race().getNetworkSelectedCar()), carName(5));
            EXPECT_EQ(race().getNetworkCarColour(), 8);
        }
    }
}

TEST_F(CarChoiceTest, BackLeadsToTheScreenTheChoiceCameFrom) {
    struct Case {
        // Back arrives in two ways, as control 5 from any item or as a selection of item 1, the
        // back button. Both must lead to the screen that belongs to the mode.
        int32_t mode, control, active, screen;
    } cases[] = {{0, 5, 2, 7}, {0, 4, 1, 7}, {10, 5, 2, 15}, {11, 4, 1, 57}};
    for (const Case& c : cases) {
        clearAll();
        showroom(0, 0, 0);
        fe().setMode(c.mode);
        auto* cars = screen<gaFEScreenCarSelectAI>();
        press(c.control, c.active);
        EXPECT_EQ(cars->base->nextScreen(), c.screen) << c.mode;
    }
}

TEST_F(CarChoiceTest, BonusScreenRacesTheNextTrackOfTheFurthestRace) {
    struct Case {
        // Values 0 to 6 name the track directly, 7 stays on the last track, 6, and values outside
        // that range, such as 8 and -1, fall back to track 0.
        int32_t furthest, track;
    } cases[] = {{0, 0}, {3, 3}, {6, 6}, {7, 6}, {8, 0}, {-1, 0}};
    for (const Case& c : cases) {
        clearAll();
        // A score of 12000 opens six cars, so the stored car 5 is the last valid one and must come
        // through unchanged.
        showroom(12000, 5, 4);
        setInt("Sorn/Ann/MaxRace", c.furthest);
        auto* bonus = screen<gaFEScreenSornfuryCarSelectAI>();
        press(4, 2);
        EXPECT_EQ(bonus->track, c.track) << c.furthest;
        EXPECT_EQ(frame("TrackName"), c.track);
        enString name;
        race().getRaceName(name);
        EXPECT_EQ(std::string(name.c_str()), gaFrontendTables::instance().trackKey(c.track).c_str());
        EXPECT_EQ(bonus->base->nextScreen(), 10);
        EXPECT_EQ(fe().getQuickRaceNumOpponents(false), 4);
        EXPECT_EQ(integer("Frontend/LastUsedVehicleID"), 5);
        EXPECT_EQ(integer("Frontend/LastUsedVehicleColourID"), 4);
    }
}

TEST_F(CarChoiceTest, BonusScreenShowsTheScoreAndKeepsEachStep) {
    // Four cars are open at 5001, so the step right from 1 to 2 stays clear of the wrap.
    showroom(5001, 1, 0);
    auto* bonus = screen<gaFEScreenSornfuryCarSelectAI>();
    press(3, 4);
    EXPECT_EQ(bonus->showroom.car, 2);
    EXPECT_EQ(integer("Frontend/LastUsedVehicleID"), 2) << "a step is kept at once";
    tick(5);
    EXPECT_EQ(bonus->base->nextScreen(), 19);
}

TEST_F(CarChoiceTest, TheColourArrowsAreTheScreensOwnNames) {
    // The bonus screen's arrows are spelt "Color"; the car screen's "Colour": each takes only its own.
    for (bool bonus : {false, true}) {
        clearAll();
        showroom(0, 0, 0);
        // showroom() already made the "Colour" pair. With the "Color" pair added, both spellings
        // exist, and a screen that looked up the wrong one would find an entity and fail the name
        // check.
        entity("CarColorLeftArrow");
        entity("CarColorRightArrow");
        if (bonus)
            screen<gaFEScreenSornfuryCarSelectAI>();
        else
            screen<gaFEScreenCarSelectAI>();
        tick();
        const gaFrontendMouseState& mouse = frontendMouse();
        // The colour row is expected as the last record. The size is asserted first because back()
        // on an empty list is undefined.
        ASSERT_EQ(mouse.records.size(), 5u);
        const gaMouseRecord& colour = mouse.records.back();
        ASSERT_TRUE(colour.hasArrows);
        EXPECT_STREQ(colour.leftArrow.get()->name().text(), bonus ? "CarColorLeftArrow" : "CarColourLeftArrow");
    }
}
