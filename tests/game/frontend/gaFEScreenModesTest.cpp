// The mode screens: arcade, special modes, era and the bonus-score career, their results, hints and keys.
#include <string>

#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenArcadeModeAI.h"
#include "game/frontend/gaFEScreenCareerModeAI.h"
#include "game/frontend/gaFEScreenEraSelectAI.h"
#include "game/frontend/gaFEScreenSpecialModesAI.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaProgress.h"
#include "game/race/gaRaceData.h"
#include "tests/game/frontend/screenChoiceRig.h"

namespace {
using ModesTest = ScreenChoiceTest;
gaFrontendData& fe() { return gaFrontendData::instance(); }
void openMode(const char* name) { enBroker::instance().setBool(enName((std::string("Progress/OpenedModes/") + name).c_str()), true); }
}  // namespace

TEST_F(ModesTest, LockedProfessionalGivesTheDisabledResultAndWritesNoMode) {
    menu({"Amateur", "Professional"});
    auto* arcade = screen<gaFEScreenArcadeModeAI>();
    EXPECT_TRUE(gaFrontendMenuButtonManagerAI::buttonOf(enEggManager::instance().findByName(enName("Amateur")))->enabled);
    EXPECT_FALSE(gaFrontendMenuButtonManagerAI::buttonOf(enEggManager::instance().findByName(enName("Professional")))->enabled);
    EXPECT_EQ(host->tickPriority, 4);
    EXPECT_EQ(enUIState::instance().active(), 1) << "no remembered button: the first";
    EXPECT_STREQ(enBroker::instance().getString(enName("Frontend/ArcadeMode/InfoText"))->c_str(), gaLocal::instance().text(6, 3));

    // Mode 0 is stored first so that a write by the locked button would show. Once the key is
    // enabled again, button 1 does store its mode 1.
    fe().setMode(0);
    tick();
    enBroker::instance().setBool(enUIState::keyEnabled(), false);  // what the highlighted locked row publishes
    tick(4, 2);
    EXPECT_EQ(fe().getMode(), 0);
    EXPECT_FALSE(arcade->base->hasNextScreen());

    enBroker::instance().setBool(enUIState::keyEnabled(), true);
    tick(0, 1);
    tick(4, 1);
    EXPECT_EQ(fe().getMode(), 1);
    EXPECT_EQ(arcade->base->nextScreen(), 7);
}

// The flag reads the other way round: true hides the hint. It is false in just one of the four
// combinations, the mode locked and button 2 highlighted.
TEST_F(ModesTest, ArcadeHintShowsOnlyOnTheLockedProfessionalButton) {
    struct Case {
        bool open;
        int32_t active;
        bool hidden;
    } cases[] = {{false, 2, false}, {false, 1, true}, {true, 2, true}, {true, 1, true}};
    for (const Case& c : cases) {
        clearAll();
        if (c.open) openMode("ArcadePro");
        screen<gaFEScreenArcadeModeAI>();
        tick(0, c.active);
        EXPECT_EQ(enBroker::instance().getBool(enName("Frontend/ArcadeMode/InfoDisabled")), c.hidden) << c.open << " " << c.active;
    }
}

// Either cheat is enough, without ArcadePro being opened. It is set before the screen is made, as
// professionalOpen is read straight after the start with no tick between.
TEST_F(ModesTest, AnOpeningCheatOpensProfessional) {
    for (const char* cheat : {"UnlockAllModes", "UnlockAll"}) {
        clearAll();
        enBroker::instance().setBool(enName((std::string("Progress/Cheats/") + cheat).c_str()), true);
        EXPECT_TRUE(screen<gaFEScreenArcadeModeAI>()->professionalOpen) << cheat;
    }
}

TEST_F(ModesTest, SpecialModesWriteTheirModeAndChangeScreenInTheSameTick) {
    // Indexed by button - 1 and not in step with the buttons: button 3 gives mode 5, while button
    // 1 gives 6.
    const int32_t modes[5] = {6, 7, 5, 8, 9};
    for (int32_t button = 1; button <= 5; ++button) {
        clearAll();
        // Switched on first, so that reading false afterwards proves the screen's start turns
        // traffic off.
        gaRaceData::instance().setUsingTraffic(true);
        auto* special = screen<gaFEScreenSpecialModesAI>();
        EXPECT_FALSE(gaRaceData::instance().getUsingTraffic());
        EXPECT_EQ(host->tickPriority, 4) << "ahead of the menu rows";
        press(4, button);
        EXPECT_EQ(fe().getMode(), modes[button - 1]) << button;
        // The change has already been carried out within press(), so no next screen is left
        // waiting. The stored mode and the cleared active button are what remains to check.
        EXPECT_FALSE(special->base->hasNextScreen()) << "applied at the end of the tick";
        EXPECT_EQ(enUIState::instance().active(), 0) << "the screen's UI was reset by the change";
    }
}

// Hint texts sit in group 24 from index 6: button 1 shows text 6, button 5 text 10. CustomTrel
// belongs to button 2, so of the three buttons tried only that one has its flag true.
TEST_F(ModesTest, SpecialModesPublishTheHighlightedButtonsHint) {
    openMode("CustomTrel");
    screen<gaFEScreenSpecialModesAI>();
    enBroker& b = enBroker::instance();
    for (int32_t button : {1, 2, 5}) {
        // Cleared by the test before the tick, since a flag left true by an earlier step would
        // hide whether this tick published.
        b.setBool(enName("Frontend/SpecialModes/InfoChanged"), false);
        tick(0, button);
        EXPECT_STREQ(b.getString(enName("Frontend/SpecialModes/InfoText"))->c_str(), gaLocal::instance().text(24, 5 + button));
        EXPECT_EQ(b.getBool(enName("Frontend/SpecialModes/InfoDisabled")), button == 2) << "the flag holds the button's open state";
        EXPECT_TRUE(b.getBool(enName("Frontend/SpecialModes/InfoChanged")));
        b.setBool(enName("Frontend/SpecialModes/InfoChanged"), false);
        tick(0, button);
        EXPECT_FALSE(b.getBool(enName("Frontend/SpecialModes/InfoChanged"))) << "only a change is published";
    }
}

// Tests both ends of the range: button 1 stores era 0 and button 6 era 5.
TEST_F(ModesTest, EraButtonsStoreEraZeroToFiveOnce) {
    for (int32_t button : {1, 6}) {
        clearAll();
        auto* era = screen<gaFEScreenEraSelectAI>();
        EXPECT_EQ(enUIState::instance().active(), 3);
        press(4, button);
        EXPECT_EQ(integer("Frontend/CarSelect/Era"), button - 1);
        EXPECT_TRUE(enBroker::instance().getBool(enName("Frontend/CarSelect/EraLocked")));
        EXPECT_EQ(era->base->nextScreen(), 8);
        // 9 is a value no button stores. The second select is on button 2, which would write 1 if
        // the screen still acted.
        setInt("Frontend/CarSelect/Era", 9);
        tick(4, 2);
        EXPECT_EQ(integer("Frontend/CarSelect/Era"), 9) << "a taken era is acted on once";
    }
}

// Modes 0 and 11 go back to screen 28, mode 13 to 12, and modes 1 and 3 share screen 7.
TEST_F(ModesTest, EraBackFollowsTheMode) {
    struct Case {
        int32_t mode, screen;
    } cases[] = {{0, 28}, {11, 28}, {13, 12}, {1, 7}, {3, 7}};
    for (const Case& c : cases) {
        clearAll();
        fe().setMode(c.mode);
        auto* era = screen<gaFEScreenEraSelectAI>();
        press(5);
        EXPECT_EQ(era->base->nextScreen(), c.screen) << c.mode;
    }
}

// press(0) selects nothing, so the stored era 4, the fifth counted from zero, comes from the flag
// alone.
TEST_F(ModesTest, AttractTestTakesTheFifthEra) {
    enBroker::instance().setBool(enName("Frontend/AttractTest"), true);
    screen<gaFEScreenEraSelectAI>();
    press(0);
    EXPECT_EQ(integer("Frontend/CarSelect/Era"), 4);
}

TEST_F(ModesTest, NewGameClearsOnlyTheCurrentPlayersScoreAndFurthestRace) {
    enBroker& b = enBroker::instance();
    // The player's name is part of the keys, so it decides which records a new game clears. The
    // other player's values start at the same 3 and must keep it.
    b.setString(enName("Settings/Player1Name"), "Ann");
    for (const char* key : {"Sorn/Ann/BonusScore", "Sorn/Ann/MaxRace", "Sorn/Bob/BonusScore", "Sorn/Bob/MaxRace"}) setInt(key, 3);
    auto* career = screen<gaFEScreenCareerModeAI>();
    press(4, 1);
    EXPECT_EQ(integer("Sorn/Ann/BonusScore"), 0);
    EXPECT_EQ(integer("Sorn/Ann/MaxRace"), 0);
    EXPECT_EQ(integer("Sorn/Bob/BonusScore"), 3);
    EXPECT_EQ(integer("Sorn/Bob/MaxRace"), 3);
    EXPECT_EQ(career->base->nextScreen(), 56);
}

// Button 2 continues on the same screen 56 that a new game opens; button 3 and the back control
// both give 5.
TEST_F(ModesTest, CareerContinueAndBack) {
    struct Case {
        int32_t control, active, screen;
    } cases[] = {{4, 2, 56}, {4, 3, 5}, {5, 1, 5}};
    for (const Case& c : cases) {
        clearAll();
        setInt("Sorn/Ann/BonusScore", 7);
        auto* career = screen<gaFEScreenCareerModeAI>();
        press(c.control, c.active);
        EXPECT_EQ(career->base->nextScreen(), c.screen);
    }
}
