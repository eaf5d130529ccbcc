// Title images and the upgrade grid: which title shows, the upgrade button's keys, badges, pulse, scale
// and glide, and the manager's layout around the highlight and its navigation with sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"
#include "game/ui/gaFrontendTitleAI.h"
#include "tests/support/soundRequests.h"

namespace {

// Checks title images that show by a broker key, the upgrade button and the manager that steers a
// grid of 18 such buttons. A button builds broker keys from its car name and index, reads its
// picture and flags through them and redraws on update. The manager numbers the buttons on its
// first update, gives them places and targets, then turns control codes into a new highlight in
// enUIState and a sound request. Broker, sound requests, entities and enUIState are shared by all
// of this, so the fixture resets them. Taking the sounds also empties the list, so each check sees
// only new ones.
std::vector<std::string> sounds() { return sfTest::takeSoundRequests(); }

class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        enSoundManager::instance().requests.clear();
        enBroker::instance().setString(enName("Frontend/Misc/CarModel"), "CarJunior");
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
        enSoundManager::instance().requests.clear();
        enUIState::instance().setActive(0);
        enUIState::instance().setControl(0);
        enUIState::instance().setLastControl(0);
    }
    static enEgg* sprite() {
        auto* e = new enEgg();
        e->set2d(new en2d());
        return e;
    }
    /// An entity with an upgrade button in slot 0, started.
    static gaFrontendUpgradeButtonAI* button(int index = 0) {
        enEgg* e = sprite();
        auto* b = new gaFrontendUpgradeButtonAI();
        e->setBehaviour(0, b);
        // Set after setBehaviour, so the button has already started with its default index by now.
        b->index = index;
        return b;
    }
    static en2d* part(gaFrontendUpgradeButtonAI* b) { return b->entity.get()->part2d(); }
    static void tick(gaFrontendUpgradeButtonAI* b) { b->update(b->entity.get()); }
    /// Each drawn record as "frame:picture@x,y".
    static std::vector<std::string> drawn(gaFrontendUpgradeButtonAI* b) {
        std::vector<std::string> out;
        // One string is made for each picture, so a record with several gives several with the
        // same frame and position.
        for (const en2dEntry& r : part(b)->records())
            for (uint16_t i : r.indices)
                out.push_back(std::to_string(r.frame) + ":" + std::to_string(i) + "@" + std::to_string(int(r.position[0])) +
                              "," + std::to_string(int(r.position[1])));
        return out;
    }
};

// Three titles watch the same key and each compares it with its own id, so at most one of them
// shows.
TEST_F(UpgradeTest, OneTitleOfSeveralIsShownWhileTheKeyHoldsItsId) {
    const enName key("Test/Title/Which");
    enBroker::instance().setInt(key, 1);
    std::vector<enEgg*> eggs;
    std::vector<gaFrontendTitleAI*> titles;
    for (int id = 0; id < 3; ++id) {
        enXmlNode n(enName("gaFrontendTitleAI"));
        enPropertyList p(&n);
        p.writeText("Image*", key.text());
        p.writeInt("Image ID", id);
        eggs.push_back(sprite());
        titles.push_back(new gaFrontendTitleAI());
        titles.back()->readProperties(eggs.back(), &n);  // decides at once
        eggs.back()->setBehaviour(0, titles.back());
    }
    auto shown = [&] {
        std::vector<bool> v;
        for (enEgg* e : eggs) v.push_back(e->part2d()->flags2d & EN2D_VISIBLE);
        return v;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    enBroker::instance().setInt(key, 2);
    // While editors are open the titles ignore the changed key. Closing them is enough to apply
    // it, with no second write, because update looks at the current value.
    enBroker::instance().setInt(enUIState::keyEditorsOpen(), 1);
    for (int i = 0; i < 3; ++i) titles[size_t(i)]->update(eggs[size_t(i)]);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    enBroker::instance().setInt(enUIState::keyEditorsOpen(), 0);
    for (int i = 0; i < 3; ++i) titles[size_t(i)]->update(eggs[size_t(i)]);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}

// The 18 buttons form three groups of six: Perf from 1, Susp from 7 and Tyre from 13. Index 9 is
// the third of the second group, hence Susp3, while 0 and 19 lie outside and give an empty key.
TEST_F(UpgradeTest, ButtonNineReadsTheThirdSuspensionOfTheCarWithItsBadges) {
    gaFrontendUpgradeButtonAI* b = button(9);
    EXPECT_FALSE(part(b)->flags2d & EN2D_VISIBLE);  // hidden at start
    EXPECT_EQ(b->carName, "Junior");
    EXPECT_EQ(b->upgradeKey("Bought"), "Upgrades/Junior/Susp3/Bought");
    enBroker& k = enBroker::instance();
    k.setInt(enName("Upgrades/Junior/Susp3/Image"), 42);
    const struct {
        const char* what;
        bool bought, installed, available;
        std::vector<std::string> drawn;
    } rows[] = {
        {"locked", false, false, false, {"0:42@0,0", "1:13@-32,-32", "2:14@-32,-32"}},
        {"available to buy", false, false, true, {"0:42@0,0", "1:11@-32,-32"}},
        {"bought and installed", true, true, true, {"0:42@0,0", "1:12@-32,-32"}},
        {"bought, not installed", true, false, true, {"0:42@0,0"}},
    };
    // The picture comes first and the badge follows: 13 and 14 together while locked, 11 when it
    // can be bought, 12 when installed, none when bought but not installed.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        k.setBool(enName("Upgrades/Junior/Susp3/Bought"), r.bought);
        k.setBool(enName("Upgrades/Junior/Susp3/Installed"), r.installed);
        k.setBool(enName("Upgrades/Junior/Susp3/Available"), r.available);
        tick(b);
        EXPECT_EQ(drawn(b), r.drawn);
    }
    const struct {
        int index;
        const char* key;
    } keys[] = {{1, "Upgrades/Junior/Perf1/Image"}, {6, "Upgrades/Junior/Perf6/Image"}, {13, "Upgrades/Junior/Tyre1/Image"},
                {18, "Upgrades/Junior/Tyre6/Image"}, {0, ""}, {19, ""}};
    for (const auto& r : keys) {
        b->index = r.index;
        EXPECT_EQ(b->upgradeKey("Image"), r.key) << r.index;
    }
    tick(b);  // an index outside the grid draws no upgrade
    EXPECT_TRUE(drawn(b).empty());
}

TEST_F(UpgradeTest, ShortModelNamesNameNoCar) {
    // The car name is what follows the first three characters of the model, CarJunior giving
    // Junior, so three or fewer leave nothing. The name is read when a button starts, so every
    // model needs a new button.
    for (const char* model : {"", "Abc", "Ab"}) {
        enBroker::instance().setString(enName("Frontend/Misc/CarModel"), model);
        EXPECT_EQ(button(1)->carName, "") << model;
    }
}

TEST_F(UpgradeTest, HighlightPulsesGrowsAndShrinksTheButton) {
    gaFrontendUpgradeButtonAI* b = button(4);
    enUIState::instance().setActive(4);
    std::vector<float> scales, alphas;
    for (int i = 0; i < 5; ++i) {
        tick(b);
        scales.push_back(part(b)->records()[0].scale[0]);
        alphas.push_back(part(b)->records()[0].colour[3]);
    }
    // From 1.0 the scale gains 0.03 a tick and stops at 1.1, so the fourth step is only 0.01.
    const std::vector<float> grow = {1.03f, 1.06f, 1.09f, 1.1f, 1.1f};
    for (size_t i = 0; i < grow.size(); ++i) {
        EXPECT_NEAR(scales[i], grow[i], 1e-6) << i;
        // The phase is used before it advances by 0.19: the first tick uses 0 and gives 0.8, the
        // fifth uses 0.76 and gives about 0.97, which leaves the phase at 0.95.
        EXPECT_NEAR(alphas[i], std::min(1.0f, std::sin(0.19f * float(i)) * 0.25f + 0.8f), 1e-5) << i;
    }
    EXPECT_NEAR(b->phase, 0.95f, 1e-5);
    enUIState::instance().setActive(5);
    std::vector<float> shrink;
    for (int i = 0; i < 10; ++i) {
        tick(b);
        shrink.push_back(part(b)->records()[0].scale[0]);
    }
    // Shrinking takes 0.02 a tick from 1.1 to a floor of 0.92, reached after nine steps.
    EXPECT_NEAR(shrink[0], 1.08f, 1e-5);
    EXPECT_NEAR(shrink[8], 0.92f, 1e-5);
    EXPECT_NEAR(shrink[9], 0.92f, 1e-5);
    EXPECT_NEAR(b->phase, 0.95f, 1e-5);  // kept while not highlighted
    EXPECT_FLOAT_EQ(part(b)->records()[0].colour[3], 0.6f);
}

TEST_F(UpgradeTest, ButtonsFadeBySixthsAndGlideByAFifth) {
    gaFrontendUpgradeButtonAI* b = button(2);
    part(b)->colour[3] = 0;
    b->setTarget(100, 50, 0);
    // One tick covers a fifth of the remaining way, so 100 gives 20 and 50 gives 10, and adds a
    // sixth to the alpha.
    tick(b);
    EXPECT_NEAR(part(b)->colour[3], 1.0f / 6, 1e-6);
    EXPECT_FLOAT_EQ(part(b)->transform.m[3][0], 20);
    EXPECT_FLOAT_EQ(part(b)->transform.m[3][1], 10);
    // After 41 ticks of going a fifth of the way, about 0.01 of the 100 would still remain, so
    // reaching it exactly depends on the final snap.
    for (int i = 0; i < 40; ++i) tick(b);
    EXPECT_FLOAT_EQ(part(b)->colour[3], 1);
    EXPECT_FLOAT_EQ(part(b)->transform.m[3][0], 100);  // closer than 1: put there
    b->placeAt(7, 8, 0);
    EXPECT_FLOAT_EQ(part(b)->transform.m[3][0], 7);
    EXPECT_FLOAT_EQ(part(b)->colour[3], 1);
}

class UpgradeGridTest : public UpgradeTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first: it empties the broker and sets the car model that the
        // buttons read as they start.
        UpgradeTest::SetUp();
        // Nothing hands these buttons to the manager or numbers them here; it finds them itself
        // and gives out ids in the order they were made.
        for (int i = 0; i < 18; ++i) buttons.push_back(button());
        managerEgg = new enEgg();
        manager = new gaFrontendUpgradeButtonManagerAI();
        managerEgg->setBehaviour(0, manager);
    }
    // Only the manager is updated, so the buttons do not glide and their sprites stay where it
    // placed them. A held code in last marks the press as a repeat.
    void press(int code, int last = 0) {
        enUIState::instance().setControl(code);
        enUIState::instance().setLastControl(last);
        manager->update(managerEgg);
    }
    std::vector<gaFrontendUpgradeButtonAI*> buttons;
    enEgg* managerEgg = nullptr;
    gaFrontendUpgradeButtonManagerAI* manager = nullptr;
};

TEST_F(UpgradeGridTest, FirstUpdateNumbersTheButtonsAndLaysThemOutAroundTheHighlight) {
    enUIState::instance().setActive(9);
    press(0);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(buttons[size_t(i)]->index, i + 1);
        EXPECT_EQ(manager->cellIds[i], i + 1);
    }
    // Cell 9 is row (9 - 1) / 6 = 1 and column (9 - 1) % 6 = 2, both counted from 0.
    EXPECT_EQ(manager->cursorRow, 1);
    EXPECT_EQ(manager->cursorColumn, 2);
    // placed relative to cell 9 at once, then gliding to the fixed grid
    EXPECT_FLOAT_EQ(part(buttons[0])->transform.m[3][0], 110 - 168);
    EXPECT_FLOAT_EQ(part(buttons[0])->transform.m[3][1], 358 + 80);
    EXPECT_FLOAT_EQ(part(buttons[8])->transform.m[3][0], 110);
    EXPECT_FLOAT_EQ(part(buttons[8])->transform.m[3][1], 358);
    const struct {
        int button;
        float x, y;
    } grid[] = {{0, 110, 358}, {8, 278, 278}, {17, 530, 198}, {12, 110, 198}};
    // Targets count from cell 1 instead: button 8 gets 110 + 2 * 84 = 278 across and 358 - 80 =
    // 278 in height.
    for (const auto& g : grid) {
        EXPECT_FLOAT_EQ(buttons[size_t(g.button)]->target[0], g.x) << g.button;
        EXPECT_FLOAT_EQ(buttons[size_t(g.button)]->target[1], g.y) << g.button;
        EXPECT_TRUE(buttons[size_t(g.button)]->shown);
    }
    EXPECT_EQ(enUIState::instance().active(), 9);
}

TEST_F(UpgradeGridTest, NavigationMovesTheHighlightAndRefusesAtTheEdgesOnce) {
    enUIState::instance().setActive(18);
    press(0);
    const struct {
        const char* what;
        int code, last;
        int active;
        std::vector<std::string> sounds;
    } rows[] = {
        {"down on the bottom row", EN_UI_DOWN, 0, 18, {"Frontend/ButtonDisabled"}},
        {"held down: silent", EN_UI_DOWN, EN_UI_DOWN_HELD, 18, {}},
        {"right at the last column", EN_UI_RIGHT, 0, 18, {"Frontend/ButtonDisabled"}},
        {"held right: silent", EN_UI_RIGHT, EN_UI_RIGHT_HELD, 18, {}},
        {"held down after right refuses aloud", EN_UI_RIGHT, EN_UI_DOWN_HELD, 18, {"Frontend/ButtonDisabled"}},
        {"up", EN_UI_UP, 0, 12, {"Frontend/ButtonClick"}},
        {"left", EN_UI_LEFT, 0, 11, {"Frontend/ButtonClick"}},
        {"up", EN_UI_UP, 0, 5, {"Frontend/ButtonClick"}},
        {"up on the top row", EN_UI_UP, 0, 5, {"Frontend/ButtonDisabled"}},
        {"select moves nothing", EN_UI_SELECT, 0, 5, {}},
    };
    // The highlight carries over from row to row, so their order matters: 18, up to 12, left to
    // 11, up to 5. A refusal is silent only when last is the held code of the same direction.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        press(r.code, r.last);
        EXPECT_EQ(enUIState::instance().active(), r.active);
        EXPECT_EQ(sounds(), r.sounds);
        EXPECT_EQ(enUIState::instance().control(), 0);
    }
    EXPECT_FLOAT_EQ(buttons[4]->target[0], 446);  // targets stay on the fixed grid
}

TEST_F(UpgradeGridTest, HighlightOutsideTheGridStartsAtTheFirstCell) {
    enUIState::instance().setActive(40);
    press(EN_UI_DOWN);
    // Highlight 40 names no cell, so the layout falls back to row 0, column 0, and cell 1 is
    // placed at 110, 358, already on its target.
    EXPECT_EQ(manager->cursorRow, 0);
    EXPECT_EQ(manager->cursorColumn, 0);
    EXPECT_EQ(enUIState::instance().active(), 40);  // past the grid's ids: no navigation
    EXPECT_FLOAT_EQ(part(buttons[0])->transform.m[3][0], 110);
    EXPECT_FLOAT_EQ(part(buttons[0])->transform.m[3][1], 358);
}

// With no buttons there is no cell to move to: the highlight ends at 0, not 4, and the refusal
// sound is requested. The manager's first update does both the layout and the navigation.
TEST_F(UpgradeTest, EmptyGridRefusesEveryMove) {
    enEgg* e = new enEgg();
    auto* m = new gaFrontendUpgradeButtonManagerAI();
    e->setBehaviour(0, m);
    enUIState::instance().setActive(3);
    enUIState::instance().setControl(EN_UI_RIGHT);
    m->update(e);
    EXPECT_EQ(enUIState::instance().active(), 0);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Frontend/ButtonDisabled"});
}

}  // namespace
