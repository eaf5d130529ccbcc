// The HUD layer switcher: the start delay, the wished and applied flags, and which groups' 2D and 3D
// parts each switch shows or hides.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/hud/gaHudAiLayout.h"

namespace {
// One entity with a 2D part stands in for each HUD group. The layout itself is a plain member
// updated by hand with a null entity, so the entity manager serves only to pass on its group
// switches.
class gaHudAiLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is shared by the whole process, so entities left by an earlier test would
        // otherwise take part in the group switches.
        enEggManager::instance().clear();
        for (int g : {10, 12, 13, 14, 15}) {
            enEgg* e = new enEgg();
            e->group = g;
            en2d* part = new en2d();
            part->reset();
            e->set2d(part);
            eggs[g] = e;
        }
        enEggManager::instance().update();  // onto the tick lists, where group switches reach them
    }
    // The eggs pointers still refer to the cleared entities afterwards, so nothing may read them
    // until SetUp has filled the array again.
    void TearDown() override { enEggManager::instance().clear(); }

    bool shown2d(int group) const { return eggs[group]->part2d()->flags2d & EN2D_VISIBLE; }
    bool shown3d(int group) const { return eggs[group]->part3d()->flags3d & EN3D_VISIBLE; }
    void hideAll() {
        for (int g : {10, 12, 13, 14, 15}) enEggManager::instance().setGroupVisibility(g, 0, 0);
    }
    // Uses up the start delay of a new layout. Tests follow it with one more update, which is the
    // one that applies their wishes.
    void runDelay() {
        for (int i = 0; i < gaHudAiLayout::kStartDelay; ++i) layout.update(nullptr);
    }

    // Indexed directly by group number, up to 15. Only 10, 12, 13, 14 and 15 are filled; asking
    // shown2d or shown3d about another group would go through a null pointer.
    enEgg* eggs[16] = {};
    gaHudAiLayout layout;
};
}  // namespace

TEST_F(gaHudAiLayoutTest, NothingChangesDuringTheStartDelayAndTheWishesApplyOnTheSixteenthUpdate) {
    // Hiding the groups first means that a visible group 10 later on can only be the layout's
    // work.
    hideAll();
    layout.setCommonLayerActive(true);
    layout.setCommonLayerVisible(true);
    for (int i = 0; i < 15; ++i) {
        layout.applyLayers();  // a camera's direct apply waits for the delay too
        layout.update(nullptr);
        EXPECT_FALSE(shown2d(10)) << "update " << i + 1;
        EXPECT_FALSE(layout.wasChanged()) << "update " << i + 1;
    }
    layout.update(nullptr);
    EXPECT_TRUE(shown2d(10));
    EXPECT_TRUE(shown3d(10));
    EXPECT_TRUE(layout.wasChanged());
    // wasChanged() speaks for the latest update alone. It goes back to false on the next update
    // with nothing to apply, even though the layer stays shown.
    layout.update(nullptr);
    EXPECT_FALSE(layout.wasChanged()) << "nothing new to apply";
}

TEST_F(gaHudAiLayoutTest, EachSwitchShowsOrHidesItsGroups) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the layout passed in and only records wishes on it.
        void (*wish)(gaHudAiLayout&);
        // Group 10 is the common layer, 12 and 13 are the layers of players 0 and 1, and 14 and 15
        // are their overlays.
        bool shown2d[5];  // groups 10, 12, 13, 14, 15
        bool shown3d[5];
    };
    const Case cases[] = {
        {"the defaults: player layers shown, their 3D parts too", [](gaHudAiLayout&) {},
         {false, true, true, false, false}, {false, true, true, false, false}},
        {"common active and visible", [](gaHudAiLayout& l) { l.setCommonLayerActive(true), l.setCommonLayerVisible(true); },
         {true, true, true, false, false}, {true, true, true, false, false}},
        {"common visible but not active stays hidden", [](gaHudAiLayout& l) { l.setCommonLayerVisible(true); },
         {false, true, true, false, false}, {false, true, true, false, false}},
        {"player 1's layer hidden keeps its 3D parts",
         [](gaHudAiLayout& l) { l.setPlayerLayerVisible(1, false); },
         {false, true, false, false, false}, {false, true, true, false, false}},
        {"overlay of player 0", [](gaHudAiLayout& l) { l.setOverlayLayerActive(0, true), l.setOverlayLayerVisible(0, true); },
         {false, true, true, true, false}, {false, true, true, true, false}},
        {"player layers inactive: hidden whole",
         [](gaHudAiLayout& l) { l.setPlayerLayersActive(false); },
         {false, false, false, false, false}, {false, false, false, false, false}},
        {"a third player changes nothing",
         [](gaHudAiLayout& l) { l.setOverlayLayerActive(2, true), l.setOverlayLayerVisible(2, true), l.setPlayerLayerVisible(-1, false); },
         {false, true, true, false, false}, {false, true, true, false, false}},
    };
    const int groups[5] = {10, 12, 13, 14, 15};
    for (const Case& c : cases) {
        // Visibility flags stay on the entities, so each case gets new ones. Calling the fixture's
        // own steps by hand does this within a single test.
        TearDown();
        SetUp();
        hideAll();
        // Must follow hideAll, which would undo it. With both parts of 12 and 13 on beforehand,
        // the cases can tell a hidden player layer, which loses only its 2D part, from an inactive
        // one, which loses its 3D part too.
        for (int g : {12, 13}) enEggManager::instance().setGroupVisibility(g, 1, 1);  // as hatched
        // A new layout drops the previous case's wishes and starts the delay again, which is why
        // runDelay() is called for each case.
        layout = gaHudAiLayout();
        c.wish(layout);
        runDelay();
        layout.update(nullptr);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(shown2d(groups[i]), c.shown2d[i]) << c.what << ": 2D of group " << groups[i];
            EXPECT_EQ(shown3d(groups[i]), c.shown3d[i]) << c.what << ": 3D of group " << groups[i];
        }
    }
}

TEST_F(gaHudAiLayoutTest, CommonInactiveHidesAtOnceAndActiveAgainShowsOnlyWhenVisible) {
    layout.setCommonLayerActive(true);
    layout.setCommonLayerVisible(true);
    runDelay();
    layout.update(nullptr);
    ASSERT_TRUE(shown2d(10));
    // The wish for visibility is still set here. Inactive alone is enough to hide group 10 and to
    // make isCommonLayerVisible() answer false.
    layout.setCommonLayerActive(false);
    layout.update(nullptr);
    EXPECT_FALSE(shown2d(10));
    EXPECT_FALSE(layout.isCommonLayerVisible());
    // The wish is withdrawn while the layer is inactive, so that switching it on again tests the
    // active flag by itself.
    layout.setCommonLayerVisible(false);
    layout.setCommonLayerActive(true);
    layout.update(nullptr);
    EXPECT_FALSE(shown2d(10)) << "active again, but not wished visible";
    layout.setCommonLayerVisible(true);
    layout.update(nullptr);
    EXPECT_TRUE(shown2d(10));
    EXPECT_TRUE(layout.isCommonLayerVisible());
}

TEST_F(gaHudAiLayoutTest, AnInactiveOverlayKeepsItsLastVisibility) {
    layout.setOverlayLayerActive(1, true);
    layout.setOverlayLayerVisible(1, true);
    runDelay();
    layout.update(nullptr);
    ASSERT_TRUE(shown2d(15));
    // Unlike the common layer, an inactive overlay is left alone: group 15 keeps the parts it last
    // had, while isOverlayLayerVisible() already answers false. The question and the picture can
    // therefore disagree.
    layout.setOverlayLayerActive(1, false);
    layout.update(nullptr);
    EXPECT_TRUE(shown2d(15));
    EXPECT_FALSE(layout.isOverlayLayerVisible(1));
}

TEST_F(gaHudAiLayoutTest, QuestionsAboutAPlayerOutsideZeroAndOneAnswerFalse) {
    for (int p : {-1, 2, 7}) {
        layout.setPlayerLayerActive(p, true);
        layout.setPlayerLayerVisible(p, true);
        EXPECT_FALSE(layout.isPlayerLayerVisible(p)) << p;
        EXPECT_FALSE(layout.isOverlayLayerVisible(p)) << p;
    }
    // Player 0 answers true with no setter called for it, so the false answers above come from the
    // player number and not from a default.
    EXPECT_TRUE(layout.isPlayerLayerVisible(0));
}

TEST_F(gaHudAiLayoutTest, StartKeepsTheLayoutRunningWhileTheGameIsPaused) {
    enEgg* manager = new enEgg();
    manager->setBehaviour(0, new gaHudAiLayout());
    // No update is run before the check: attaching the behaviour is enough to take the freezable
    // flag off its entity.
    EXPECT_FALSE(manager->flags & EN_EGG_FREEZABLE);
}
