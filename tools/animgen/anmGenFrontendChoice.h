// The mode, track and car screens' sample scenes, shared by the generator and the tests that drive them:
// the screens' scene names, button ids and the banks of their track and car images.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/animgen/anmGenEggs.h"

struct anmGenFile;

namespace anmFrontendChoice {
// Seven pictures each, one a row of the front end's tracks and cars (distinct solid colours).
constexpr const char* kRaceListBank = "frontend\\racelist\\racelist";
constexpr const char* kCarNameBank = "frontend\\carnames\\carname";
constexpr const char* kSwatchBank = "frontend\\carnames\\swatch";  // white: the screen tints it
constexpr int kRaceListW = 160, kRaceListH = 48, kCarNameW = 160, kCarNameH = 24, kSwatchW = 48, kSwatchH = 24;
extern const unsigned kRaceListColours[7];
extern const unsigned kCarNameColours[7];

// Where the images stand (2D part positions, y up from the bottom).
constexpr float kRaceListX = 240, kRaceListY = 320;
constexpr float kCarNameX = 240, kCarNameY = 420, kSwatchX = 296, kSwatchY = 120;

// The scene pieces the screens share, for the other front-end scene writers.
/// The UI controller, the "ButtonManager" list and the screen behaviour on "Screen".
void screenFrame(enEggDescriptorList& eggs, const char* screenClass, int firstActive);
/// A row of the menu list with its label.
anmEgg screenMenuRow(enEggDescriptorList& eggs, const char* name, const char* label);
/// A labelled button with its id and the ids up, right, down and left of it (0: none).
anmEgg screenButton(enEggDescriptorList& eggs, const char* name, const char* label, int id, int up, int right, int down, int left,
                    float x, float y, const char* key = nullptr);
/// A line in the small font: a literal, or the value of the key when given.
anmEgg screenText(enEggDescriptorList& eggs, const char* name, float x, float y, const char* literal, const char* key = nullptr);
void screenArrow(enEggDescriptorList& eggs, const char* name, float x, float y, bool right);
/// A value stepped through a string list by the highlighted button's left and right.
anmEgg screenMultistate(enEggDescriptorList& eggs, const char* name, int buttonId, const char* list, const char* value,
                        const char* current, float x, float y);
/// A 3D entity of the showroom.
anmEgg screen3d(enEggDescriptorList& eggs, const char* name, int32_t tickPriority);
}  // namespace anmFrontendChoice

/// The scenes "FrontendScreens/ArcadeMode", "SpecialModes", "EraSelect", "CareerMode", "TrackSelect",
/// "RaceOptions", "SplitGame", "CarSelect", "SornfuryCarSelect" and "NetworkCarSelect", and their banks.
void anmGenAddFrontendChoice(std::vector<anmGenFile>& out);
