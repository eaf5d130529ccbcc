// The reward chain after a race: the unlock screen's order and texts, trophies lowest first, the bonus movie,
// the trophy cabinet's turntable and model loads, and the two upgrade screens.
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/render/enResourceLookups.h"
#include "engine/render/enResourceServices.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenBonusFMVAI.h"
#include "game/frontend/gaFEScreenTrophyAI.h"
#include "game/frontend/gaFEScreenTrophyViewAI.h"
#include "game/frontend/gaFEScreenUnlockAI.h"
#include "game/frontend/gaFEScreenUpgradeInfoAI.h"
#include "game/frontend/gaFEScreenViewUpgradesAI.h"
#include "game/frontend/gaFERewardHelpers.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaProgress.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendCarXmlData.h"
#include "game/ui/gaFrontendTrackXmlData.h"
#include "tests/game/frontend/screenChoiceRig.h"

namespace {
gaFrontendData& fe() { return gaFrontendData::instance(); }
gaProgress& progress() { return gaProgress::instance(); }
enBroker& broker() { return enBroker::instance(); }
// A missing key reads as an empty string, so a check against "" passes both for a text cleared by
// the screen and for one never written.
std::string str(const char* key) {
    const enString* s = broker().getString(enName(key));
    return s ? s->c_str() : "";
}
/// New entities join the tick lists, where group operations find them.
void settle() { enEggManager::instance().update(); }
// Reads the flag from the 2D part without a null check, so it suits only entities that have one,
// such as those made by inGroup.
bool visible(enEgg* e) { return (e->part2d()->flags2d & EN2D_VISIBLE) != 0; }

/// An entity of the group with a visible 2D part.
enEgg* inGroup(const char* name, int32_t group) {
    // The group number is assigned after the entity is created. Call settle() afterwards and
    // before the screen's tick, or the screen's group operations will not find it.
    enEgg* e = ScreenChoiceTest::entity(name);
    e->group = group;
    return e;
}

// Stores a track record under the race's name and makes that race the current one. The screens
// then find the record by race name and show text textId of table 302.
void setTrackRecord(const char* race, int32_t textId) {
    auto* record = new gaFrontendTrackXmlData();
    record->trackId = textId;
    broker().setObject(enName(race), record);
    gaRaceData::instance().setRaceName(enString(race));
}

/// The upgrade keys of a car's level: image (frame + 1, 0 none) and text id for the three kinds.
void setLevel(const char* car, int32_t level, int32_t perf, int32_t susp, int32_t tyre) {
    // A negative image leaves the image key unwritten, which differs from 0, a key that is present
    // and says "no image". Text ids are written in either case and are unique per level and kind:
    // suspension at level 2 gets 2 * 3 + 1 + 1 = 8.
    const char* kinds[3] = {"Perf", "Susp", "Tyre"};
    const int32_t images[3] = {perf, susp, tyre};
    for (int32_t k = 0; k < 3; ++k) {
        char key[128];
        std::snprintf(key, sizeof key, "Upgrades/%s/Level%d/%s/Image", car, int(level), kinds[k]);
        if (images[k] >= 0) broker().setInt(enName(key), images[k]);
        std::snprintf(key, sizeof key, "Upgrades/%s/Level%d/%s/GaLocalID", car, int(level), kinds[k]);
        broker().setInt(enName(key), level * 3 + k + 1);
    }
}
// The keys use the car's name without its era folder, so the race's "C2/Sidewinder" is set up here
// as "Sidewinder". A next level of 0 means there is nothing left to win.
void setCar(const char* car, int32_t points, int32_t level, int32_t next, int32_t toNext) {
    const std::string base = std::string("Upgrades/") + car + "/";
    broker().setInt(enName((base + "Points").c_str()), points);
    broker().setInt(enName((base + "UpgradeLevel").c_str()), level);
    broker().setInt(enName((base + "NextLevel").c_str()), next);
    broker().setInt(enName((base + "PointsToNextLevel").c_str()), toNext);
}

/// Counts the models asked for, in order.
struct ModelLog : enModelLookup {
    std::vector<std::string> asked;
    enDrawableModel* findModel(const enResourceRef& ref) override {
        // The name may be null, and building a std::string from null is undefined, so it is logged
        // as empty. Returning no model is enough, as the test needs only the order of the
        // requests.
        asked.emplace_back(ref.getName() ? ref.getName() : "");
        return nullptr;
    }
};

using RewardsTest = ScreenChoiceTest;
}  // namespace

// The number replaces the first "0" character, so calls must be made from left to right: 3 takes
// the zero after "Level", and 1200 then takes the one before "Points". A text without a zero comes
// back unchanged.
TEST(gaFERewardHelpers, NumbersGoIntoTheFirstZeroInOrder) {
    using gaFERewardHelpers::insertNumber;
    EXPECT_EQ(insertNumber("New Points = 0", 250), "New Points = 250");
    EXPECT_EQ(insertNumber(insertNumber("Next Upgrade (Level 0) At 0 Points", 3), 1200), "Next Upgrade (Level 3) At 1200 Points");
    // The second number takes the first "0" left after the first insertion: here one the first number put in.
    EXPECT_EQ(insertNumber(insertNumber("Level 0 at 0", 10), 7), "Level 17 at 0");
    EXPECT_EQ(insertNumber("no digit", 5), "no digit");
}

// The name after the folder is compared without regard to case. Unknown, empty and very short keys
// give 0, which is also Roadhog's index, so a caller cannot tell an unknown car from the first
// one.
TEST(gaFERewardHelpers, UpgradeIndexIgnoresCaseAndTheEraFolder) {
    struct Case {
        const char* key;
        int32_t index;
    } cases[] = {{"C1/Roadhog", 0}, {"c5/ridgeback", 4}, {"SP/LONGHORN", 7}, {"SP/Sandpiper", 6},
                 {"SP/Tumbleweed", 5}, {"C3/Unknown", 0}, {"", 0}, {"ab", 0}};
    for (const Case& c : cases) EXPECT_EQ(gaFERewardHelpers::upgradeIndexOf(c.key), c.index) << c.key;
}

// The checks run in a fixed order: a movie not yet unlocked (screen 45), trophy (25), upgrade
// (29), then the end of the game. Each case also leaves some later flags on, where it can, to show
// that the earlier one wins.
TEST_F(RewardsTest, UnlockScreenWalksTheChainInOrder) {
    struct Case {
        const char* what;
        int32_t movie;
        bool movieUnlocked, trophy, upgrade, complete;
        int32_t next;
    } cases[] = {
        {"a new bonus movie first", 10, false, true, true, true, 45},
        {"a movie already unlocked is skipped", 10, true, true, true, false, 25},
        {"a movie number outside 4..26 counts as none", 27, false, false, true, false, 29},
        {"then the trophy", 0, false, true, true, true, 25},
        {"then the upgrade", 0, false, false, true, true, 29},
        {"the game's end plays movie 26", 0, false, false, false, true, 45},
    };
    for (const Case& c : cases) {
        clearAll();
        fe().setUnlockShowBonusFMV(c.movie);
        // Movie numbers start at 4 and the unlocked flags at 0, so movie 10 is flag 6. The range
        // check keeps 0 and 27 from being turned into flags that do not exist.
        if (c.movie >= 4 && c.movie <= 26) progress().setBonusFMVUnlocked(c.movie - 4, c.movieUnlocked);
        fe().setUnlockShowTrophy(c.trophy);
        fe().setUnlockShowUpgrade(c.upgrade);
        fe().setGameComplete(c.complete);
        auto* unlock = screen<gaFEScreenUnlockAI>();
        tick();
        EXPECT_EQ(unlock->base->nextScreen(), c.next) << c.what;
        // Picks out the end-of-game case, the only one that reaches the movie screen without a
        // movie number. The screen must fill in 26 itself and clear the completion flag, or the
        // ending would be chosen again on the next visit.
        if (c.next == 45 && c.movie == 0) {
            EXPECT_EQ(fe().getUnlockShowBonusFMV(), 26) << c.what;
            EXPECT_FALSE(fe().getGameComplete()) << c.what;
        }
    }
}

// Lines are packed without gaps: the hidden mode line takes no row, so the era line is row 0 at y
// 345 and the race line is row 1, 70 lower at 275. Mode 0 and colour 11 count as nothing unlocked.
TEST_F(RewardsTest, UnlockTextsStackFromTheTopAndHideWhatIsNotUnlocked) {
    enEgg* mode = inGroup("ModeText", 2);
    enEgg* era = inGroup("CarEraText", 3);
    enEgg* raceLine = inGroup("RaceUnlockedText", 4);
    enEgg* colour = inGroup("CarColourText", 5);
    fe().setUnlockMode(0);  // none
    fe().setUnlockCarEra(2);
    fe().setUnlockQuickRace(true);
    setTrackRecord("ArcadeTracks/C1/Race1", 3);
    fe().setUnlockColour(11);  // past the colour rows: no line
    settle();
    auto* unlock = screen<gaFEScreenUnlockAI>();
    tick();
    EXPECT_FALSE(unlock->base->hasNextScreen());
    EXPECT_EQ(unlock->linesShown, 2);
    EXPECT_FALSE(visible(mode));
    EXPECT_TRUE(visible(era));
    EXPECT_TRUE(visible(raceLine));
    EXPECT_FALSE(visible(colour));
    EXPECT_EQ(str("Frontend/Unlock/CarEraText"), gaLocal::instance().text(30, 2));
    EXPECT_EQ(str("Frontend/Unlock/RaceUnlockedText"), gaLocal::instance().text(30, 18));
    EXPECT_EQ(str("Frontend/Unlock/QuickRaceText"), gaLocal::instance().text(302, 3));
    EXPECT_FLOAT_EQ(era->part2d()->transform.m[3][0], 70.0f);
    EXPECT_FLOAT_EQ(era->part2d()->transform.m[3][1], 345.0f) << "row 0";
    EXPECT_FLOAT_EQ(raceLine->part2d()->transform.m[3][1], 275.0f) << "row 1";
    // Each key is cleared once its line is shown, so coming back to this screen does not announce
    // the same unlock again.
    EXPECT_EQ(fe().getUnlockCarEra(), 0) << "a shown key is cleared";
    EXPECT_FALSE(fe().getUnlockQuickRace());
    // Set only now, after the first tick, which shows that the return screen is read when select
    // is pressed and not when the screen opens.
    broker().setInt(enName("Frontend/Unlock/ReturnScreen"), 7);
    tick(4, 0);
    EXPECT_EQ(unlock->base->nextScreen(), 7);
}

// The flag alone does not make a line: without a track record there is no name to show. With no
// lines at all the screen leaves on its first tick, without waiting for select.
TEST_F(RewardsTest, UnlockWithNothingToShowGoesToItsReturnScreen) {
    broker().setInt(enName("Frontend/Unlock/ReturnScreen"), 9);
    fe().setUnlockQuickRace(true);  // but the race has no track record
    auto* unlock = screen<gaFEScreenUnlockAI>();
    tick();
    EXPECT_EQ(unlock->base->nextScreen(), 9);
}

// The trophies are marked in the order 17, 4, yet 4 must come first. Each visit takes one trophy
// and names its own screen, 25, as the next; the visit that finds none left has trophy below 0 and
// returns to 30.
TEST_F(RewardsTest, TwoTrophiesShowOnTwoScreensLowestFirst) {
    progress().setTrophyJustWon(17, true);
    progress().setTrophyJustWon(4, true);
    fe().setUnlockShowTrophy(true);
    std::vector<int32_t> shown;
    for (int32_t visit = 0; visit < 3; ++visit) {
        auto* trophy = screen<gaFEScreenTrophyAI>();
        if (trophy->trophy < 0) {
            EXPECT_EQ(trophy->base->nextScreen(), 30) << "none left: back to the unlock screen";
            break;
        }
        shown.push_back(trophy->trophy);
        EXPECT_EQ(broker().getInt(enName("Frontend/Trophy/TrophyWon")), trophy->trophy);
        EXPECT_EQ(str("Frontend/Trophy/TrophyText"), gaLocal::instance().text(25, trophy->trophy + 1));
        press(4, 0);
        EXPECT_EQ(trophy->base->nextScreen(), 25);
        // Ends this visit so that the next one builds a new screen. Which trophies remain is kept
        // in the progress singleton and so survives the clear.
        host->kill();
        enEggManager::instance().clear();
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{4, 17}));
    EXPECT_FALSE(fe().getUnlockShowTrophy());
}

// Opening the screen already unlocks the movie and resets the request to 0, before any tick. The
// backdrop's group is hidden while the movie runs and shown again when select ends it.
TEST_F(RewardsTest, BonusMoviePlaysOnceUnlocksAndReturns) {
    enEgg* backdrop = inGroup("Backdrop", 1);
    settle();
    fe().setUnlockShowBonusFMV(26);
    auto* movie = screen<gaFEScreenBonusFMVAI>();
    EXPECT_EQ(movie->movie, 26);
    EXPECT_TRUE(progress().isBonusFMVUnlocked(22)) << "movie m is bonus movie m - 4";
    EXPECT_EQ(fe().getUnlockShowBonusFMV(), 0);
    tick();
    EXPECT_FALSE(visible(backdrop));
    tick();
    tick(4, 0);
    EXPECT_TRUE(visible(backdrop));
    EXPECT_EQ(movie->base->nextScreen(), 30);
}

// 3 and 27 are the nearest values outside the valid 4 to 26, and -1 covers negative numbers.
TEST_F(RewardsTest, BonusMovieOutsideItsRangeCountsAsNone) {
    for (int32_t m : {3, 27, -1}) {
        clearAll();
        fe().setUnlockShowBonusFMV(m);
        auto* movie = screen<gaFEScreenBonusFMVAI>();
        EXPECT_EQ(movie->movie, 0) << m;
    }
}

// Valid trophies run from 0 to 30, so these are the first values outside at either end. The
// behaviour turns itself off and kills its host instead of indexing with them.
TEST_F(RewardsTest, CabinetWithNoTrophyChosenReturnsToTheMainMenu) {
    for (int32_t chosen : {-1, 31}) {
        clearAll();
        enResourceGroupStack::instance().clear();
        broker().setInt(enName("Frontend/Trophy/TrophyWon"), chosen);
        auto* cabinet = screen<gaFEScreenTrophyViewAI>();
        EXPECT_FALSE(cabinet->alive) << chosen;
        EXPECT_TRUE(host->isDead()) << chosen;
    }
    // The last dead host still exists after the loop; clearing the manager destroys it, and the
    // stack is checked only after that.
    enEggManager::instance().clear();
    EXPECT_TRUE(enResourceGroupStack::instance().groups().empty()) << "the group pushed is popped with the behaviour";
}

// The trophies stand in a ring of 31, so left from 0 leads to 30. The test follows the turn, the
// text and model of the trophy in front, and the order in which models are requested.
TEST_F(RewardsTest, CabinetEasesToTheChosenTrophyAndLoadsModelsNearestFirst) {
    ModelLog log;
    enResourceServices::instance().setModels(&log);
    enResourceGroupStack::instance().clear();
    // Trophy 0 is marked as won so that it shows as itself. Trophy 30 is left unwon and therefore
    // shows number 31 in its place.
    broker().setBool(enName((std::string("Progress/TrophyWon/") + gaProgress::trophyName(0)).c_str()), true);
    broker().setInt(enName("Frontend/Trophy/TrophyWon"), 0);
    enEgg* model = entity("TrophyModel", true);
    auto* cabinet = screen<gaFEScreenTrophyViewAI>();
    ASSERT_TRUE(cabinet->alive);
    EXPECT_EQ(enResourceGroupStack::instance().current(), enName("trophyview"));
    EXPECT_EQ(str("Frontend/ScreenName"), std::string(gaLocal::instance().text(27, 1)) + "1/31\n");
    tick();
    EXPECT_EQ(broker().getInt(enName("Frontend/Trophy/TrophyBeingShown")), 0);
    tick(2);  // left from 0 wraps to 30 the short way
    EXPECT_EQ(cabinet->chosen, 30);
    // After one tick the position lies between 29 and 31, so the turntable went back across the
    // wrap. Going the long way, up from 0, it would still be far below 29.
    EXPECT_LT(cabinet->position, 31.0f);
    EXPECT_GT(cabinet->position, 29.0f);
    // Long enough both for the turntable to settle on 30 and for the model requests, made one per
    // tick, to run out.
    for (int32_t i = 0; i < 40; ++i) tick();
    EXPECT_EQ(cabinet->front, 30);
    EXPECT_EQ(broker().getInt(enName("Frontend/Trophy/TrophyBeingShown")), 31) << "not won: the model of a trophy not won";
    // Text ids are one above the trophy number: 31, the number shown for an unwon trophy, uses
    // text 32.
    EXPECT_EQ(str("Frontend/Trophy/TrophyText"), gaLocal::instance().text(25, 32));
    char path[64];
    gaFEScreenTrophyViewAI::modelPath(31, path, sizeof path);
    EXPECT_EQ(model->part3d()->model().id(), enResourceRef::fromPath(path).id());
    ASSERT_EQ(log.asked.size(), 31u) << "one a tick until all are loaded";
    // Requests spread out from trophy 0, the one chosen at the start: itself, then one step to
    // either side, then two, with the higher side first. Across the wrap, one step below 0 is 30
    // and two steps is 29.
    const int32_t order[5] = {0, 1, 30, 2, 29};
    for (int32_t i = 0; i < 5; ++i) {
        gaFEScreenTrophyViewAI::modelPath(order[i], path, sizeof path);
        EXPECT_EQ(log.asked[size_t(i)], enResourceRef::fromPath(path).getName()) << i;
    }
    // The lookup points at a local object, so it has to be removed before the test returns and the
    // log is destroyed.
    enResourceServices::instance().setModels(nullptr);
    tick(5);
    EXPECT_EQ(cabinet->base->nextScreen(), 5);
}

// A percentage that survives the trip through int is printed without decimals, otherwise with one.
// The same rule is repeated here from the progress value, and the fixed "0%" at the end checks the
// result independently of it.
TEST_F(RewardsTest, CabinetPercentageWholeOrWithOneDecimal) {
    broker().setInt(enName("Frontend/Trophy/TrophyWon"), 3);
    screen<gaFEScreenTrophyViewAI>();
    const std::string text = str("Frontend/TrophyView/PercentageText");
    const std::string head = std::string(gaLocal::instance().text(27, 2)) + "\n";
    // Searching backwards from position 0 can match only at the very start, so this is a "begins
    // with" test; the rest is then the figure.
    ASSERT_EQ(text.rfind(head, 0), 0u) << text;
    const std::string figure = text.substr(head.size());
    const float percent = progress().getCompletionPercentage();
    char want[32];
    if (float(int(percent)) == percent)
        std::snprintf(want, sizeof want, "%d%%", int(percent));
    else
        std::snprintf(want, sizeof want, "%.1f%%", double(percent));
    EXPECT_EQ(figure, want);
    EXPECT_EQ(figure, "0%") << "a new game";
}

// Fixture with car 0 set to "C2/Sidewinder" and one entity for each group the upgrade screens hide
// or kill. Tests that open several screens call SetUp or groups() again, since a screen may have
// killed those entities.
class UpgradesTest : public ScreenChoiceTest {
protected:
    void SetUp() override {
        ScreenChoiceTest::SetUp();
        gaRaceData::instance().setCarName(0, enString("C2/Sidewinder"));
        groups();
    }
    /// One entity in each of groups 2 to 5, settled on the tick lists as a loaded scene's are.
    void groups() {
        // Clearing first removes what an earlier visit left, and groupEgg is refilled at once
        // because its old pointers no longer hold.
        enEggManager::instance().clear();
        for (int32_t g = 2; g <= 5; ++g) {
            char name[16];
            std::snprintf(name, sizeof name, "Group%d", g);
            groupEgg[g] = inGroup(name, g);
        }
        settle();
    }
    // Reads the entity itself, so call it before the manager is cleared, or after groups() has
    // made new ones.
    bool groupAlive(int32_t g) { return !groupEgg[g]->isDead(); }
    // Indexed directly by group number; slots 0 and 1 stay null.
    enEgg* groupEgg[6] = {};
};

// The car is at level 3 with two levels just won, so the first screen shows 3 - 2 + 1 = 2 and the
// next one shows 3. Each visit lowers the count by one, and the screen names itself, 29, until the
// count is used up and it goes on to 30.
TEST_F(UpgradesTest, TwoLevelsWonShowTwoScreensLowestFirstThenUnlock) {
    setCar("Sidewinder", 900, 3, 4, 1500);
    setLevel("Sidewinder", 2, 5, 6, 0);   // no tyre at level 2
    setLevel("Sidewinder", 3, 7, 0, 8);   // no suspension at level 3
    fe().setLevelUpgraded(2);
    broker().setInt(enName("Upgrades/RecentPoints"), 250);
    broker().setInt(enName("Upgrades/PreviousBestPos"), 3);
    gaRaceData::instance().setCarPosition(0, 1);
    setTrackRecord("ArcadeTracks/C2/Race3", 5);
    std::vector<int32_t> levels;
    for (int32_t visit = 0; visit < 3; ++visit) {
        // The previous visit killed the groups of the kinds its level lacked and then cleared the
        // manager, so new entities are needed before the next screen.
        groups();
        setTrackRecord("ArcadeTracks/C2/Race3", 5);
        gaRaceData::instance().setCarPosition(0, 1);
        auto* info = screen<gaFEScreenUpgradeInfoAI>();
        EXPECT_EQ(info->car, 1);
        tick();
        levels.push_back(info->levelShown);
        EXPECT_EQ(str("Frontend/UpgradeInfo/PointsWonText"), "New Points = 250");
        EXPECT_EQ(str("Frontend/UpgradeInfo/PointsTotalText"), "Total Points = 900");
        EXPECT_EQ(str("Frontend/UpgradeInfo/NextUpgradeText"), "Next Upgrade (Level 4) At 1500 Points");
        EXPECT_EQ(str("Frontend/UpgradeInfo/PositionText"), "1ST");
        EXPECT_EQ(str("Frontend/UpgradeInfo/BestPositionText"), "3RD");
        EXPECT_EQ(str("Frontend/UpgradeInfo/RaceName"), gaLocal::instance().text(302, 5));
        if (info->levelShown == 2) {
            EXPECT_EQ(str("Frontend/UpgradeInfo/CongratsText"), "Congratulations, You Have Won Upgrade Level 2");
            // The stored image number is the frame plus one, so performance 5 is shown as frame 4,
            // and the tyre value 8 at level 3 as frame 7.
            EXPECT_EQ(broker().getInt(enName("Frontend/UpgradeInfo/PerformanceImage")), 4);
            EXPECT_EQ(str("Frontend/UpgradeInfo/SuspensionText"), gaLocal::instance().text(126, 2 * 3 + 2));
            EXPECT_TRUE(groupAlive(2));
            EXPECT_TRUE(groupAlive(3));
            EXPECT_FALSE(groupAlive(4)) << "no tyre image: no wheel image and text";
        } else {
            // Level 3 has performance and tyre but no suspension, so group 3 is the one killed
            // this time.
            EXPECT_TRUE(groupAlive(2));
            EXPECT_FALSE(groupAlive(3));
            EXPECT_TRUE(groupAlive(4));
            EXPECT_EQ(broker().getInt(enName("Frontend/UpgradeInfo/WheelsImage")), 7);
        }
        tick(5, 0);  // back is ignored
        EXPECT_FALSE(info->base->hasNextScreen());
        tick(4, 0);
        const int32_t next = info->base->nextScreen();
        host->kill();
        enEggManager::instance().clear();
        // The second visit ends the loop here; the third pass is only a limit should the count
        // never run out.
        if (next == 30) break;
        EXPECT_EQ(next, 29);
    }
    EXPECT_EQ(levels, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(fe().getLevelUpgraded(), 0);
    EXPECT_FALSE(fe().getUnlockShowUpgrade());
}

// A count of 0 or below shows no level: no congratulation, groups 2 to 4 killed, and one select
// goes straight on to 30 without another upgrade screen.
TEST_F(UpgradesTest, NoLevelWonAndANegativeCountShowNoLevel) {
    for (int32_t v : {0, -3}) {
        SetUp();
        setCar("Sidewinder", 100, 1, 2, 200);
        fe().setLevelUpgraded(v);
        auto* info = screen<gaFEScreenUpgradeInfoAI>();
        tick();
        EXPECT_EQ(info->levelShown, 0) << v;
        EXPECT_EQ(str("Frontend/UpgradeInfo/CongratsText"), "") << v;
        for (int32_t g = 2; g <= 4; ++g) EXPECT_FALSE(groupAlive(g)) << v << " group " << g;
        tick(4, 0);
        EXPECT_EQ(info->base->nextScreen(), 30) << v;
        host->kill();
        enEggManager::instance().clear();
    }
}

// A next level of 0 replaces the whole line with "Car Fully Upgraded" and ignores the 40 points.
// An unknown car falls back to index 0, so the screen reads Roadhog's keys and shows its numbers.
TEST_F(UpgradesTest, FullyUpgradedAndUnknownCars) {
    struct Case {
        const char* car;
        const char* keyName;
        int32_t next;
        const char* nextText;
    } cases[] = {
        {"C2/Sidewinder", "Sidewinder", 0, "Car Fully Upgraded"},
        {"C9/NoSuchCar", "Roadhog", 3, "Next Upgrade (Level 3) At 40 Points"},  // unknown: index 0's keys
    };
    for (const Case& c : cases) {
        SetUp();
        // Has to come after SetUp, which sets the car to Sidewinder.
        gaRaceData::instance().setCarName(0, enString(c.car));
        setCar(c.keyName, 10, 1, c.next, 40);
        auto* view = screen<gaFEScreenViewUpgradesAI>();
        tick();
        EXPECT_EQ(str("Frontend/ViewUpgrades/NextUpgradeText"), c.nextText) << c.car;
        EXPECT_EQ(str("Frontend/ViewUpgrades/PointsTotalText"), "Total Points = 10") << c.car;
        (void)view;
        host->kill();
        enEggManager::instance().clear();
    }
}

// With level 0 the list still has one row, holding the message, so it is never empty while the
// screen is open. Back leads to 8 and go to 10 as usual.
TEST_F(UpgradesTest, ViewerWithNoLevelListsNoUpgradesWonAndStillOffersBackAndGo) {
    for (int32_t control : {5, 4}) {
        SetUp();
        setCar("Sidewinder", 0, 0, 1, 100);
        auto* view = screen<gaFEScreenViewUpgradesAI>();
        const enStringList* rows = broker().getStringList(enName("Frontend/ViewUpgrades/UpgradeList"));
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_STREQ((*rows)[0].c_str(), "No Upgrades Won");
        tick();
        // This screen hides its groups, whereas the upgrade info screen kills them: here another
        // row may need them visible again.
        for (int32_t g = 2; g <= 5; ++g) EXPECT_FALSE(visible(groupEgg[g])) << g;
        tick(control, 1);
        EXPECT_EQ(view->base->nextScreen(), control == 5 ? 8 : 10);
        host->kill();
        enEggManager::instance().clear();
        EXPECT_TRUE(broker().getStringList(enName("Frontend/ViewUpgrades/UpgradeList"))->empty()) << "emptied when it dies";
    }
}

// Rows count from 0 and levels from 1, so row 2 is level 3, the one chosen on opening. A kind's
// group is visible only if its image key exists and is not 0.
TEST_F(UpgradesTest, ViewerShowsTheChosenRowsLevel) {
    setCar("Sidewinder", 500, 3, 4, 900);
    setLevel("Sidewinder", 1, 2, 0, 0);
    setLevel("Sidewinder", 2, 0, 0, 3);
    setLevel("Sidewinder", 3, 4, 5, -1);  // the tyre key missing
    auto* record = new gaFrontendCarXmlData();
    record->gaLocalId = 2;
    // The car record is found by the full name with its era folder, unlike the upgrade keys, and
    // its id picks the name from text table 301.
    broker().setObject(enName("FrontendCars/C2/Sidewinder"), record);
    auto* view = screen<gaFEScreenViewUpgradesAI>();
    const enStringList* rows = broker().getStringList(enName("Frontend/ViewUpgrades/UpgradeList"));
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_STREQ((*rows)[2].c_str(), "Level 3");
    EXPECT_EQ(broker().getInt(enName("Frontend/ViewUpgrades/Upgrade")), 2) << "the highest level is chosen";
    tick();
    EXPECT_EQ(view->levelShown, 3);
    EXPECT_EQ(str("Frontend/ViewUpgrades/CarName"), gaLocal::instance().text(301, 2));
    EXPECT_EQ(str("Frontend/ViewUpgrades/UpgradeLevel"), "Level 3");
    EXPECT_TRUE(visible(groupEgg[2]));
    EXPECT_TRUE(visible(groupEgg[3]));
    EXPECT_FALSE(visible(groupEgg[4])) << "a missing tyre key shows no wheel";
    // Rows 7 and -1 lie outside the three-row list. They must leave level 1 and its groups as the
    // step before set them, so these two steps depend on the order of the table.
    struct Step {
        int32_t row;
        int32_t level;
        bool perf, susp, tyre;
    } steps[] = {{1, 2, false, false, true}, {0, 1, true, false, false}, {7, 1, true, false, false}, {-1, 1, true, false, false}};
    for (const Step& s : steps) {
        broker().setInt(enName("Frontend/ViewUpgrades/Upgrade"), s.row);
        tick();
        EXPECT_EQ(view->levelShown, s.level) << "row " << s.row << (s.row > 2 || s.row < 0 ? ": outside the list, ignored" : "");
        EXPECT_EQ(visible(groupEgg[2]), s.perf) << s.row;
        EXPECT_EQ(visible(groupEgg[3]), s.susp) << s.row;
        EXPECT_EQ(visible(groupEgg[4]), s.tyre) << s.row;
    }
    // Level 2 stored tyre image 3, shown as frame 2. Level 1 has no tyre, so moving to it hides
    // the group but leaves this value in place.
    EXPECT_EQ(broker().getInt(enName("Frontend/ViewUpgrades/WheelsImage")), 2);
}
