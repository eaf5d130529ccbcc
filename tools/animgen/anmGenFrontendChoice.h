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

// The screens' common entities, shared by the generators of every front-end screen.
/// The UI controller, the menu list and the screen's own entity with its behaviour.
void addFrame(enEggDescriptorList& eggs, const char* screenClass, int firstActive);
/// A label in the large font: a literal, or the value of a key when one is given.
void writeLabel(enPropertyList& p, const char* text, const char* key = nullptr);
/// A row of the menu list, hidden until the screen hands it to the list.
anmEgg menuRow(enEggDescriptorList& eggs, const char* name, const char* text);
/// The ids the highlight moves to from a button.
struct Paths {
    int up = 0, right = 0, down = 0, left = 0;
};
/// A labelled button with its id.
anmEgg button(enEggDescriptorList& eggs, const char* name, const char* text, int id, Paths to, float x, float y, const char* key = nullptr);
/// A line of text in the small font: a literal, or the value of a key when one is given.
anmEgg text(enEggDescriptorList& eggs, const char* name, float x, float y, const char* literal, const char* key = nullptr);
/// The left (frame 1) or right (frame 4) arrow of a choice.
void arrow(enEggDescriptorList& eggs, const char* name, float x, float y, bool right);
/// A value stepped through a string list by the highlighted button's left and right.
anmEgg screenMultistate(enEggDescriptorList& eggs, const char* name, int buttonId, const char* list, const char* value,
                        const char* current, float x, float y);
/// A 3D entity of the showroom.
anmEgg screen3d(enEggDescriptorList& eggs, const char* name, int32_t tickPriority);
/// A showroom car standing still (tick priority 6): its car mover shows the model of "Frontend/Misc/CarModel";
/// with `reflection` it is the car's mirror, upside down.
anmEgg showroomCar(enEggDescriptorList& eggs, const char* name, bool reflection);
/// "Wheel0".."Wheel3" and "Axe0".."Axe3", which the screens place around the car and give its models.
void showroomWheels(enEggDescriptorList& eggs);
}  // namespace anmFrontendChoice

/// The scenes "FrontendScreens/ArcadeMode", "SpecialModes", "EraSelect", "CareerMode", "TrackSelect",
/// "RaceOptions", "SplitGame", "CarSelect", "SornfuryCarSelect" and "NetworkCarSelect", the network screens
/// "MultiplayerSelect", "NetworkGames", "NetworkPreHost" and "NetworkHost", and their banks.
void anmGenAddFrontendChoice(std::vector<anmGenFile>& out);
