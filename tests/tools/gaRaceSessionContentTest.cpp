// The race session's sample content: the menu entities in the sample race's scene, hatched before the menu
// that looks for them and not freezable, and a descriptor under every front-end car name in its profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enString.h"
#include "game/ui/gaFrontendTables.h"
#include "tools/physicsgen/gaPhysicsContent.h"

TEST(gaRaceSessionContent, MenuEntitiesComeBeforeTheMenuAndRunWhileFrozen) {
    enEggDescriptorList eggs;
    gaRaceSessionEggs(eggs);
    std::vector<std::string> names;
    for (const auto& d : eggs) names.push_back(d->name.text());
    const std::vector<std::string> expected = {"PauseMenuBarOption0", "PauseMenuBarOption1", "PauseMenuBarOption2",
                                               "PauseMenuBarConfirm0", "PauseMenuBarConfirm1", "Background",
                                               "PauseMenu", "GameController", "AttractMode"};
    EXPECT_EQ(names, expected);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_FALSE(eggs[i]->entityFlags & EN_EGGD_FREEZABLE) << names[i];
        if (i < 5) {
            EXPECT_EQ(eggs[i]->behaviours[2].className, enName("gaFrontendStandardButtonAI")) << names[i];
        }
    }
    EXPECT_EQ(eggs[6]->behaviours[0].className, enName("gaFrontendPauseMenuAI"));
}

TEST(gaRaceSessionContent, TheProfileCarriesADescriptorForEveryFrontEndCar) {
    const std::string profile = gaRaceSampleProfileText();
    const gaFrontendTables& tables = gaFrontendTables::instance();
    ASSERT_EQ(tables.carCount(), 7);
    for (int i = 0; i < tables.carCount(); ++i)
        for (const char* suffix : {"", "_Xbox"}) {
            const std::string key = std::string("\"Vehicles/") + tables.carName(i).c_str() + suffix + "\"";
            EXPECT_NE(profile.find(key), std::string::npos) << key;
        }
}
