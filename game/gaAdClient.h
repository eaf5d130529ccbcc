// The advertising client as the game interface drives it; the outside library arrives with the front end.
#pragma once

/// Creates and initialises the advertising engine; false when it cannot be had.
bool createAdEngine();
/// One tick of the advertising engine, when it exists.
void updateAdEngine(float tickSeconds);
/// Shuts the advertising engine down, when it exists.
void shutdownAdEngine();
