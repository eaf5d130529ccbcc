// The front end's screen table: the scene of each of the 59 screen ids.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

namespace gaFrontendScreens {
constexpr int32_t kCount = 59;
constexpr int32_t kMainMenu = 5;
constexpr int32_t kLoading = 10;
constexpr int32_t kIntroMovie = 53;

/// The scene name of a screen id; MainMenu's for an id outside 0..58 (ids 0, 16, 23 and 26 hold the
/// empty name).
enName screenSceneName(int32_t id);
/// Queues the load of a screen's scene; an id whose name is empty opens the main menu instead.
void loadScreen(int32_t id, bool reset, bool hatch, bool framesNotDrawn);
}  // namespace gaFrontendScreens

using gaFrontendScreens::screenSceneName;
