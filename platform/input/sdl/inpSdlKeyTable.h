// The table from SDL scancodes to the key codes of the keyboard state.
#pragma once

/// The key code of an SDL scancode, or 0 (no key) for a scancode without one.
int inpKeyFromSdlScancode(int scancode);
/// The SDL scancode of a key code, or 0 (SDL's unknown) when no scancode gives it.
int inpSdlScancodeFromKey(int code);
