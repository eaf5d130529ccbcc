// Text entities the start-up screens make for themselves: a plain text widget in a font given by path.
#pragma once

class enEgg;
class enUIText;

/// A new entity of group 0 named `name` showing `text` at (x, y), centred on x when `centred`, in the
/// font at `fontPath`. The text widget sits in slot 0.
enEgg* makeScreenText(const char* name, const char* fontPath, float x, float y, const char* text, bool centred);
/// The text widget in slot 0 of the entity, or null.
enUIText* screenText(enEgg* egg);
/// The line height of the entity's font once it is loaded; `fallback` before that.
int screenTextLineHeight(enEgg* egg, int fallback);
