// anmGenFrontendStart: the scene "frontend" (the flow and the session ticker, outside group 0, so screen
// changes keep them), the start-up screens, each with "Controller", "ButtonManager" and its widgets in
// group 0, and the advert button's bank over the advert texture.
#include "tools/animgen/anmGenFrontendStart.h"

#include <memory>
#include <string>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "tools/animgen/anmBankWriter.h"
#include "tools/animgen/anmGenEggs.h"
#include "tools/animgen/anmGenWidgets.h"

using namespace anmFrontendStart;

namespace {

using Egg = anmEgg;

/// An entity with no part of its own, for a behaviour.
Egg addLogic(enEggDescriptorList& list, const char* name, int32_t tickPriority) {
    Egg e = anmAdd2d(list, name, tickPriority, 0, 0);
    e.d->use2d = 0;
    e.d->flags2d = 0;
    return e;
}

/// The controller first (it makes the tick's menu code), the button manager, then the screen behaviour.
void addScreenFrame(enEggDescriptorList& eggs, const char* screenEntity, const char* screenClass, int32_t firstActive) {
    addLogic(eggs, "Controller", 6).behaviour(0, "enUIController").writeInt("First active", firstActive);
    addLogic(eggs, "ButtonManager", 5).behaviour(0, "gaFrontendMenuButtonManagerAI");
    addLogic(eggs, screenEntity, 5).behaviour(0, screenClass);
}

void writeLabel(Egg e, const char* text) {
    enPropertyList p = e.behaviour(0, "enUITextButtonAI");
    p.writeInt("Font ID#", 2);
    p.writeText("Text*", "Null");
    p.writeInt("Text ID#", 0);
    p.writeInt("Text ID Index#", 0);
    p.writeText("Text String", text);
    p.writeInt("Text OffsetX", 0);
    p.writeInt("Text OffsetY", 0);
    p.writeInt("HJustification", 1);
    p.writeInt("VJustification", 1);
    p.writeInt("Icon", 0);
    p.writeBool("Drop Shadow", true);
}

void writeStandard(Egg e, int id, int up, int down, bool enabled) {
    enPropertyList p = e.behaviour(1, "gaFrontendStandardButtonAI");
    p.writeInt("Button ID", id);
    p.writeInt("Up Path", up);
    p.writeInt("Right Path", 0);
    p.writeInt("Down Path", down);
    p.writeInt("Left Path", 0);
    p.writeBool("Enabled", enabled);
    p.writeBool("Force Visibility", false);
    p.writeFloat("Selected Scale", 1.0f);
    p.writeBool("Alternate Image Order", false);
    p.writeBool("Bypass Controller Removal", false);
    p.writeBool("Active Colour", true);
    p.writeBool("Disable Colour", false);
}

void writeText(Egg e, const char* text) {
    enPropertyList p = e.behaviour(0, "enUIText");
    p.writeInt("FontNo", 2);
    p.writeText("Text", text);
    p.writeInt("TextNo", 0);
    const float white[3] = {1, 1, 1};
    p.writeVec3("Colour", white);
    p.writeFloat("JustifyX", 0.5f);
    p.writeFloat("JustifyY", 0);
    p.writeFloat("Scale", 1);
    p.writeBool("Eol at space?", false);
    p.writeInt("Eol Space No", 1);
    p.writeText("Display Hotkey", "");
}

std::string frontendScene() {
    enEggDescriptorList eggs;
    Egg frontend = addLogic(eggs, "Frontend", 6);
    frontend.d->setGroup(1);  // screen changes kill group 0; the flow outlives them
    frontend.behaviour(0, "gaFrontendAI");
    // Ticks the LAN session while the lobby screens run; group 1 too.
    Egg network = addLogic(eggs, "NetworkManager", 6);
    network.d->setGroup(1);
    network.behaviour(0, "gaAiNetworkManager");
    return anmGenSceneText(eggs);
}

std::string introScene() {
    enEggDescriptorList eggs;
    addScreenFrame(eggs, "IntroMovie", "gaFEScreenIntroMovieAI", 0);
    return anmGenSceneText(eggs);
}

std::string titleScene() {
    enEggDescriptorList eggs;
    addScreenFrame(eggs, "TitleScreen", "gaFEScreenTitleScreenAI", 0);
    writeText(anmAdd2d(eggs, "PressStart", 3, 320, 120), "PRESS ENTER");
    return anmGenSceneText(eggs);
}

std::string mainMenuScene() {
    // Names ignore case, and the profile group "options" is interned before this runs in some programs:
    // the entry is spelt as that group is, so every program writes the same bytes.
    static const char* const kNames[kMenuButtons] = {"QuickRace", "Sornfury", "Multiplayer", "options", "Quit"};
    static const char* const kTexts[kMenuButtons] = {"QUICK RACE", "SORNFURY", "MULTIPLAYER", "OPTIONS", "QUIT"};
    enEggDescriptorList eggs;
    addScreenFrame(eggs, "MainMenu", "gaFEScreenMainMenuAI", 1);
    for (int i = 0; i < kMenuButtons; ++i) {
        Egg button = anmAdd2d(eggs, kNames[i], 3, kMenuX, kMenuTopY - i * kMenuStep, anmWidgets::kButtonBank);
        writeLabel(button, kTexts[i]);
        // Up and down skip nothing: a disabled entry is passed over by the controller's own rule.
        writeStandard(button, i + 1, i == 0 ? kMenuButtons : i, i + 1 == kMenuButtons ? 1 : i + 2, kMenuEnabled[i]);
    }
    return anmGenSceneText(eggs);
}

std::string loadingScene() {
    enEggDescriptorList eggs;
    addScreenFrame(eggs, "Loading", "gaFEScreenLoadingAI", 0);
    Egg advert = anmAdd2d(eggs, "ads_menu_plain_02", 3, kAdX, kAdY, "ads\\ads_menu_plain_02");
    writeStandard(advert, 0, 0, 0, true);
    writeText(anmAdd2d(eggs, "LoadingText", 3, 320, 400), "LOADING");
    return anmGenSceneText(eggs);
}

/// The advert button's one picture: the whole advert texture over 206 by 170 pixels, up and right from the pen.
anmBankDesc advertBank() {
    anmBankPart part;
    part.texture = "ads_TV_1";
    part.rect[0] = 0, part.rect[1] = -kAdHeight, part.rect[2] = kAdWidth, part.rect[3] = 0;
    return anmGenNumbered({part});
}

}  // namespace

void anmGenAddFrontendStart(std::vector<anmGenFile>& out) {
    const auto text = [&](const std::string& path, const std::string& s) { out.push_back({path, std::vector<uint8_t>(s.begin(), s.end())}); };
    out.push_back({"all/graphics/ads/ads_menu_plain_02.dxb", anmWriteBankFile(advertBank())});
    text("pc/scenes/frontend.xml", frontendScene());
    text("pc/scenes/FrontendScreens/IntroMovie.xml", introScene());
    text("pc/scenes/FrontendScreens/TitleScreen.xml", titleScene());
    text("pc/scenes/FrontendScreens/MainMenu.xml", mainMenuScene());
    text("pc/scenes/FrontendScreens/Loading.xml", loadingScene());
    text("pc/scenes/FrontendScreens/LoadingFromGame.xml", loadingScene());
}
