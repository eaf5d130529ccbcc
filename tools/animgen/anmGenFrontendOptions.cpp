// anmGenFrontendOptions: the options menu and its screens (audio, game options, driver, name, credits and the
// movie browser) as scenes of the screen behaviour, the UI controller, the menu list and their widgets.
#include "tools/animgen/anmGenFrontendOptions.h"

#include <cstdio>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaNameWords.h"
#include "tools/animgen/anmBankWriter.h"
#include "tools/animgen/anmGenContent.h"
#include "tools/animgen/anmGenEggs.h"
#include "tools/animgen/anmGenFrontendChoice.h"
#include "tools/animgen/anmGenParts.h"
#include "tools/animgen/anmGenWidgets.h"
#include "tools/modelgen/mdlFileWriter.h"

namespace anmFrontendOptions {
const char* const kCheatWords[7] = {"ALLCARS", "ALLRACES", "ALLMODES", "RAINBOW", "SHINYCAR", "MOVIETIME", "EVERYTHING"};
const char* const kWordKey = "DustDevil";
const char* const kSteeringWheelModel = "drivers\\driver\\driver_static";
// The screen writes the chosen entry, the driver's name and "_Frontend/driver", here for the seated figure.
const char* const kDriverModelKey = "Frontend/DriverSelect/DriverModel";
// The default driver's figure, under the model name its record gives: the showroom's walker.
const char* const kDefaultDriverModel = "all/graphics/sampledriver_frontend/driver.dx";
}  // namespace anmFrontendOptions

using namespace anmFrontendOptions;

namespace {
const std::string kGraphics = "all/graphics/";
using Egg = anmEgg;

Egg logic(enEggDescriptorList& eggs, const char* name, int32_t tickPriority) {
    Egg e = anmAdd2d(eggs, name, tickPriority, 0, 0);
    e.d->use2d = 0;
    e.d->flags2d = 0;
    return e;
}

/// The controller first (it makes the tick's control code), the menu list, then the screen.
void frame(enEggDescriptorList& eggs, const char* screenClass, int32_t firstActive) {
    logic(eggs, "Controller", 6).behaviour(0, "enUIController").writeInt("First active", firstActive);
    logic(eggs, "ButtonManager", 4).behaviour(0, "gaFrontendMenuButtonManagerAI");
    logic(eggs, "Screen", 5).behaviour(0, screenClass);
}

// The labelled buttons are the shared front-end scene writers'.
using anmFrontendChoice::button;
using anmFrontendChoice::Paths;

/// A column of buttons 1..n from the top, the highlight wrapping from the last to the first.
void column(enEggDescriptorList& eggs, const std::vector<std::pair<const char*, const char*>>& rows) {
    const int n = int(rows.size());
    for (int i = 0; i < n; ++i)
        button(eggs, rows[size_t(i)].first, rows[size_t(i)].second, i + 1, {i == 0 ? n : i, 0, i + 1 == n ? 1 : i + 2, 0}, kColumnX,
               kTopY - float(i) * kRowStep);
}

Egg text(enEggDescriptorList& eggs, const char* name, float x, float y, const char* literal, const char* key = nullptr,
         int font = anmWidgets::kSmallFont) {
    Egg e = anmAdd2d(eggs, name, 3, x, y);
    enPropertyList p = e.behaviour(0, "enUIText");
    p.writeInt("FontNo", font);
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

const char* local(int group, int id) { return gaLocal::instance().text(group, id); }

std::string optionsScene() {
    enEggDescriptorList eggs;
    frame(eggs, "gaFEScreenOptionsAI", 6);
    column(eggs, {{"AudioOptions", local(31, 1)},
                  {"VideoOptions", local(31, 2)},
                  {"ControllerOptions", local(31, 3)},
                  {"GameOptions", local(31, 4)},
                  {"Credits", local(31, 5)},
                  {"BtBack", local(31, 6)}});
    return anmGenSceneText(eggs);
}

/// A volume row: its button, the groove and the knob that moves along it with the value key.
void volumeRow(enEggDescriptorList& eggs, const char* name, const char* knob, const char* caption, const char* key, int id, Paths to, float y) {
    button(eggs, name, caption, id, to, 100, y);
    anmAdd2d(eggs, (std::string(name) + "Groove").c_str(), 3, float(kSliderMin) - 8, y + 16, anmWidgets::kTrackBank).d->setDrawPriority(4);
    Egg k = anmAdd2d(eggs, knob, 3, float(kSliderMin), y + 16, anmWidgets::kKnobBank);
    enPropertyList p = k.behaviour(0, "enUISliderAI");
    p.writeInt("Button ID", id);
    p.writeText("Slider Value*", key);
    p.writeInt("Step Size", 5);
    p.writeInt("Min Coord", kSliderMin);
    p.writeInt("Max Coord", kSliderMax);
    p.writeInt("X Offset", 0);
    p.writeInt("Y Offset", 0);
    p.writeText("Min Value*", "Null");
    p.writeText("Max Value*", "Null");
    p.writeText("Real Value*", "Null");
}

std::string audioScene() {
    enEggDescriptorList eggs;
    frame(eggs, "gaFEScreenAudioOptionsAI", 1);
    volumeRow(eggs, "MusicVolume", "MusicVolumeSlider", local(32, 1), "Frontend/AudioOptions/MusicVolume", 1, {5, 0, 2, 0}, 340);
    volumeRow(eggs, "SFXVolume", "SFXVolumeSlider", local(32, 2), "Frontend/AudioOptions/SFXVolume", 2, {1, 0, 3, 0}, 290);
    volumeRow(eggs, "EngineVolume", "EngineVolumeSlider", local(32, 3), "Frontend/AudioOptions/EngineVolume", 3, {2, 0, 4, 0}, 240);
    button(eggs, "BtBack", local(43, 12), 4, {3, 5, 1, 5}, 100, 60);
    button(eggs, "BtApply", local(43, 11), 5, {3, 4, 1, 4}, 420, 60);
    return anmGenSceneText(eggs);
}

/// A choice with its arrows either side of the value the key holds.
void choice(enEggDescriptorList& eggs, const char* name, const char* caption, const char* key, int id, Paths to, float y) {
    button(eggs, name, caption, id, to, 100, y);
    anmAdd2d(eggs, (std::string(name) + "LeftArrow").c_str(), 3, 300, y + 8, anmWidgets::kNewArrowBank, 1);
    text(eggs, (std::string(name) + "Value").c_str(), 330, y + 20, "", key, anmWidgets::kLargeFont);
    anmAdd2d(eggs, (std::string(name) + "RightArrow").c_str(), 3, 480, y + 8, anmWidgets::kNewArrowBank, 4);
}

std::string gameOptionsScene() {
    enEggDescriptorList eggs;
    frame(eggs, "gaFEScreenGameOptionsAI", 1);
    choice(eggs, "SpeedDisplay", local(43, 1), "Frontend/GameOptions/SpeedDisplay", 1, {6, 0, 2, 0}, 360);
    button(eggs, "Player1Name", local(113, 3), 2, {1, 0, 3, 0}, 100, 310);
    text(eggs, "Player1NameValue", 330, 330, "", "Frontend/GameOptions/Player1Name", anmWidgets::kLargeFont);
    button(eggs, "Player2Name", local(113, 4), 3, {2, 0, 4, 0}, 100, 260);
    text(eggs, "Player2NameValue", 330, 280, "", "Frontend/GameOptions/Player2Name", anmWidgets::kLargeFont);
    choice(eggs, "DifficultyLevel", local(43, 9), "Frontend/GameOptions/DifficultyLevelText", 4, {3, 0, 5, 0}, 210);
    button(eggs, "BtBack", local(43, 12), 5, {4, 6, 1, 6}, 100, 60);
    button(eggs, "BtApply", local(43, 11), 6, {4, 5, 1, 5}, 420, 60);
    return anmGenSceneText(eggs);
}

/// The screen with its button and the driver's name; the showroom car with its wheels, the steering wheel, the
/// driver seated behind it (a lower priority hatches it after the wheel, so that it holds that one), and the car's mirror (hidden: no
/// shiny floor is drawn).
std::string driverScene() {
    enEggDescriptorList eggs;
    frame(eggs, "gaFEScreenDriverSelectAI", 1);
    button(eggs, "BtDriver", local(18, 2), 1, {}, 100, 100);
    text(eggs, "DriverName", 240, 120, "", "Frontend/DriverSelect/DisplayedDriverName", anmWidgets::kLargeFont);
    Egg car = anmFrontendChoice::showroomCar(eggs, "Car0", false);
    enPropertyList camera = car.behaviour(1, "aiShowRoomCamera3");
    camera.writeFloat("Screen x offset", 0.0f);
    camera.writeFloat("Screen y offset", 0.0f);
    anmFrontendChoice::showroomWheels(eggs);
    anmFrontendChoice::screen3d(eggs, "Wheel", 3).d->model3d = enResourceRef::fromPath(kSteeringWheelModel);
    anmFrontendChoice::screen3d(eggs, "Driver", 2).behaviour(0, "gaFrontendDriverAI").writeText("Driver Model", kDriverModelKey);
    anmFrontendChoice::showroomCar(eggs, "ReflectionModel", true).d->flags3d &= uint8_t(~EN_EGGD_VISIBLE);
    return anmGenSceneText(eggs);
}

std::string nameScene() {
    enEggDescriptorList eggs;
    frame(eggs, "gaFEScreenNameAI", 0);
    text(eggs, "NameTitle", 40, 440, local(42, 0), nullptr, anmWidgets::kLargeFont);
    return anmGenSceneText(eggs);
}

std::string creditsScene() {
    enEggDescriptorList eggs;
    frame(eggs, "gaFEScreenCreditsAI", 0);
    return anmGenSceneText(eggs);
}

std::string movieBrowserScene() {
    enEggDescriptorList eggs;
    frame(eggs, "gaFEScreenMovieBrowser", 1);
    return anmGenSceneText(eggs);
}

std::string slashed(const char* bank) {
    std::string s = bank;
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}
}  // namespace

gaNameWords anmGenNameWords() {
    gaNameWords w;
    const std::string key = kWordKey;
    w.key.assign(key.begin(), key.end());
    for (const char* word : kCheatWords) w.words.push_back(gaNameWords::scramble(word, w.key));
    return w;
}

void anmGenAddFrontendOptions(std::vector<anmGenFile>& out) {
    const auto bank = [&](const std::string& path, const anmBankDesc& d) { out.push_back({kGraphics + path + ".dxb", anmWriteBankFile(d)}); };
    const auto texture = [&](const std::string& path, const texGenStream& s) { out.push_back({kGraphics + path + ".dxt", texGenWriteStream(s)}); };
    const auto scene = [&](const char* name, const std::string& s) {
        out.push_back({std::string("pc/scenes/FrontendScreens/") + name + ".xml", std::vector<uint8_t>(s.begin(), s.end())});
    };
    texture("frontend/tiles/whitesquare_tex", anmGenCellTexture({0xFFFFFFFF}));
    bank(slashed(kWhiteSquareBank), anmGenNumbered({anmGenCellPart("whitesquare_tex", 0, 1, 0, -kWhiteSquare, kWhiteSquare, kWhiteSquare)}));
    texture("frontend/buttons/menubutton_tex", anmGenCellTexture({kMenuButtonColour}));
    bank(slashed(kMenuButtonBank), anmGenNumbered({anmGenCellPart("menubutton_tex", 0, 1, 0, -kMenuButtonH, kMenuButtonW, kMenuButtonH)}));
    // The letter font shares the widget fonts' atlas in their folder.
    bank(gaLocal::instance().fontPath(5), anmGenWidgetFontBank("glyphs_tex", kLetterFontScale));
    out.push_back({"all/config/namewords.dat", anmGenNameWords().write()});

    scene("Options", optionsScene());
    scene("AudioOptions", audioScene());
    scene("GameOptions", gameOptionsScene());
    scene("DriverSelect", driverScene());
    out.push_back({kDefaultDriverModel, mdlWriteModelFile(anmGenWalker())});
    const std::string hints = "animationset [drivers\\anims\\anims]\n"
                              "Model [sampledriver_frontend\\driver]\n"
                              "Model [drivers\\driver\\driver_static]\n";
    out.push_back({"pc/scenes/FrontendScreens/DriverSelect.hnt", std::vector<uint8_t>(hints.begin(), hints.end())});
    scene("Name", nameScene());
    scene("Credits", creditsScene());
    scene("MovieBrowser", movieBrowserScene());
}
