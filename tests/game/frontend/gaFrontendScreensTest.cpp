// The screen table: names by id, the main menu for ids outside the table, and the main menu for an id
// whose name is empty.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enSceneManager.h"
#include "game/frontend/gaFrontendScreens.h"

namespace {
std::string nameOf(int32_t id) {
    const char* t = screenSceneName(id).text();
    return t ? t : "";
}
}  // namespace

TEST(gaFrontendScreens, LooksUpNamesByIdAndTheMainMenuOutsideTheTable) {
    const struct {
        int32_t id;
        const char* name;
    } rows[] = {
        {-1, "FrontendScreens/MainMenu"},  // below the table
        {0, ""},                           // unused ids hold the empty name
        {1, "FrontendScreens/TitleScreen"},
        {5, "FrontendScreens/MainMenu"},
        {10, "FrontendScreens/Loading"},
        {16, ""},
        {23, ""},
        {26, ""},
        {33, "FrontendScreens/ConsoleControllerOptions"},
        {34, "FrontendScreens/ConsoleControllerOptions"},  // two ids, one scene
        {35, "FrontendScreens/PCControllerSetup"},
        {53, "FrontendScreens/IntroMovie"},
        {56, "FrontendScreens/SornfuryCarSelect"},
        {58, "FrontendScreens/NetworkCarSelect"},
        {59, "FrontendScreens/MainMenu"},  // one past the end
        {1000000, "FrontendScreens/MainMenu"},
    };
    for (const auto& r : rows) EXPECT_EQ(nameOf(r.id), r.name) << "id " << r.id;
    int named = 0;
    for (int32_t id = 0; id < gaFrontendScreens::kCount; ++id) named += nameOf(id).empty() ? 0 : 1;
    EXPECT_EQ(named, 55);
}

TEST(gaFrontendScreens, AnEmptyScreenOpensTheMainMenu) {
    enSceneManager& scenes = enSceneManager::instance();
    for (int32_t id : {0, 16, 23, 26, -5, 59}) {
        scenes.requestedScene = enName();
        gaFrontendScreens::loadScreen(id, false, true, true);
        EXPECT_EQ(scenes.requestedScene, enName("FrontendScreens/MainMenu")) << "id " << id;
        EXPECT_EQ(scenes.framesNotDrawn, 1);
    }
    gaFrontendScreens::loadScreen(44, false, true, false);
    EXPECT_EQ(scenes.requestedScene, enName("FrontendScreens/Credits"));
    EXPECT_EQ(scenes.framesNotDrawn, 0);
}
