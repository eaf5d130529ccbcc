// gaRaceSessionContent: the race session's entities of the sample race (the pause menu with its option
// bars, confirmation buttons and backdrop, the game controller, the attract-mode clock and the replay's
// icons).
#include <cstdio>
#include <memory>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/ui/gaFrontendTables.h"
#include "tools/animgen/anmReplayIcons.h"
#include "tools/modelgen/mdlGenContent.h"
#include "tools/modelgen/mdlGenSpelling.h"
#include "tools/physicsgen/gaPhysicsContent.h"

namespace {
enXmlNode* value(const char* key, const char* type, const char* text) {
    enXmlNode* v = new enXmlNode(enName("V"));
    v->addAttribute(enName("N"), key);
    v->addAttribute(enName("T"), type);
    v->addAttribute(enName("V"), text);
    return v;
}
enXmlNode* intValue(const char* key, int32_t n) {
    char t[16];
    std::snprintf(t, sizeof t, "%d", int(n));
    return value(key, "I", t);
}

/// Not freezable: these run while the game is paused.
enEggDescriptor* addEgg(enEggDescriptorList& list, const char* name) {
    enEggDescriptor* d = enEggDescriptor::constructInList(list);
    d->name = mdlSpelledName(name);
    d->entityFlags = 0;
    return d;
}
enXmlNode* addBehaviour(enEggDescriptor* d, int32_t slot, const char* className) {
    d->behaviours[slot].className = enName(className);
    d->behaviours[slot].properties = std::make_unique<enXmlNode>(enName(className));
    return d->behaviours[slot].properties.get();
}
/// A hidden overlay image at (x, y) of the 640 by 480 screen.
void overlay(enEggDescriptor* d, const char* bank, float x, float y, int32_t drawPriority) {
    d->use2d = 1;
    d->model2d = enResourceRef::fromPath(bank);
    d->flags2d = EN_EGGD_DRAW2D | EN_EGGD_GLOBAL2D;
    d->transform2d.m[3][0] = x;
    d->transform2d.m[3][1] = y;
    d->setDrawPriority(drawPriority);
}
/// A menu button: a labelled bar in slot 0 and a standard button in slot 2 whose part the menu shows.
void menuButton(enEggDescriptorList& eggs, const char* name, const char* bank, float x, float y, int32_t id,
                const char* textKey, const char* literal) {
    enEggDescriptor* d = addEgg(eggs, name);
    overlay(d, bank, x, y, 4);
    enXmlNode* label = addBehaviour(d, 0, "enUITextButtonAI");
    label->appendChild(intValue("Font ID#", 13));
    if (textKey) label->appendChild(value("Text*", "S", textKey));
    if (literal) label->appendChild(value("Text String", "S", literal));
    label->appendChild(intValue("HJustification", 1));
    label->appendChild(intValue("VJustification", 1));
    enXmlNode* button = addBehaviour(d, 2, "gaFrontendStandardButtonAI");
    button->appendChild(intValue("Button ID", id));
    button->appendChild(value("Enabled", "B", "T"));
    button->appendChild(value("Force Visibility", "B", "F"));
    button->appendChild(value("Active Colour", "B", "F"));
}
}  // namespace

void gaRaceSessionEggs(enEggDescriptorList& eggs) {
    // The menu places the bars itself; they are made before it, so that it finds them at its start.
    for (int32_t k = 0; k < 3; ++k) {
        char name[32], key[32];
        std::snprintf(name, sizeof name, "PauseMenuBarOption%d", int(k));
        std::snprintf(key, sizeof key, "PauseMenu/BarOption%d", int(k));
        menuButton(eggs, name, "frontend/pausemenu/bar", 175.0f, 284.0f - 60.0f * float(k), k + 1, key, nullptr);
    }
    menuButton(eggs, "PauseMenuBarConfirm0", "frontend/pausemenu/confirm", 270.0f, 100.0f, 8, nullptr, "NO");
    menuButton(eggs, "PauseMenuBarConfirm1", "frontend/pausemenu/confirm", 255.0f, 40.0f, 9, nullptr, "YES");
    overlay(addEgg(eggs, "Background"), "frontend/pausemenu/background", 155.0f, 144.0f, 8);
    addBehaviour(addEgg(eggs, "PauseMenu"), 0, "gaFrontendPauseMenuAI");

    enEggDescriptor* controller = addEgg(eggs, "GameController");
    controller->entityFlags = EN_EGGD_FREEZABLE;
    addBehaviour(controller, 0, "gaGameController");
    enEggDescriptor* attract = addEgg(eggs, "AttractMode");
    attract->entityFlags = EN_EGGD_FREEZABLE;
    addBehaviour(attract, 0, "gaAttractModeAI");

    // The replay's icons, hidden in the race as in the replay until the replay player places and shows
    // them; not freezable, so that the pause icon still flashes once the game stands.
    for (const anmReplayIcons::Icon& icon : anmReplayIcons::kIcons) {
        enEggDescriptor* d = addEgg(eggs, icon.entity);
        overlay(d, icon.bank, icon.x, icon.y, 4);
        if (icon.buttonId > 0) addBehaviour(d, 0, "gaFrontendReplayButtonAI")->appendChild(intValue("Button ID", icon.buttonId));
    }
}
