// Menu rows and the menu list: highlight navigation with its sounds, the drawn forms, the fade and
// glide, the scrolling window and its arrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"
#include "game/ui/gaFrontendMenuButtonAI.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"
#include "game/ui/gaMenuArrow.h"
#include "tests/support/uiFontRig.h"
#include "tests/support/soundRequests.h"

namespace {

std::vector<std::string> sounds() { return sfTest::takeSoundRequests(); }

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        enSoundManager::instance().requests.clear();
        // The width of 300 enters the label position expected in the forms test: the label is
        // centred on 300 / 2.
        rig.banks.addFont("Test/Menu/RowBackground", 300, 30, 300, 0, 0);
        rig.banks.addFontId(2, 10, 20, 5);
    }
    // Nothing here touches enUIState directly, so a test has to set the highlight, and any control
    // code it relies on, before it updates a row.
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
        enSoundManager::instance().requests.clear();
    }
    // A row entity named "Row<i>" whose slot 0 holds a menu button with the label.
    enEgg* row(int i, const char* label) {
        enEgg* egg = new enEgg();
        egg->set2d(new en2d());
        egg->part2d()->setModel(enResourceRef::fromPath("Test/Menu/RowBackground"));
        // The list looks rows up by name, so a row must exist under its name before addButton is
        // called for it.
        egg->setName(enName(("Row" + std::to_string(i)).c_str()));
        auto* b = new gaFrontendMenuButtonAI();
        b->configure(egg, enName(), label, 2, 0, 0, 0, 0, 1, 1, false, true);
        egg->setBehaviour(0, b);
        b->start(egg);
        return egg;
    }
    gaFrontendMenuButtonAI* button(enEgg* egg) { return gaFrontendMenuButtonManagerAI::buttonOf(egg); }
    // A member, so the font banks are in place before SetUp adds to them and stay until after
    // TearDown has cleared the entities.
    sfTest::UiBanksInstalled rig;
};

TEST_F(MenuTest, HighlightedRowMovesTheHighlightAndRefusesAtTheEnds) {
    enEgg* e = row(1, "AB");
    gaFrontendMenuButtonAI* b = button(e);
    enUIState& ui = enUIState::instance();
    // Makes row 3 the last row, where down has to be refused.
    ui.setNumButtons(3);
    // As the labels show, code 1 is down, 7 is up and 4 is select. A last code of 11 marks a held
    // down and 10 a held up, which silences the refusal.
    const struct {
        const char* what;
        int active, code, last, wantActive;
        std::vector<std::string> sounds;
    } rows[] = {
        {"down moves and clicks", 2, 1, 0, 3, {"Frontend/ButtonClick"}},
        {"down on the last row refuses", 3, 1, 0, 3, {"Frontend/ButtonNegative"}},
        {"held down into the end is silent", 3, 1, 11, 3, {}},
        {"up on row 1 refuses", 1, 7, 0, 1, {"Frontend/ButtonNegative"}},
        {"held up into the top is silent", 1, 7, 10, 1, {}},
        {"up moves", 2, 7, 0, 1, {"Frontend/ButtonClick"}},
        {"select is cleared and moves nothing", 2, 4, 0, 2, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // One button plays every row in turn: its number follows the highlight, so it is always
        // the highlighted row that handles the code.
        b->buttonNumber = r.active;
        ui.setActive(r.active);
        ui.setControl(r.code);
        ui.setLastControl(r.last);
        b->update(e);
        EXPECT_EQ(ui.active(), r.wantActive);
        // A highlighted row uses up the code whether it moved, refused or did nothing, so no other
        // control acts on the same press.
        EXPECT_EQ(ui.control(), 0);
        EXPECT_EQ(sounds(), r.sounds);
    }
}

TEST_F(MenuTest, HighlightZeroCountsAsHighlightedButLeavesControl) {
    enEgg* e = row(1, "AB");
    gaFrontendMenuButtonAI* b = button(e);
    b->buttonNumber = 0;
    enUIState::instance().setActive(0);
    enUIState::instance().setControl(1);
    b->update(e);
    EXPECT_EQ(enUIState::instance().control(), 1);
    EXPECT_EQ(e->part2d()->records()[0].indices.size(), 1u);  // the background: highlighted form
    // The phase starts at 0 and grows by 0.19 per tick while highlighted, a second sign that 0
    // matched 0.
    EXPECT_NEAR(b->pulsePhase, 0.19f, 1e-6f);
}

TEST_F(MenuTest, FormsDrawBackgroundAndLabelColours) {
    enEgg* e = row(1, "AB");
    gaFrontendMenuButtonAI* b = button(e);
    b->buttonNumber = 1;
    // The two highlighted cases come first. A highlight on 2 leaves button 1 in its normal form.
    const struct {
        const char* what;
        bool enabled;
        int active;
        bool background;
        float textColour[4];
        float dx;
    } rows[] = {
        {"highlighted enabled", true, 1, true, {1, 1, 1, 1}, -8},
        {"highlighted disabled", false, 1, true, {0.6f, 0.2f, 0.2f, 0.8f}, -8},
        {"normal enabled", true, 2, false, {1, 1, 1, 0.5f}, 0},
        {"normal disabled", false, 2, false, {0.6f, 0.2f, 0.2f, 0.5f}, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        b->enabled = r.enabled;
        // enabled is written straight into the field here, so the change count is raised with it
        // to tell the button that its contents differ.
        ++b->changeCount;
        enUIState::instance().setActive(r.active);
        b->update(e);
        const auto& recs = e->part2d()->records();
        // A record without indices draws nothing, so the right resource alone does not prove that
        // the background is shown.
        const bool image = recs[0].resource == enResourceRef::fromPath("Test/Menu/RowBackground") && !recs[0].indices.empty();
        EXPECT_EQ(image, r.background);
        // The label is the last record that draws something; the loop steps back over trailing
        // records with no indices and stops at 0 at the latest.
        size_t at = recs.size() - 1;
        while (at > 0 && recs[at].indices.empty()) --at;
        const en2dEntry& label = recs[at];
        // Two indices for the two letters of "AB". The background has only one, so this also
        // proves that the search ended on the label.
        ASSERT_EQ(label.indices.size(), 2u);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(label.colour[i], r.textColour[i]);
        // The label is 20 wide, so it starts at 140 in the normal form and at 132 when
        // highlighted.
        EXPECT_FLOAT_EQ(label.position[0], 150 - 10 + r.dx);  // 300/2 - 20/2 + dx
        EXPECT_FLOAT_EQ(label.scale[0], r.background ? 1.14f : 1.0f);
        // The shared enabled key is checked for the highlighted form alone, as it describes the
        // row that holds the highlight.
        if (r.active == 1) {
            EXPECT_EQ(enBroker::instance().getBool(enUIState::keyEnabled()), r.enabled);
        }
    }
}

TEST_F(MenuTest, PulseWrapsAtTwoPiAndCapsAtOne) {
    enEgg* e = row(1, "AB");
    gaFrontendMenuButtonAI* b = button(e);
    b->buttonNumber = 1;
    enUIState::instance().setActive(1);
    b->pulsePhase = 6.2f;
    b->update(e);
    // 6.2 + 0.19 = 6.39 passes a full turn, and the excess of about 0.107 is kept. Restarting at 0
    // would make the pulse jump.
    EXPECT_NEAR(b->pulsePhase, 6.39f - 6.2831855f, 1e-5f);
    b->pulsePhase = 1.5707964f;  // sin 1 gives 1.05: capped
    b->update(e);
    EXPECT_FLOAT_EQ(b->pulseAlpha, 1.0f);
}

TEST_F(MenuTest, RowsFadeByDistanceAndGlideByAFifth) {
    enEgg* e = row(1, "AB");
    gaFrontendMenuButtonAI* b = button(e);
    // A number other than the active one keeps the row in its normal form while it fades.
    b->buttonNumber = 5;
    enUIState::instance().setActive(1);
    const float at[3] = {100, 100, 0};
    // placeRow puts the row at its spot at once, whereas setRowTarget below only sets where it
    // glides to.
    b->placeRow(at, true, 2);
    // Alpha starts at 1 so that one tick towards 0.5 can be measured: 1 - 0.5 / 6 is about 0.917.
    e->part2d()->colour[3] = 1;
    const float to[3] = {200, 100, 0};
    b->setRowTarget(to, true, 2);
    b->update(e);
    EXPECT_FLOAT_EQ(e->part2d()->transform.m[3][0], 120);          // + 100 x 0.2
    EXPECT_FLOAT_EQ(e->part2d()->colour[3], 1 + (0.5f - 1) / 6);  // eased by a sixth
    for (int i = 0; i < 200; ++i) b->update(e);
    EXPECT_FLOAT_EQ(e->part2d()->transform.m[3][0], 200);
    EXPECT_FLOAT_EQ(e->part2d()->colour[3], 0.5f);
    // A row that is not shown fades to 0 even at distance 0.
    b->setRowTarget(to, false, 0);
    for (int i = 0; i < 200; ++i) b->update(e);
    EXPECT_FLOAT_EQ(e->part2d()->colour[3], 0.0f);
}

TEST_F(MenuTest, ListWindowScrollsAndShowsArrows) {
    gaFrontendMenuButtonManagerAI list;
    // The list has no entity of its own in these tests, so start and update must accept nullptr.
    list.start(nullptr);
    enUIState::instance().setActive(3);
    for (int i = 1; i <= 10; ++i) row(i, "AB");
    for (int i = 1; i <= 10; ++i) list.addButton(enName(("Row" + std::to_string(i)).c_str()), true);
    EXPECT_EQ(list.count(), 10);
    EXPECT_EQ(enUIState::instance().numButtons(), 10);
    // The three results fit first = active - 3 with an upper limit of 10 - 6 = 4: row 4 gives 1,
    // row 10 would give 7 and is held at 4, and row 1 gives -2, as there is no lower limit at 0.
    const struct {
        const char* what;
        int active, first;
        bool up, down;
    } rows[] = {
        {"row 4 scrolls by one", 4, 1, true, true},
        {"row 10 stops at n - 6", 10, 4, true, false},
        {"a jump to row 1 goes negative", 1, -2, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        enUIState::instance().setActive(r.active);
        for (int t = 0; t < 12; ++t) list.update(nullptr);
        EXPECT_EQ(list.first(), r.first);
        // Up shows when rows lie before the window (first above 0), down when first + 6 is still
        // below 10. At first = 4 the sum is 10, so down goes dark.
        EXPECT_EQ(list.upArrow()->highlight() > 0, r.up);
        EXPECT_EQ(list.downArrow()->highlight() > 0, r.down);
    }
    // f = -2: row 1 stands in slot 0
    enEgg* first = enEggManager::instance().findByName(enName("Row1"));
    EXPECT_FLOAT_EQ(button(first)->target[1], 240);
    EXPECT_TRUE(button(first)->shown);

    enBroker::instance().setBool(enName("Frontend/DisableArrows"), true);
    // With the flag set one tick is enough to darken both arrows, although the down arrow was lit
    // just before.
    list.update(nullptr);
    EXPECT_EQ(list.upArrow()->highlight(), 0);
    EXPECT_EQ(list.downArrow()->highlight(), 0);
}

TEST_F(MenuTest, AddedRowsStartOnTheSlantAndFourRowsShowNoArrow) {
    gaFrontendMenuButtonManagerAI list;
    list.start(nullptr);
    enUIState::instance().setActive(1);
    for (int i = 1; i <= 4; ++i) row(i, "AB");
    // Row 2 is added as disabled, which is checked further down.
    for (int i = 1; i <= 4; ++i) list.addButton(enName(("Row" + std::to_string(i)).c_str()), i != 2);
    // Row 1 starts at (88, 336) and row 4 at (64, 246). Over three rows x falls by 24 and y by 90,
    // or 8 and 30 per row, which gives the slant.
    const struct {
        int e;
        float x, y;
    } placed[] = {{1, 120 - 8 - 24, 240 + 72 + 6 * 4}, {4, 120 - 32 - 24, 240 - 36 + 6 * 7}};
    for (const auto& p : placed) {
        enEgg* egg = enEggManager::instance().findByName(enName(("Row" + std::to_string(p.e)).c_str()));
        EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][0], p.x);
        EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][1], p.y);
        // Buttons are numbered from 1 in the order they were added.
        EXPECT_EQ(button(egg)->buttonNumber, p.e);
    }
    EXPECT_FALSE(button(enEggManager::instance().findByName(enName("Row2")))->enabled);
    list.update(nullptr);
    EXPECT_EQ(list.upArrow()->highlight(), 0);
    EXPECT_EQ(list.downArrow()->highlight(), 0);

    // This entity has a name but neither a 2D part nor a button. addButton must leave it out, and
    // the count stays at 4.
    enEgg* bare = new enEgg();
    bare->setName(enName("NoPart"));
    list.addButton(enName("NoPart"), true);
    EXPECT_EQ(list.count(), 4);
}

}  // namespace
