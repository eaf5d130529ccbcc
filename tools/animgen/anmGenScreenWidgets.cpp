// anmScreen: the frame, buttons, texts and arrows the screen scenes are made of.
#include "tools/animgen/anmGenScreenWidgets.h"

#include "tools/animgen/anmGenWidgets.h"

namespace anmScreen {
// The tick priorities 6, 4 and 1 run from high to low: the buttons, texts and arrows below use 3,
// so they tick after the manager and before the screen.
void addFrame(enEggDescriptorList& eggs, const char* screenClass, int firstActive) {
    anmEgg controller = anmAdd2d(eggs, "Controller", 6, 0, 0);
    // anmAdd2d sets up a 2D part; the flag is cleared on all three frame entities, which only
    // carry behaviours.
    controller.d->use2d = 0;
    // This is a button's id, matched against "Button ID", not an index into the list.
    controller.behaviour(0, "enUIController").writeInt("First active", firstActive);
    anmEgg manager = anmAdd2d(eggs, "ButtonManager", 4, 0, 0);
    manager.d->use2d = 0;
    manager.behaviour(0, "gaFrontendMenuButtonManagerAI");
    anmEgg screen = anmAdd2d(eggs, "Screen", 1, 0, 0);
    screen.d->use2d = 0;
    screen.behaviour(0, screenClass);
}

void writeLabel(enPropertyList& p, const char* text, const char* key) {
    p.writeInt("Font ID#", anmWidgets::kLargeFont);
    // Without a key the property is still written, as "Null"; the literal goes out in both cases.
    p.writeText("Text*", key ? key : "Null");
    p.writeInt("Text ID#", 0);
    p.writeInt("Text ID Index#", 0);
    p.writeText("Text String", text);
    p.writeInt("Text OffsetX", 0);
    p.writeInt("Text OffsetY", 0);
    p.writeInt("HJustification", 1);
    p.writeInt("VJustification", 1);
}


// Slot 0 draws the label and slot 1 holds the id and paths, so a caller adding behaviours to the
// returned entity starts at slot 2. Paths runs up, right, down, left: button 1 directly above
// button 2 takes {0, 0, 2, 0}, and sides without a neighbour stay 0.
anmEgg button(enEggDescriptorList& eggs, const char* name, const char* text, int id, Paths to, float x, float y, const char* key, const char* bank) {
    anmEgg e = anmAdd2d(eggs, name, 3, x, y, bank ? bank : anmWidgets::kButtonBank);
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

anmEgg text(enEggDescriptorList& eggs, const char* name, float x, float y, const char* literal, const char* key, int font) {
    anmEgg e = anmAdd2d(eggs, name, 3, x, y);
    enPropertyList p = e.behaviour(0, "enUIText");
    // Zero selects the default, so font 0 itself cannot be requested.
    p.writeInt("FontNo", font ? font : anmWidgets::kSmallFont);
    p.writeText("Text", literal);
    p.writeInt("TextNo", 0);
    // Unlike writeLabel, a missing key leaves the property out altogether.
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

// Only a picture is added, with no behaviour and nothing returned, so the arrow is not tied to a
// button here.
void arrow(enEggDescriptorList& eggs, const char* name, float x, float y, bool right) {
    anmAdd2d(eggs, name, 3, x, y, anmWidgets::kNewArrowBank, right ? 4 : 1);
}

}  // namespace anmScreen
