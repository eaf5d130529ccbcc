// The race session's sample content: the menu entities in the sample race's scene, hatched before the menu
// that looks for them and not freezable, the replay's icons, and a descriptor under every front-end car name
// in its profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enString.h"
#include "game/ui/gaFrontendStandardButtonAI.h"
#include "game/ui/gaFrontendTables.h"
#include "tools/physicsgen/gaPhysicsContent.h"

// Both scene tests build a fresh descriptor list with gaRaceSessionEggs and inspect it in memory,
// so neither depends on the other. The first fixes the order of the whole list, then checks flags
// and behaviours by position. The second finds the replay icons by name and reads each button's
// properties through the behaviour class itself. The last test searches the generated profile text
// for the keys of the cars in the front-end tables.
TEST(gaRaceSessionContent, MenuEntitiesComeBeforeTheMenuAndRunWhileFrozen) {
    enEggDescriptorList eggs;
    gaRaceSessionEggs(eggs);
    std::vector<std::string> names;
    for (const auto& d : eggs) names.push_back(d->name.text());
    const std::vector<std::string> expected = {"PauseMenuBarOption0", "PauseMenuBarOption1", "PauseMenuBarOption2",
                                               "PauseMenuBarConfirm0", "PauseMenuBarConfirm1", "Background",
                                               "PauseMenu", "GameController", "AttractMode", "Eject", "Play",
                                               "NextCamera", "NextCar", "Pause", "ChangeCamera", "ChangeCameraDull"};
    // Whole-list equality fails on an added, missing, repeated or moved entry. It also gives the
    // positions below their meaning: 0 to 4 are the bar's buttons, 5 the background and 6 the
    // menu.
    EXPECT_EQ(names, expected);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_FALSE(eggs[i]->entityFlags & EN_EGGD_FREEZABLE) << names[i];
        if (i < 5) {
            EXPECT_EQ(eggs[i]->behaviours[2].className, enName("gaFrontendStandardButtonAI")) << names[i];
        }
    }
    EXPECT_EQ(eggs[6]->behaviours[0].className, enName("gaFrontendPauseMenuAI"));
}

TEST(gaRaceSessionContent, ReplayIconsAreHiddenOverlaysWithTheReplayPlayersButtonIds) {
    enEggDescriptorList eggs;
    gaRaceSessionEggs(eggs);
    const struct {
        const char* name;
        const char* bank;
        int32_t buttonId;  // 0: no replay button
    } icons[] = {
        {"Eject", "frontend\\replay\\eject", 1},
        {"Play", "frontend\\replay\\play", 2},
        {"NextCamera", "frontend\\replay\\nextcamera", 3},
        {"NextCar", "frontend\\replay\\nextcar", 4},
        {"Pause", "frontend\\replay\\pause", 5},
        {"ChangeCamera", "frontend\\replay\\changecamera", 0},
        {"ChangeCameraDull", "frontend\\replay\\changecameradull", 0},
    };
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.name);
        const enEggDescriptor* d = nullptr;
        // The scan runs to the end without a break, so if two entries shared a name the later one
        // would be checked.
        for (const auto& e : eggs)
            if (e->name == enName(icon.name)) d = e.get();
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->entityFlags & EN_EGGD_FREEZABLE) << "flashes while the game is paused";
        EXPECT_TRUE(d->use2d);
        // Masking with both bits but comparing with one tests two things at once: the 2D bit must
        // be set and the visible bit clear. Other flags are ignored.
        EXPECT_EQ(d->flags2d & (EN_EGGD_DRAW2D | EN_EGGD_VISIBLE), EN_EGGD_DRAW2D) << "a 2D overlay, hidden";
        EXPECT_STREQ(d->model2d.getName(), icon.bank);
        // An icon with id 0 must have an empty first behaviour slot, which leaves no properties to
        // read, so the remaining checks are skipped.
        if (icon.buttonId == 0) {
            EXPECT_TRUE(d->behaviours[0].className.isNull());
            continue;
        }
        ASSERT_EQ(d->behaviours[0].className, enName("gaFrontendReplayButtonAI"));
        gaFrontendReplayButtonAI button;
        // The id goes through the button's own reader, so the content and the reader must agree on
        // how it is stored.
        button.readProperties(nullptr, d->behaviours[0].properties.get());
        EXPECT_EQ(button.buttonId, icon.buttonId);
    }
}

TEST(gaRaceSessionContent, TheProfileCarriesADescriptorForEveryFrontEndCar) {
    const std::string profile = gaRaceSampleProfileText();
    const gaFrontendTables& tables = gaFrontendTables::instance();
    // Fixing the count keeps the loop below from passing over an empty table; seven cars with two
    // suffixes make 14 keys.
    ASSERT_EQ(tables.carCount(), 7);
    for (int i = 0; i < tables.carCount(); ++i)
        for (const char* suffix : {"", "_Xbox"}) {
            // The quotes are part of the searched text. Without the closing one, a car's "_Xbox"
            // entry would also satisfy the search for its plain key.
            const std::string key = std::string("\"Vehicles/") + tables.carName(i).c_str() + suffix + "\"";
            EXPECT_NE(profile.find(key), std::string::npos) << key;
        }
}
