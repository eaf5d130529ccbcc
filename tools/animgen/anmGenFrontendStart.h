// The front end's start-up content: the scene "frontend", the intro, title, main menu and loading screens
// (and the loading screen the way back from a race uses), and the loading screen's advert button bank.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/animgen/anmGenContent.h"

namespace anmFrontendStart {
/// The main menu's buttons: ids 1 to 5 from the top, at x, from y downwards by the step.
constexpr int32_t kMenuX = 260, kMenuTopY = 330, kMenuStep = 44;
constexpr int32_t kMenuButtons = 5;
/// The entries whose screens are not built yet.
constexpr bool kMenuEnabled[kMenuButtons] = {true, true, true, true, true};
/// The loading screen's advert button: its place and size.
constexpr int32_t kAdX = 217, kAdY = 150, kAdWidth = 206, kAdHeight = 170;
}  // namespace anmFrontendStart

void anmGenAddFrontendStart(std::vector<anmGenFile>& out);
