// The mode, track and car screens' sample scenes, shared by the generator and the tests that drive them:
// the screens' scene names, button ids and the banks of their track and car images.
#pragma once
#include <vector>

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
}  // namespace anmFrontendChoice

/// The scenes "FrontendScreens/ArcadeMode", "SpecialModes", "EraSelect", "CareerMode", "TrackSelect",
/// "RaceOptions", "SplitGame", "CarSelect", "SornfuryCarSelect" and "NetworkCarSelect", the network screens
/// "MultiplayerSelect", "NetworkGames", "NetworkPreHost" and "NetworkHost", and their banks.
void anmGenAddFrontendChoice(std::vector<anmGenFile>& out);
