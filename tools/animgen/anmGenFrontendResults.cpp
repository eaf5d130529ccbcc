// anmGenFrontendResults: the results table as one list widget a column, the in-game Retry and Continue
// buttons, the unlock lines, the trophy and cabinet texts with the cabinet's turntable model, and the upgrade
// screens' texts and part pictures in the groups the screens show and hide.
#include "tools/animgen/anmGenFrontendResults.h"

#include <string>

#include "tools/animgen/anmBankWriter.h"
#include "tools/animgen/anmGenParts.h"
#include "tools/animgen/anmGenContent.h"
#include "tools/animgen/anmGenFrontendChoice.h"
#include "tools/animgen/anmGenWidgets.h"
#include "tools/modelgen/mdlGenSpelling.h"

using namespace anmFrontendChoice;

namespace anmFrontendResults {
// Turns the results, unlock, trophy and upgrade screens into scene texts, one function a scene,
// each with its own descriptor list. Shared helpers write the table columns, the bonus lines and
// the part pictures, so a change in one of them reaches several scenes. Group numbers are how a
// screen shows or hides entities together, and they are chosen per scene: group 2 is the best lap
// in one and the mode text in another. anmGenAddFrontendResults writes the part pictures' texture
// and bank first, then the scenes. Each entry here gives an entity name, the key of its string
// list and its x.
const Column kColumns[5] = {{"PositionColumn", "Frontend/DynamicRaceResults/PositionList", 40},
                            {"NameColumn", "Frontend/DynamicRaceResults/NameList", 90},
                            {"CarColumn", "Frontend/DynamicRaceResults/CarList", 230},
                            {"TimeColumn", "Frontend/DynamicRaceResults/RaceTimeList", 420},
                            {"LapColumn", "Frontend/DynamicRaceResults/FastestLapList", 530}};
// One colour a part picture, in cell order; the generator reads kParts entries from here.
const unsigned kPartColours[kParts] = {0xFFE04020, 0xFF20A0E0, 0xFF40C040, 0xFFE0C020, 0xFFA040C0, 0xFF808080};
}  // namespace anmFrontendResults

using namespace anmFrontendResults;

namespace {
/// A column of the table: the rows of a string list, top down, in the small font, nothing highlighted.
anmEgg column(enEggDescriptorList& eggs, const char* name, const char* listKey, float x, float y, int32_t group) {
    anmEgg e = anmAdd2d(eggs, name, 3, x, y);
    e.d->setGroup(group);
    enPropertyList p = e.behaviour(0, "enUIBrowser");
    // The two select values below are left at 0 for the same reason.
    p.writeInt("UiNo", -99);  // never the highlighted widget: the table takes no input
    p.writeInt("UiSelect", 0);
    p.writeInt("UiUnselect", 0);
    p.writeInt("FontNo", anmWidgets::kSmallFont);
    p.writeInt("Height", kRows);
    p.writeFloat("Scale", 1.0f);
    // No index key is given, since no row of the table is ever selected; viewUpgradesScene names a
    // real one for its list.
    p.writeText("Index*", "Null");
    p.writeText("List*", listKey);
    // Derived from kRowStep, so the rows follow when the step changes, as the headings do in
    // table().
    p.writeInt("HeightSpacing", int32_t(kRowStep) - 8);
    p.writeBool("Top Down", true);
    p.writeInt("Horizontal Justification", 0);
    p.writeBool("Highlight", false);
    p.writeBool("Drop Shadow", false);
    const float offset[2] = {2, -2};
    p.writeVec2("Drop Shadow Offset", offset);
    return e;
}

/// The headings and the columns of the table, the best lap in `lapGroup`.
void table(enEggDescriptorList& eggs, int32_t lapGroup) {
    // Runs parallel to kColumns: both are read with the same index, so a column moved in one has
    // to move in the other.
    const char* headings[5] = {"POS", "NAME", "CAR", "TIME", "BEST LAP"};
    for (int i = 0; i < 5; ++i) {
        // Only the last column, the best lap, takes the caller's group; the others stay in group
        // 0. Its heading gets the same group, so the two disappear together.
        const int32_t group = i == 4 ? lapGroup : 0;
        // Headings stand one row step above the first row and share the x of their column. The
        // entity is named after it, for example "LapColumnHeading".
        text(eggs, (std::string(kColumns[i].entity) + "Heading").c_str(), kColumns[i].x, kFirstRowY + kRowStep, headings[i]).d->setGroup(group);
        column(eggs, kColumns[i].entity, kColumns[i].listKey, kColumns[i].x, kFirstRowY, group);
    }
}

// Both lines have an empty literal and no key, so the scene by itself shows nothing here; the
// entity names are the handle for filling them.
void bonusLines(enEggDescriptorList& eggs) {
    text(eggs, "BonusText", 40, 100, "");
    text(eggs, "TotalBonusText", 40, 80, "");
}

// The highlight starts on 2, Continue. The table gets group 0 for the best lap, so here that
// column is not set apart from the rest.
std::string inGameResultsScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenDynamicRaceResultsAI", 2);
    table(eggs, 0);
    bonusLines(eggs);
    // Over the race: Retry and Continue (group 4), without paths of their own: the screen moves between them.
    // The front end's prompt is group 5, hidden here.
    button(eggs, "BtRetry", "RETRY", 1, {}, 160, 30).d->setGroup(4);
    button(eggs, "BtContinue", "CONTINUE", 2, {}, 360, 30).d->setGroup(4);
    text(eggs, "PressSelect", 220, 40, "PRESS SELECT").d->setGroup(5);
    return anmGenSceneText(eggs);
}

// Uses the same screen class as the in-game scene, but has no buttons, so the first active id is
// -1, which matches none. The prompt is left out of group 5 here, unlike in the in-game scene.
std::string frontendResultsScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenDynamicRaceResultsAI", -1);
    // The best lap is group 2 (not shown after quick and bonus-score races); the network columns group 3.
    table(eggs, 2);
    // Added outside table(), so it gets no heading and has a group of its own.
    column(eggs, "BonusColumn", "Frontend/DynamicRaceResults/RaceBonusList", 600, kFirstRowY, 3);
    bonusLines(eggs);
    text(eggs, "PressSelect", 220, 40, "PRESS SELECT");
    return anmGenSceneText(eggs);
}

// The rows get no ids or positions here, only names and captions, because they stay hidden until
// the screen gives them to the menu list.
std::string retryScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenRaceRetryAI", 1);
    menuRow(eggs, "WatchReplay", "WATCH REPLAY");
    menuRow(eggs, "Continue", "CONTINUE");
    menuRow(eggs, "Retry", "RETRY");
    menuRow(eggs, "ExitToMainMenu", "EXIT TO MAIN MENU");
    return anmGenSceneText(eggs);
}

// Each kind of unlock has its own group, from 2 to 5, so a line can be shown without the others.
// The two race texts share group 4 and the height 205, side by side, and so come and go together.
std::string unlockScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenUnlockAI", 0);
    text(eggs, "ModeText", 70, 345, "", "Frontend/Unlock/ModeText").d->setGroup(2);
    text(eggs, "CarEraText", 70, 275, "", "Frontend/Unlock/CarEraText").d->setGroup(3);
    text(eggs, "RaceUnlockedText", 70, 205, "", "Frontend/Unlock/RaceUnlockedText").d->setGroup(4);
    text(eggs, "QuickRaceText", 360, 205, "", "Frontend/Unlock/QuickRaceText").d->setGroup(4);
    text(eggs, "CarColourText", 70, 135, "", "Frontend/Unlock/CarColourText").d->setGroup(5);
    text(eggs, "PressSelect", 220, 40, "PRESS SELECT");
    return anmGenSceneText(eggs);
}

std::string trophyScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenTrophyAI", 0);
    text(eggs, "TrophyText", 120, 300, "", "Frontend/Trophy/TrophyText");
    text(eggs, "PressSelect", 220, 40, "PRESS SELECT");
    return anmGenSceneText(eggs);
}

std::string bonusMovieScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenBonusFMVAI", 0);
    // Group 1: hidden while the movie plays.
    text(eggs, "PressSelect", 220, 40, "PRESS SELECT").d->setGroup(1);
    return anmGenSceneText(eggs);
}

std::string trophyViewScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenTrophyViewAI", 0);
    // Built directly on the descriptor, as it needs a model, 3D flags and no behaviour. The 2D
    // side is switched off and the visible flag has to be among the 3D ones.
    enEggDescriptor* model = enEggDescriptor::constructInList(eggs);
    model->name = mdlSpelledName("TrophyModel");
    model->entityFlags = EN_EGGD_FREEZABLE;
    model->setTickPriority(3);
    model->use2d = 0;
    model->flags3d = EN_EGGD_ZBUFFERED | EN_EGGD_INTERPOLATED | EN_EGGD_VISIBLE;
    // The model the entity starts with.
    model->model3d = enResourceRef::fromPath("frontend\\trophies\\trophy31");
    arrow(eggs, "TrophyLeftArrow", 120, 240, false);
    arrow(eggs, "TrophyRightArrow", 500, 240, true);
    text(eggs, "ScreenNameText", 40, 440, "", "Frontend/ScreenName");
    // The same key as in trophyScene, not one under "Frontend/TrophyView/" like the percentage.
    text(eggs, "TrophyText", 120, 120, "", "Frontend/Trophy/TrophyText");
    text(eggs, "PercentageText", 440, 440, "", "Frontend/TrophyView/PercentageText");
    return anmGenSceneText(eggs);
}

/// A part's picture from the int key (frame), then its name below it.
void part(enEggDescriptorList& eggs, const char* name, const char* imageKey, const char* textKey, float x, float y, int32_t group) {
    anmEgg image = anmAdd2d(eggs, name, 3, x, y, kPartsBank);
    image.d->setGroup(group);
    enPropertyList p = image.behaviour(0, "enUIMultiImageAI");
    p.writeText("Image*", imageKey);
    p.writeBool("Individual Images", false);
    // Has to equal the number of pictures anmGenAddFrontendResults puts in the bank, hence the
    // shared constant.
    p.writeInt("Num Images Per Bank", kParts);
    p.writeInt("H Justification", 0);
    p.writeInt("V Justification", 0);
    // The name takes the picture's group, so hiding a part hides both. "WheelsImage" gets the text
    // entity "WheelsImageName", 16 lower.
    text(eggs, (std::string(name) + "Name").c_str(), x, y - 16, "", textKey).d->setGroup(group);
}

// The prefix picks the screen's keys, while the entity names are the same in both upgrade scenes.
// With "Frontend/UpgradeInfo/" and k = 1 the picture reads "Frontend/UpgradeInfo/SuspensionImage",
// the name reads "Frontend/UpgradeInfo/SuspensionText", x is 260 and the group is 3.
void parts(enEggDescriptorList& eggs, const char* prefix) {
    const char* kinds[3][2] = {{"Performance", "PerformanceImage"}, {"Suspension", "SuspensionImage"}, {"Wheels", "WheelsImage"}};
    for (int k = 0; k < 3; ++k) {
        const std::string image = std::string(prefix) + kinds[k][1];
        const std::string name = std::string(prefix) + kinds[k][0] + "Text";
        part(eggs, kinds[k][1], image.c_str(), name.c_str(), 80.0f + 180.0f * float(k), 140, 2 + k);
    }
}

std::string upgradeInfoScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenUpgradeInfoAI", 0);
    // Each string is both the entity's name and the end of its key, so renaming one changes both.
    // The lines run down in steps of 22, from 400 to 268.
    const char* lines[7] = {"RaceName", "PositionText", "BestPositionText", "PointsWonText", "PointsTotalText", "NextUpgradeText", "CongratsText"};
    for (int i = 0; i < 7; ++i)
        text(eggs, lines[i], 60, 400.0f - 22.0f * float(i), "", (std::string("Frontend/UpgradeInfo/") + lines[i]).c_str());
    parts(eggs, "Frontend/UpgradeInfo/");
    return anmGenSceneText(eggs);
}

std::string viewUpgradesScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenViewUpgradesAI", 1);
    const char* lines[4] = {"CarName", "PointsTotalText", "NextUpgradeText", "UpgradeLevel"};
    for (int i = 0; i < 4; ++i)
        text(eggs, lines[i], 60, 420.0f - 22.0f * float(i), "", (std::string("Frontend/ViewUpgrades/") + lines[i]).c_str());
    anmEgg list = anmAdd2d(eggs, "UpgradeList", 3, 400, 400);
    enPropertyList p = list.behaviour(0, "enUIBrowser");
    // The same id as the Race button below, which is also the first active one, so the list and
    // the button are highlighted together. The table's columns use -99 to avoid just that.
    p.writeInt("UiNo", 1);
    p.writeInt("UiSelect", 0);
    p.writeInt("UiUnselect", 0);
    p.writeInt("FontNo", anmWidgets::kSmallFont);
    p.writeInt("Height", 6);
    p.writeFloat("Scale", 1.0f);
    p.writeText("Index*", "Frontend/ViewUpgrades/Upgrade");
    p.writeText("List*", "Frontend/ViewUpgrades/UpgradeList");
    p.writeInt("HeightSpacing", 10);
    p.writeBool("Top Down", true);
    p.writeInt("Horizontal Justification", 0);
    p.writeBool("Highlight", true);
    p.writeBool("Drop Shadow", false);
    const float offset[2] = {2, -2};
    p.writeVec2("Drop Shadow Offset", offset);
    parts(eggs, "Frontend/ViewUpgrades/");
    // Group 5 lies past the groups 2 to 4 that parts() uses, so the hint can be hidden apart from
    // the pictures.
    text(eggs, "UpgradeHint", 400, 250, "UP AND DOWN: LEVELS WON").d->setGroup(5);
    button(eggs, "BtRace", "RACE", 1, {}, 420, 40);
    return anmGenSceneText(eggs);
}
}  // namespace

void anmGenAddFrontendResults(std::vector<anmGenFile>& out) {
    const std::string graphics = "all/graphics/";
    // The braces hold two pointers, so they build the colour list from the range between them, not
    // from two single values.
    out.push_back({graphics + "frontend/upgrades/parts_tex.dxt", texGenWriteStream(anmGenCellTexture({kPartColours, kPartColours + kParts}))});
    std::vector<anmBankPart> pictures;
    // Cell i of the texture becomes picture i, all of one size, so the order of kPartColours is
    // also the order of the pictures.
    for (int i = 0; i < kParts; ++i) pictures.push_back(anmGenCellPart("parts_tex", i, kParts, 0, -kPartSize, kPartSize, kPartSize));
    out.push_back({graphics + "frontend/upgrades/parts.dxb", anmWriteBankFile(anmGenNumbered(pictures))});
    const auto scene = [&](const char* name, const std::string& s) {
        out.push_back({std::string("pc/scenes/FrontendScreens/") + name + ".xml", std::vector<uint8_t>(s.begin(), s.end())});
    };
    // The names passed here become file names under "pc/scenes/FrontendScreens/". This scene and
    // the next run the same screen class and differ in their prompts, groups and buttons.
    scene("DynamicRaceResults", inGameResultsScene());
    scene("RaceResults", frontendResultsScene());
    scene("RaceRetry", retryScene());
    scene("Unlock", unlockScene());
    scene("Trophy", trophyScene());
    scene("BonusFMV", bonusMovieScene());
    scene("TrophyView", trophyViewScene());
    scene("UpgradeInfo", upgradeInfoScene());
    scene("ViewUpgrades", viewUpgradesScene());
}
