// The front-end screens' scene entities, shared by the screen generators: the frame every screen scene
// has (UI controller, menu list, screen behaviour), labelled buttons with their paths, text lines and
// choice arrows.
#pragma once
#include "tools/animgen/anmGenEggs.h"

namespace anmScreen {
struct Paths {
    int up = 0, right = 0, down = 0, left = 0;
};

/// The controller ticks first; the screen is hatched last, so that its start finds the rows it hands the
/// list (the screens with a menu list then move themselves ahead of the rows, which take the control code).
void addFrame(enEggDescriptorList& eggs, const char* screenClass, int firstActive);
/// The label of a text button in the large font: a literal, or the value of a key when one is given.
void writeLabel(enPropertyList& p, const char* text, const char* key = nullptr);
/// A labelled button with its id and the ids the highlight moves to, drawn from `bank` (the button bank
/// when null).
anmEgg button(enEggDescriptorList& eggs, const char* name, const char* text, int id, Paths to, float x, float y,
              const char* key = nullptr, const char* bank = nullptr);
/// A line of text, a literal or the value of a key, in the small font unless `font` is given.
anmEgg text(enEggDescriptorList& eggs, const char* name, float x, float y, const char* literal, const char* key = nullptr,
            int font = 0);
/// The left (frame 1) or right (frame 4) arrow of a choice.
void arrow(enEggDescriptorList& eggs, const char* name, float x, float y, bool right);
}  // namespace anmScreen
