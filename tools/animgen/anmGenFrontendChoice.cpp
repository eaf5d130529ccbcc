// anmGenFrontendChoice: the mode, track and car screens' scenes (the screen behaviour, the UI controller,
// the menu list, buttons, texts, the track and car images, the showroom car with its wheels) and the banks
// of the track list, car names and paint swatch.
#include "tools/animgen/anmGenFrontendChoice.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "tools/animgen/anmGenContent.h"
#include "tools/animgen/anmGenEggs.h"
#include "tools/animgen/anmGenParts.h"
#include "tools/animgen/anmGenWidgets.h"
#include "tools/modelgen/mdlGenSpelling.h"

namespace anmFrontendChoice {
const unsigned kRaceListColours[7] = {0xFFC03030, 0xFF30A040, 0xFF3050C0, 0xFFC0A030, 0xFF9030B0, 0xFF30B0B0, 0xFFE07020};
const unsigned kCarNameColours[7] = {0xFF802020, 0xFF208030, 0xFF203080, 0xFF808020, 0xFF602080, 0xFF208080, 0xFFA05010};
}  // namespace anmFrontendChoice

using namespace anmFrontendChoice;

namespace {
const std::string kGraphics = "all/graphics/";

using Egg = anmEgg;

Egg add3d(enEggDescriptorList& list, const char* name, int32_t tickPriority) {
    enEggDescriptor* d = enEggDescriptor::constructInList(list);
    d->name = mdlSpelledName(name);
    d->entityFlags = EN_EGGD_FREEZABLE;
    d->setTickPriority(tickPriority);
    d->use2d = 0;
    d->flags3d = EN_EGGD_ZBUFFERED | EN_EGGD_INTERPOLATED | EN_EGGD_VISIBLE;
    return {d};
}

}  // namespace

namespace anmFrontendChoice {
/// The controller ticks first; the screen is hatched last, so that its start finds the rows it hands the
/// list (the screens with a menu list then move themselves ahead of the rows, which take the control code).
void addFrame(enEggDescriptorList& eggs, const char* screenClass, int firstActive) {
    Egg controller = anmAdd2d(eggs, "Controller", 6, 0, 0);
    controller.d->use2d = 0;
    controller.behaviour(0, "enUIController").writeInt("First active", firstActive);
    Egg manager = anmAdd2d(eggs, "ButtonManager", 4, 0, 0);
    manager.d->use2d = 0;
    manager.behaviour(0, "gaFrontendMenuButtonManagerAI");
    Egg screen = anmAdd2d(eggs, "Screen", 1, 0, 0);
    screen.d->use2d = 0;
    screen.behaviour(0, screenClass);
}

void writeLabel(enPropertyList& p, const char* text, const char* key) {
    p.writeInt("Font ID#", anmWidgets::kLargeFont);
    p.writeText("Text*", key ? key : "Null");
    p.writeInt("Text ID#", 0);
    p.writeInt("Text ID Index#", 0);
    p.writeText("Text String", text);
    p.writeInt("Text OffsetX", 0);
    p.writeInt("Text OffsetY", 0);
    p.writeInt("HJustification", 1);
    p.writeInt("VJustification", 1);
}

/// A row of the menu list, hidden until the screen hands it to the list.
Egg menuRow(enEggDescriptorList& eggs, const char* name, const char* text) {
    Egg row = anmAdd2d(eggs, name, 3, 120, 240, anmWidgets::kRowBank);
    enPropertyList p = row.behaviour(0, "gaFrontendMenuButtonAI");
    writeLabel(p, text);
    p.writeBool("Drop Shadow", true);
    p.writeBool("Enabled", true);
    return row;
}

/// A labelled button with its id and the ids the highlight moves to.
Egg button(enEggDescriptorList& eggs, const char* name, const char* text, int id, Paths to, float x, float y, const char* key) {
    Egg e = anmAdd2d(eggs, name, 3, x, y, anmWidgets::kButtonBank);
    enPropertyList t = e.behaviour(0, "enUITextButtonAI");
    writeLabel(t, text, key);
    t.writeInt("Icon", 0);
    t.writeBool("Drop Shadow", true);
    enPropertyList p = e.behaviour(1, "gaFrontendStandardButtonAI");
    p.writeInt("Button ID", id);
    p.writeInt("Up Path", to.up);
    p.writeInt("Right Path", to.right);
    p.writeInt("Down Path", to.down);
    p.writeInt("Left Path", to.left);
    p.writeBool("Enabled", true);
    p.writeBool("Force Visibility", false);
    p.writeFloat("Selected Scale", 1.0f);
    p.writeBool("Alternate Image Order", false);
    p.writeBool("Bypass Controller Removal", false);
    p.writeBool("Active Colour", true);
    p.writeBool("Disable Colour", false);
    return e;
}

/// A line of text in the small font: a literal, or the value of a key when one is given.
Egg text(enEggDescriptorList& eggs, const char* name, float x, float y, const char* literal, const char* key) {
    Egg e = anmAdd2d(eggs, name, 3, x, y);
    enPropertyList p = e.behaviour(0, "enUIText");
    p.writeInt("FontNo", anmWidgets::kSmallFont);
    p.writeText("Text", literal);
    p.writeInt("TextNo", 0);
    if (key) p.writeText("Text*", key);
    const float white[3] = {1, 1, 1};
    p.writeVec3("Colour", white);
    p.writeFloat("JustifyX", 0);
    p.writeFloat("JustifyY", 0);
    p.writeFloat("Scale", 1);
    p.writeBool("Eol at space?", false);
    p.writeInt("Eol Space No", 1);
    p.writeText("Display Hotkey", "");
    return e;
}

/// The left (frame 1) or right (frame 4) arrow of a choice.
void arrow(enEggDescriptorList& eggs, const char* name, float x, float y, bool right) {
    anmAdd2d(eggs, name, 3, x, y, anmWidgets::kNewArrowBank, right ? 4 : 1);
}

}  // namespace anmFrontendChoice

namespace {
/// The list of a multistate value: the current entry's text follows the highlighted row's left and right.
Egg multistate(enEggDescriptorList& eggs, const char* name, int buttonId, const char* list, const char* value, const char* current, float x, float y) {
    // Ahead of the menu rows, which take the control code from the highlighted row's widgets.
    Egg e = anmAdd2d(eggs, name, 4, x, y);
    enPropertyList t = e.behaviour(0, "enUIText");
    t.writeInt("FontNo", anmWidgets::kLargeFont);
    t.writeText("Text", "");
    t.writeInt("TextNo", 0);
    t.writeText("Text*", current);
    const float white[3] = {1, 1, 1};
    t.writeVec3("Colour", white);
    t.writeFloat("JustifyX", 0);
    t.writeFloat("JustifyY", 0);
    t.writeFloat("Scale", 1);
    t.writeBool("Eol at space?", false);
    t.writeInt("Eol Space No", 1);
    t.writeText("Display Hotkey", "");
    enPropertyList m = e.behaviour(1, "gaFrontendSimpleMultistateAI");
    m.writeInt("Button ID", buttonId);
    m.writeBool("Left-Right Multistate", true);
    m.writeText("StringList*", list);
    m.writeText("Value*", value);
    m.writeText("CurrentText*", current);
    m.writeBool("Carousel", false);
    return e;
}

std::string arcadeScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenArcadeModeAI", 1);
    menuRow(eggs, "Amateur", "AMATEUR");
    menuRow(eggs, "Professional", "PROFESSIONAL");
    text(eggs, "InfoText", 40, 60, "", "Frontend/ArcadeMode/InfoText");
    return anmGenSceneText(eggs);
}

std::string specialModesScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenSpecialModesAI", 1);
    const char* rows[5][2] = {{"HotLap", "HOT LAP"}, {"CustomTrel", "CUSTOM TREL"}, {"CircuitEndurance", "CIRCUIT ENDURANCE"},
                              {"Route66Checkpoint", "ROUTE 66"}, {"MotherRoadEndurance", "MOTHER ROAD"}};
    for (const auto& r : rows) menuRow(eggs, r[0], r[1]);
    text(eggs, "InfoText", 40, 60, "", "Frontend/SpecialModes/InfoText");
    return anmGenSceneText(eggs);
}

std::string eraScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenEraSelectAI", 3);
    const char* rows[6][2] = {{"EraC1", "C1"}, {"EraC2", "C2"}, {"EraC3", "C3"}, {"EraC4", "C4"}, {"EraC5", "C5"}, {"EraSP", "SPECIAL"}};
    for (const auto& r : rows) menuRow(eggs, r[0], r[1]);
    return anmGenSceneText(eggs);
}

std::string careerScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenCareerModeAI", 1);
    button(eggs, "NewGame", "NEW GAME", 1, {3, 0, 2, 0}, 260, 300);
    button(eggs, "Continue", "CONTINUE", 2, {1, 0, 3, 0}, 260, 250);
    button(eggs, "BtBack", "BACK", 3, {2, 0, 1, 0}, 260, 200);
    return anmGenSceneText(eggs);
}

std::string trackScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenTrackSelectAI", 2);
    anmAdd2d(eggs, "RaceList", 3, kRaceListX, kRaceListY, kRaceListBank);
    // Previous and next track beside the picture, the opponents below it, back and next at the foot.
    button(eggs, "BtBackRace", "<", 3, {0, 4, 5, 0}, 100, 300);
    button(eggs, "BtNextRace", ">", 4, {0, 0, 5, 3}, 420, 300);
    button(eggs, "Oponents", "OPPONENTS", 5, {3, 0, 2, 0}, 260, 200);
    arrow(eggs, "OponentsLeftArrow", 236, 192, false);
    arrow(eggs, "OponentsRightArrow", 388, 192, true);
    text(eggs, "OponentsCount", 270, 160, "");
    button(eggs, "BtBack", "BACK", 1, {5, 2, 0, 0}, 100, 60);
    button(eggs, "BtNext", "NEXT", 2, {5, 0, 0, 1}, 420, 60);
    return anmGenSceneText(eggs);
}

std::string raceOptionsScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenRaceOptionsAI", 1);
    menuRow(eggs, "NumLaps", "LAPS");
    multistate(eggs, "NumLapsValue", 1, "Frontend/RaceOptions/NumLapsList", "Frontend/RaceOptions/NumLaps", "Frontend/RaceOptions/NumLapsText",
               360, 250);
    // The opponents' widgets are group 2: shown only in quick races, and killed with the screen.
    menuRow(eggs, "NumOpponents", "OPPONENTS").d->setGroup(2);
    multistate(eggs, "NumOpponentsValue", 2, "Frontend/RaceOptions/NumOpponentsList", "Frontend/RaceOptions/NumOpponents",
               "Frontend/RaceOptions/NumOpponentsText", 360, 214)
        .d->setGroup(2);
    return anmGenSceneText(eggs);
}

std::string splitScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenSplitGameAI", 2);
    button(eggs, "BUTTON_Player1", "PLAYER 1", 3, {0, 0, 4, 0}, 100, 360);
    text(eggs, "Player1Car", 240, 372, "", "Frontend/SplitGame/Player1VehicleName");
    button(eggs, "BUTTON_Player2", "PLAYER 2", 4, {3, 0, 5, 0}, 100, 300);
    text(eggs, "Player2Car", 240, 312, "", "Frontend/SplitGame/Player2VehicleName");
    button(eggs, "BUTTON_Track", "TRACK", 5, {4, 0, 2, 0}, 100, 240);
    text(eggs, "Course", 240, 252, "", "Frontend/SplitGame/CourseName");
    button(eggs, "BUTTON_Back", "BACK", 1, {5, 2, 0, 0}, 100, 60);
    button(eggs, "BUTTON_Race", "RACE", 2, {5, 0, 0, 1}, 420, 60);
    return anmGenSceneText(eggs);
}

/// LAN or split screen, and back.
std::string multiplayerScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenMultiplayerSelectAI", 1);
    button(eggs, "BtLan", "LAN", 1, {3, 0, 2, 0}, 260, 300);
    button(eggs, "BtSplitScreen", "SPLIT SCREEN", 2, {1, 0, 3, 0}, 260, 250);
    button(eggs, "BtBack", "BACK", 3, {2, 0, 1, 0}, 260, 200);
    text(eggs, "HelperText", 40, 60, "", "Frontend/MultiplayerSelect/HelperText");
    return anmGenSceneText(eggs);
}

/// Host a game, the four games found (their hosts' names), back, and the list's two notes.
std::string networkGamesScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenNetworkGamesAI", 2);
    button(eggs, "NG_HostGame", "HOST GAME", 2, {1, 0, 3, 0}, 260, 380);
    for (int n = 0; n < 4; ++n) {
        char name[16], key[32];
        std::snprintf(name, sizeof name, "NG_JoinGame%d", n + 1);
        std::snprintf(key, sizeof key, "Frontend/NG_JoinGame%d", n + 1);
        button(eggs, name, "", n + 3, {n == 0 ? 2 : n + 2, 0, n == 3 ? 1 : n + 4, 0}, 260, 320 - 44.0f * float(n), key);
    }
    button(eggs, "NG_Back", "BACK", 1, {6, 0, 2, 0}, 260, 60);
    text(eggs, "NoSessions", 260, 140, "", "Frontend/NetworkGames/NoSessionsText");
    text(eggs, "LostSession", 260, 120, "", "Frontend/NetworkGames/LostSessionText");
    text(eggs, "HelperText", 40, 30, "", "Frontend/NetworkGames/HelperText");
    return anmGenSceneText(eggs);
}

/// The era of the game to host: six rows of the menu list.
std::string preHostScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenNetworkPreHostAI", 3);
    const char* rows[6][2] = {{"EraC1", "C1"}, {"EraC2", "C2"}, {"EraC3", "C3"}, {"EraC4", "C4"}, {"EraC5", "C5"}, {"EraSP", "SPECIAL"}};
    for (const auto& r : rows) menuRow(eggs, r[0], r[1]);
    return anmGenSceneText(eggs);
}

/// The lobby: four player rows with their car texts, the course, car and start buttons, back, the pulsing
/// quit sign, the countdown, the client's header and the host's player popup (hidden).
std::string networkHostScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenNetworkHostAI", 10);
    text(eggs, "JoinHeader", 60, 440, "JOINED GAME");
    for (int row = 0; row < 4; ++row) {
        char name[16], key[48], car[16], carKey[48];
        std::snprintf(name, sizeof name, "ButtonPlayer%d", row);
        std::snprintf(key, sizeof key, "Frontend/NetworkHost/ButtonPlayer%d", row);
        std::snprintf(car, sizeof car, "Vehicle%d", row);
        std::snprintf(carKey, sizeof carKey, "Frontend/NetworkHost/Vehicle%d", row);
        const float y = 380 - 40.0f * float(row);
        button(eggs, name, "", row + 2, {row == 0 ? 0 : row + 1, 0, row + 3, 0}, 60, y, key);
        text(eggs, car, 200, y + 12, "", carKey);
    }
    button(eggs, "SelectCourse", "COURSE", 12, {5, 0, 11, 0}, 60, 200);
    text(eggs, "CourseLabel", 200, 212, "", "Frontend/NetworkHost/CurrentRaceString2");
    text(eggs, "CourseName", 270, 212, "", "Frontend/NetworkHost/CurrentRaceString");
    button(eggs, "SelectVehicle", "CAR", 11, {12, 0, 10, 0}, 60, 160);
    button(eggs, "StartRace", "START", 10, {11, 0, 16, 0}, 60, 120);
    button(eggs, "Back", "BACK", 16, {10, 0, 0, 0}, 60, 60);
    // The quit sign pulses; it is a picture only (back leaves the lobby).
    anmAdd2d(eggs, "ButtonQuit", 3, 500, 430, anmWidgets::kButtonBank);
    text(eggs, "QuitLabel", 520, 442, "QUIT");
    text(eggs, "Slots", 420, 212, "", "Frontend/NetworkHost/CurrentSlotsString");
    text(eggs, "Countdown", 260, 72, "", "Frontend/NetworkHost/CountdownText");
    text(eggs, "Warning", 260, 40, "", "Frontend/NetworkHost/WarningText");
    const char* options[4] = {"REMOVE", "MUTE", "VOICE", "VOICE"};
    for (int k = 0; k < 4; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "PopupOption%d", k + 1);
        button(eggs, name, options[k], 20 + k, {k == 0 ? 0 : 19 + k, 0, k == 3 ? 0 : 21 + k, 0}, 420, 340 - 40.0f * float(k))
            .d->flags2d &= uint8_t(~EN_EGGD_VISIBLE);
    }
    return anmGenSceneText(eggs);
}

/// The car turning in the showroom with its wheels and axles, the car's name image, the paint swatch between
/// its arrows, and the four buttons; the bonus-score screen adds its track image and score.
std::string carScene(const char* screenClass, bool bonus) {
    enEggDescriptorList eggs;
    addFrame(eggs, screenClass, 2);
    // The car first, so that the camera and the wheels see this tick's place.
    Egg car = showroomCar(eggs, "Car0", false);
    {
        enPropertyList c = car.behaviour(1, "aiShowRoomCamera3");
        c.writeFloat("Screen x offset", 0.0f);
        c.writeFloat("Screen y offset", 0.0f);
    }
    showroomWheels(eggs);
    anmAdd2d(eggs, "CarName", 3, kCarNameX, kCarNameY, kCarNameBank);
    anmAdd2d(eggs, "CarColorImg", 3, kSwatchX, kSwatchY, kSwatchBank);
    button(eggs, "BtBackCar", "<", 3, {0, 4, 5, 0}, 40, 240);
    button(eggs, "BtNextCar", ">", 4, {0, 0, 5, 3}, 480, 240);
    button(eggs, "CarColor", "COLOUR", 5, {3, 0, 2, 0}, 260, 160);
    arrow(eggs, bonus ? "CarColorLeftArrow" : "CarColourLeftArrow", 272, 124, false);
    arrow(eggs, bonus ? "CarColorRightArrow" : "CarColourRightArrow", 352, 124, true);
    button(eggs, "BtBack", "BACK", 1, {5, 2, 0, 0}, 100, 60);
    button(eggs, "BtRace", "RACE", 2, {5, 0, 0, 1}, 420, 60);
    if (bonus) {
        anmAdd2d(eggs, "TrackName", 3, 460, 400, kRaceListBank);
        text(eggs, "BonusText", 40, 440, "");
    }
    return anmGenSceneText(eggs);
}

/// Seven pictures w by h, picture i from cell i of the texture.
anmBankDesc sevenBank(const std::string& texture, int w, int h) {
    std::vector<anmBankPart> parts;
    for (int i = 0; i < 7; ++i) parts.push_back(anmGenCellPart(texture, i, 7, 0, -h, w, h));
    return anmGenNumbered(parts);
}
}  // namespace

void anmGenAddFrontendChoice(std::vector<anmGenFile>& out) {
    const auto bank = [&](const std::string& path, const anmBankDesc& d) { out.push_back({kGraphics + path + ".dxb", anmWriteBankFile(d)}); };
    const auto texture = [&](const std::string& path, const texGenStream& s) { out.push_back({kGraphics + path + ".dxt", texGenWriteStream(s)}); };
    const auto scene = [&](const char* name, const std::string& s) {
        out.push_back({std::string("pc/scenes/FrontendScreens/") + name + ".xml", std::vector<uint8_t>(s.begin(), s.end())});
    };
    texture("frontend/racelist/racelist_tex", anmGenCellTexture({kRaceListColours, kRaceListColours + 7}));
    bank("frontend/racelist/racelist", sevenBank("racelist_tex", kRaceListW, kRaceListH));
    texture("frontend/carnames/carname_tex", anmGenCellTexture({kCarNameColours, kCarNameColours + 7}));
    bank("frontend/carnames/carname", sevenBank("carname_tex", kCarNameW, kCarNameH));
    texture("frontend/carnames/swatch_tex", anmGenCellTexture({0xFFFFFFFF}));
    bank("frontend/carnames/swatch", anmGenNumbered({anmGenCellPart("swatch_tex", 0, 1, 0, -kSwatchH, kSwatchW, kSwatchH)}));

    scene("ArcadeMode", arcadeScene());
    scene("SpecialModes", specialModesScene());
    scene("EraSelect", eraScene());
    scene("CareerMode", careerScene());
    scene("TrackSelect", trackScene());
    scene("RaceOptions", raceOptionsScene());
    scene("SplitGame", splitScene());
    scene("MultiplayerSelect", multiplayerScene());
    scene("NetworkGames", networkGamesScene());
    scene("NetworkPreHost", preHostScene());
    scene("NetworkHost", networkHostScene());
    scene("CarSelect", carScene("gaFEScreenCarSelectAI", false));
    scene("NetworkCarSelect", carScene("gaFEScreenCarSelectAI", false));
    scene("SornfuryCarSelect", carScene("gaFEScreenSornfuryCarSelectAI", true));
}

// The helpers above for the other front-end scene writers.
namespace anmFrontendChoice {
anmEgg screenMultistate(enEggDescriptorList& eggs, const char* name, int buttonId, const char* list, const char* value,
                        const char* current, float x, float y) {
    return multistate(eggs, name, buttonId, list, value, current, x, y);
}
anmEgg screen3d(enEggDescriptorList& eggs, const char* name, int32_t tickPriority) { return add3d(eggs, name, tickPriority); }

anmEgg showroomCar(enEggDescriptorList& eggs, const char* name, bool reflection) {
    Egg car = add3d(eggs, name, 6);
    enPropertyList p = car.behaviour(0, "gaFrontendCarMoverAI");
    p.writeText("Model Name", "Frontend/Misc/CarModel");
    p.writeBool("Rotate", false);
    p.writeFloat("Rotation Speed", 0.0f);
    p.writeBool("Clockwise", true);
    p.writeBool("Reflection", reflection);
    p.writeBool("Shiny Floor", false);
    p.writeText("Force Update*", "Null");
    p.writeBool("Use Complete Model", true);
    return car;
}

void showroomWheels(enEggDescriptorList& eggs) {
    for (int i = 0; i < 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Wheel%d", i);
        add3d(eggs, name, 3);
        std::snprintf(name, sizeof name, "Axe%d", i);
        add3d(eggs, name, 3);
    }
}
}  // namespace anmFrontendChoice
