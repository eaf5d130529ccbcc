// The race HUD's sample content: its fonts at the text table's paths, the dial, needle, tacho, unit,
// gearbox, aid and talking-icon banks, and the HUD scene groups the loader loads.
#pragma once
#include <vector>

#include "tools/animgen/anmGenContent.h"

/// Where the one-player HUD puts its instruments (virtual 640 by 480 screen, y up): the test pictures
/// probe them.
namespace anmHud {
struct Place {
    float x, y;
};
constexpr Place kDial{440, 16}, kNeedle{530, 40}, kTacho{440, 130}, kGear{606, 56}, kSpeed{458, 56};
constexpr Place kUnits{458, 30}, kGearbox{600, 24}, kAids{566, 24};
constexpr int32_t kDialW = 184, kDialH = 108;
constexpr int32_t kNeedleLength = 72, kNeedleWidth = 4;
constexpr int32_t kTachoW = 184, kTachoH = 14;
constexpr float kNeedleMinAngle = 180.0f, kNeedleMaxAngle = 0.0f;  // degrees: left, over the top, right
constexpr float kKmhScale = 240.0f, kMphScale = 150.0f;
constexpr uint32_t kDialColour = 0xFF202830, kNeedleColour = 0xFFFF4020, kTachoColour = 0xFF30D050,
                   kRedColour = 0xFFE02020;
}  // namespace anmHud

/// The fonts, banks and textures, and the scenes, in a fixed order.
void anmGenAddHud(std::vector<anmGenFile>& out);
