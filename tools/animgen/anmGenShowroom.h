// The showroom's sample content shared by the generator and the tests that drive or draw it: the keys the
// scene's behaviours read, the car's sizes and the values the profile gives them.
#pragma once
#include <string>
#include <vector>

struct anmGenFile;
struct anmSetDesc;
struct enModelDescription;

namespace anmShowroom {

constexpr const char* kCarKey = "Frontend/CarSelect/CarName";  // the car the mover shows
constexpr const char* kCarName = "CrazyBug";
constexpr int kCarRow = 2;  // CrazyBug's row in the front end's car table
constexpr const char* kColourKey = "Frontend/CarSelect/CarColour/Colour";
constexpr int kColour = 6;  // sky blue
constexpr const char* kDriverKey = "Frontend/DriverSelect/DriverModel";
constexpr const char* kDriverModel = "drivers\\driver\\driver";
constexpr const char* kForceKey = "Frontend/CarSelect/ForceUpdate";
constexpr float kTurnPerTick = 0.034906585f;  // pi / 90
// The car's layout in its descriptor: wheel centres 1.3 m ahead and behind, 1.03 m out, 0.6 m down (the
// tyres' tops under the body's middle).
constexpr float kWheelBase = 2.6f, kTrack = 2.06f, kRideHeight = 0.6f;
// The seated driver's origin: its hips (1 m above it) 0.2 m under the body's belt line, its head under the
// roof; the steering wheel at its chest, 0.4 m above the hips and 0.5 m ahead of them.
constexpr float kDriverPos[3] = {-0.4f, -1.2f, -0.2f};
constexpr float kDefaultWheel[3] = {0.0f, 1.4f, 0.5f};
// The screen helper's prompt: centred at the foot of the 640 by 480 screen in font 4, sliding 60 down at 6 a tick.
constexpr const char* kHelperTypeKey = "Showroom/Helper/Type";
constexpr int kHelperX = 320, kHelperY = 24, kHelperFont = 4, kHelperDrop = -60;
constexpr float kHelperSpeed = -6.0f;
// The slider of ten cells (button 1, starting at 0.5) with its arrows, a second button below it, and the title
// of whichever of the two is highlighted.
constexpr const char* kSliderKey = "Showroom/Slider";
constexpr int kSliderButton = 1, kOtherButton = 2, kSliderCells = 10, kSliderSpacing = 12;
constexpr int kSliderX = 60, kSliderY = 64, kTitleX = 260, kTitleY = 448;

}  // namespace anmShowroom

/// The driver figure's animation set: the walker's wave as "frontwave", then the race's "turnleft",
/// "turnright", "gearchange", "bangrear", "bangleft", "bangright" and "cheer"; in every one the figure sits,
/// its legs bent forward at the hips by `kAnmSeatedLegBend`.
anmSetDesc anmGenDriverAnimations();
constexpr double kAnmSeatedLegBend = 1.5707963267948966;  // 90 degrees about the hips' x axis, toward +z
/// The steering wheel the race's driver figures hold, "drivers\\driver\\driver_static".
enModelDescription anmGenSteeringWheel();
/// The showroom scene, its hint list and its profile, and the driver figure's model and animations.
void anmGenAddShowroom(std::vector<anmGenFile>& out);
