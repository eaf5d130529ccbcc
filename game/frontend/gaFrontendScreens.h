// The front end's screen table: the scene of each of the 59 screen ids, and the developer menu's switch.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

namespace gaFrontendScreens {
constexpr int32_t kCount = 59;
constexpr int32_t kMainMenu = 5;
constexpr int32_t kLoading = 10;
constexpr int32_t kIntroMovie = 53;

/// The scene name of a screen id; MainMenu's for an id outside 0..58 (ids 0, 16, 23 and 26 hold the
/// empty name). While "Frontend/DeveloperMenu" is set the main menu is the developer menu's scene.
enName screenSceneName(int32_t id);
/// "Frontend/DeveloperMenu": a bool of the options profile.
enName developerMenuKey();
/// Creates "Frontend/DeveloperMenu" as false when missing: kept across scenes, saved with the options.
void declareDeveloperMenu();
/// Queues the load of a screen's scene; an id whose name is empty opens the main menu instead.
void loadScreen(int32_t id, bool reset, bool hatch, bool framesNotDrawn);
}  // namespace gaFrontendScreens

using gaFrontendScreens::screenSceneName;
