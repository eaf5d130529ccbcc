// The controller options and set-up screens' sample scenes, shared by the generator and the tests that
// drive and draw them: the set-up rows' bank and the places of the options screen's widgets.
#pragma once
#include <cstdint>
#include <vector>

struct anmGenFile;

namespace anmFrontendControls {
// The set-up rows: four 279 by 20 states (normal, highlighted, disabled, both), up and right from the pen.
constexpr const char* kRowBank = "frontend\\controls\\row";
constexpr int kRowW = 279, kRowH = 20;
extern const uint32_t kRowColours[4];
// The set-up screen's title and the type choice of a controller (group 2: killed for a keyboard layout).
constexpr float kSubtitleX = 100, kSubtitleY = 420;
// The options screen's strength slider: its knob runs from kSliderMin to kSliderMax at kSliderY.
constexpr int kSliderMin = 360, kSliderMax = 560, kSliderY = 292;
}  // namespace anmFrontendControls

/// The scenes "FrontendScreens/PCControllerOptions" and "FrontendScreens/PCControllerSetup", and the rows' bank.
void anmGenAddFrontendControls(std::vector<anmGenFile>& out);
