// The EGG editor driven headless on lists built in code: the editors-open count, list and EGG
// commands through the scripted name dialog, paste names, stepping, snaps, and empty lists.
#include <gtest/gtest.h>

#include <string>

#include "app/ui/wsUiBackend.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enView.h"
#include "tools/wsEggEditor.h"

namespace {

// Runs the EGG editor without a window and checks the descriptor lists, the broker entries and the
// camera it leaves behind. A test fills the list registry, opens an editor, selects rows by
// clicking and then sends commands or user messages. Commands that ask for a name take it from
// answers queued in the scripted UI beforehand, so queueing must come before the command. The
// editor works on the registry's own lists, which is why results are read back from there.
const enName kEditorsOpen("Editing/EditorsOpen");

// The scripted UI is installed first and taken out again in TearDown, before the ui member goes
// away. The three shared stores are emptied on both sides, so lists and the open count do not leak
// between tests.
struct EggEditorFixture : ::testing::Test {
    wsScriptedUi ui;
    void SetUp() override {
        wsUiBackend::install(&ui);
        enBroker::instance().clear();
        enEggListRegistry::instance().clear();
        enEggManager::instance().clear();
    }
    void TearDown() override {
        wsUiBackend::install(nullptr);
        enEggListRegistry::instance().clear();
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    // A list of EGGs named as given, at x = 0, 1, 2, ...
    static void makeList(const char* name, std::initializer_list<const char*> eggs) {
        enEggDescriptorList* list = enEggListRegistry::instance().createList(enName(name));
        float x = 0.0f;
        for (const char* e : eggs) {
            enEggDescriptor* d = enEggDescriptor::constructInList(*list);
            d->name = enName(e);
            d->transform3d = enMatrix44::identity();
            // Row 3 of the matrix holds the position, so the EGGs stand one unit apart along x.
            d->transform3d.m[3][0] = x;
            x += 1.0f;
        }
    }
    static enEggDescriptorList& listOf(const char* name) { return *enEggListRegistry::instance().findList(enName(name)); }
    // Returns the first row whose column 0 equals the text, or -1 if there is none.
    static int32_t rowOf(wsUIListView& l, const char* text) {
        char b[256];
        for (int32_t i = 0; i < l.itemCount(); ++i)
            if (l.getItemText(i, 0, b, sizeof b) && std::string(b) == text) return i;
        return -1;
    }
    void pick(wsEggEditor& e, const char* list) { e.clickRow(wsEggEditor::LISTS, rowOf(e.lists(), list)); }
    // Queues one typed name and one press of OK, enough for a single name dialog.
    void name(const char* typed) {
        ui.controlValues.push_back({wsEggNameDialog::kEdit, std::string(typed), std::nullopt});
        ui.dialogButtons.push_back(wsEggNameDialog::kOk);
    }
};

TEST_F(EggEditorFixture, EditorsOpenCountsOpenEditorsAndTheCameraComesBackWithPositionZero) {
    enView& view = enViewSet::instance().view(0);
    view.transform = enMatrix44::identity();
    // With the identity as the saved view, a camera merely reset on closing would pass too; the
    // turned row makes the difference visible.
    view.transform.m[0][0] = 0.0f, view.transform.m[0][2] = 1.0f;  // a turned camera
    view.transform.m[3][0] = 5.0f, view.transform.m[3][1] = 6.0f;
    const enMatrix44 saved = view.transform;
    wsEggEditor a, b;
    struct Step {
        const char* what;
        wsEggEditor* editor;
        bool open;
        int32_t count;
    };
    // An editor counts once however often it is opened, and closing one that is already closed
    // takes nothing off, so the count ends at 0 and not below.
    const Step steps[] = {{"first opens", &a, true, 1}, {"second opens", &b, true, 2}, {"first again: nothing", &a, true, 2},
                          {"first closes", &a, false, 1}, {"second closes", &b, false, 0}, {"an extra close", &b, false, 0},
                          {"and another", &a, false, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.open) EXPECT_TRUE(s.editor->open(WS_NO_WINDOW));
        else s.editor->close();
        EXPECT_EQ(enBroker::instance().getInt(kEditorsOpen), s.count);
    }
    EXPECT_FALSE(enBroker::instance().getBool(enName("Editing/Eggs")));
    // Rows 0 to 2, the rotation, come back as saved. The position does not: the 5 and 6 set above
    // end as 0.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(view.transform.m[r][c], saved.m[r][c]);
    EXPECT_EQ(view.transform.m[3][0], 0.0f);
    EXPECT_EQ(view.transform.m[3][1], 0.0f);
    EXPECT_EQ(view.transform.m[3][3], 1.0f);
}

TEST_F(EggEditorFixture, OpeningPublishesTheHelpLinesAndTitleFollowsTheSelection) {
    makeList("Crates", {"A", "B"});
    wsEggEditor e;
    ASSERT_TRUE(e.open(WS_NO_WINDOW));
    const enStringList* help = enBroker::instance().getStringList(enName("Editing/AIHelp"));
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->size(), 4u);
    EXPECT_STREQ((*help)[3].c_str(), "(Edit Egg to Alter Time)");
    EXPECT_EQ(e.title(), "Egg Editor");
    // With a list but no EGG chosen, the title names the list alone.
    pick(e, "Crates");
    EXPECT_EQ(e.title(), "EggList [Crates]");
    // Row 1 is B, which makeList put at x = 1; the position text and the focus entry below both
    // follow from this click.
    e.clickRow(wsEggEditor::EGGS, 1);
    EXPECT_EQ(e.title(), "EggList [Crates], Egg [B]");
    char pos[64];
    e.eggView().getItemText(0, 1, pos, sizeof pos);
    EXPECT_STREQ(pos, "[1.00 0.00 0.00]");
    const enStringList* focus = enBroker::instance().getStringList(enName("Editing/EggsFocus"));
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(focus->size(), 1u);
    EXPECT_STREQ((*focus)[0].c_str(), "B");
    ASSERT_NE(e.cursor(), nullptr);
    // Shadows stand for the whole list, not just for the selected EGG.
    EXPECT_EQ(e.cursor()->shadows().size(), 2u);
    e.close();
}

TEST_F(EggEditorFixture, PastingTwiceGivesCopyOfAThenCopyOfCopyOfA) {
    makeList("L", {"A"});
    wsEggEditor e;
    e.open(WS_NO_WINDOW);
    pick(e, "L");
    e.clickRow(wsEggEditor::EGGS, 0);
    e.command(wsEggEditor::EGG_COPY);
    e.command(wsEggEditor::EGG_PASTE);
    // No new copy command comes between the pastes, yet the second name gains another prefix, so
    // the two pasted EGGs do not share a name.
    e.command(wsEggEditor::EGG_PASTE);
    enEggDescriptorList& l = listOf("L");
    ASSERT_EQ(l.size(), 3u);
    EXPECT_STREQ(l[1]->name.text(), "Copy of A");
    EXPECT_STREQ(l[2]->name.text(), "Copy of Copy of A");
    e.close();
}

TEST_F(EggEditorFixture, SteppingWrapsBothWaysAndStartsAtTheFirst) {
    makeList("L", {"A", "B", "C"});
    wsEggEditor e;
    e.open(WS_NO_WINDOW);
    pick(e, "L");
    struct Step {
        const char* what;
        int message;
        int32_t index;
    };
    // Message 3 steps forward and 4 steps back. With three EGGs, forward from index 2 gives 0 and
    // back from 0 gives 2.
    const Step steps[] = {{"no current EGG: the first", 3, 0}, {"next", 3, 1}, {"next", 3, 2}, {"past the last: the first", 3, 0},
                          {"back from the first: the last", 4, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        e.sendUser(s.message);
        EXPECT_EQ(e.currentIndex(), s.index);
        // Stepping moves the selection instead of adding to it.
        EXPECT_EQ(e.eggs().selectedCount(), 1);
    }
    e.close();
}

TEST_F(EggEditorFixture, AnEmptyListSelectedSteppedFocusedPastedAndHatchedReadsNoDescriptor) {
    wsEggEditor e;
    e.open(WS_NO_WINDOW);
    makeList("Full", {"A"});
    name("Empty");
    e.command(wsEggEditor::LIST_NEW);
    ASSERT_NE(enEggListRegistry::instance().findList(enName("Empty")), nullptr);
    pick(e, "Full");
    e.clickRow(wsEggEditor::EGGS, 0);
    // A is copied while Full is still picked, so the buffer has something to paste once the empty
    // list is current.
    e.command(wsEggEditor::EGG_COPY);
    pick(e, "Empty");
    // The messages, camera commands, hatch and floor snap run while the list has no EGG at all;
    // the paste comes last because it ends that state.
    for (int m : {3, 4, 5, 6, 7, 2}) e.sendUser(m);
    for (int c = wsEggEditor::CAMERA_FIRST; c <= wsEggEditor::CAMERA_LAST; ++c) e.command(c);
    e.command(wsEggEditor::EGG_HATCH);
    e.command(wsEggEditor::SNAP_FLOOR);
    e.command(wsEggEditor::EGG_PASTE);
    EXPECT_EQ(listOf("Empty").size(), 1u);  // the buffered A
    // Pasting adds the EGG without making it current.
    EXPECT_EQ(e.currentIndex(), -1);
    e.clickRow(wsEggEditor::EGGS, 5);  // a row that is not there
    e.command(wsEggEditor::EGG_EDIT);
    e.close();
}

TEST_F(EggEditorFixture, GridSnapFloorsOnlyTheAxesWithAFlagAndASpacing) {
    makeList("L", {"A", "B", "C"});
    enEggDescriptorList& l = listOf("L");
    // Negative values tell flooring from truncation: with spacing 1, -3.5 must go to -4, not -3.
    // The values -3 and 2 already lie on the grid and stay.
    const float xs[3] = {-3.5f, -3.0f, 2.0f};
    for (int i = 0; i < 3; ++i) {
        l[size_t(i)]->transform3d.m[3][0] = xs[i];
        l[size_t(i)]->transform3d.m[3][1] = 0.75f;
        l[size_t(i)]->transform3d.m[3][2] = 0.75f;
        // Starts off 1 so that the last check can see the snap set this element to 1.
        l[size_t(i)]->transform3d.m[3][3] = 0.5f;
    }
    wsEggEditor e;
    e.open(WS_NO_WINDOW);
    pick(e, "L");
    // The third argument adds the row to the selection, so the snap reaches all three EGGs.
    for (int i = 0; i < 3; ++i) e.clickRow(wsEggEditor::EGGS, i, true);
    e.options().gridAxes = 1 | 4;  // X and Z flagged, Y not
    e.options().gridSpacing[0] = 1.0f;
    // Y has a spacing but no flag, the reverse of Z, so each of the two conditions is tested
    // alone.
    e.options().gridSpacing[1] = 1.0f;
    e.options().gridSpacing[2] = 0.0f;  // flagged but spacing 0: left alone
    e.command(wsEggEditor::SNAP_GRID);
    const float want[3] = {-4.0f, -3.0f, 2.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l[size_t(i)]->transform3d.m[3][0], want[i]);
        EXPECT_EQ(l[size_t(i)]->transform3d.m[3][1], 0.75f);
        EXPECT_EQ(l[size_t(i)]->transform3d.m[3][2], 0.75f);
        EXPECT_EQ(l[size_t(i)]->transform3d.m[3][3], 1.0f);
    }
    e.close();
}

TEST_F(EggEditorFixture, FloorSnapWithNothingBelowAndNearSnapNoOpsLeaveEggsInPlace) {
    makeList("L", {"A", "B"});
    wsEggEditor e;
    e.open(WS_NO_WINDOW);
    pick(e, "L");
    e.clickRow(wsEggEditor::EGGS, 0);
    // There is nothing under the EGG to land on, so it keeps its place.
    e.command(wsEggEditor::SNAP_FLOOR);
    EXPECT_EQ(listOf("L")[0]->transform3d.m[3][0], 0.0f);
    EXPECT_EQ(listOf("L")[0]->transform3d.m[3][1], 0.0f);
    struct Case {
        const char* what;
        float distance;
        bool both;
        float bx;
    };
    // A stands at x = 0 and B at x = 1. Only the last case has both two selected EGGs and a reach
    // above zero; the gap of 1 is within 5, so B moves onto A.
    const Case cases[] = {{"one selected", 5.0f, false, 1.0f}, {"distance 0", 0.0f, true, 1.0f}, {"both, close enough", 5.0f, true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // B goes back to x = 1 before each case, so a case does not depend on the one before.
        listOf("L")[1]->transform3d.m[3][0] = 1.0f;
        e.options().snapDistance = c.distance;
        // A plain click starts the selection again with A alone; B joins it only when the case
        // asks for both.
        e.clickRow(wsEggEditor::EGGS, 0);
        if (c.both) e.clickRow(wsEggEditor::EGGS, 1, true);
        e.command(wsEggEditor::SNAP_NEAR);
        EXPECT_EQ(listOf("L")[1]->transform3d.m[3][0], c.bx);
    }
    e.close();
}

TEST_F(EggEditorFixture, EditListToItsOwnOrATakenNameChangesNothingCopyListReplaces) {
    makeList("One", {"A"});
    makeList("Two", {"B", "C"});
    wsEggEditor e;
    e.open(WS_NO_WINDOW);
    pick(e, "One");
    // Renaming to the list's own name, and then to one already in use, must leave both lists with
    // their EGGs: 1 in One and 2 in Two.
    name("One");
    e.command(wsEggEditor::LIST_EDIT);
    name("Two");
    e.command(wsEggEditor::LIST_EDIT);
    EXPECT_EQ(listOf("One").size(), 1u);
    EXPECT_EQ(listOf("Two").size(), 2u);
    name("Three");
    e.command(wsEggEditor::LIST_EDIT);
    // A free name moves the list: the old name is gone and its single EGG is found under Three.
    EXPECT_EQ(enEggListRegistry::instance().findList(enName("One")), nullptr);
    EXPECT_EQ(listOf("Three").size(), 1u);
    // Unlike renaming, copying onto a taken name replaces that list: Two held B and C and now
    // holds only A. The source is the list just renamed, which is still the chosen one.
    name("Two");
    e.command(wsEggEditor::LIST_COPY);
    ASSERT_EQ(listOf("Two").size(), 1u);
    EXPECT_STREQ(listOf("Two")[0]->name.text(), "A");
    // Only the button is queued here; a cancelled dialog leaves the lists as they were.
    ui.dialogButtons.push_back(wsEggNameDialog::kCancel);
    e.command(wsEggEditor::LIST_COPY);
    EXPECT_EQ(listOf("Two").size(), 1u);
    e.close();
}

TEST_F(EggEditorFixture, NewEggRenameAndRemove) {
    makeList("L", {"A"});
    wsEggEditor e;
    e.open(WS_NO_WINDOW);
    pick(e, "L");
    name("Fresh");
    e.command(wsEggEditor::EGG_NEW);
    ASSERT_EQ(listOf("L").size(), 2u);
    // A new EGG goes to the end of the list, after A.
    EXPECT_STREQ(listOf("L")[1]->name.text(), "Fresh");
    e.clickRow(wsEggEditor::EGGS, 1);
    name("Renamed");
    e.command(wsEggEditor::EGG_RENAME);
    EXPECT_STREQ(listOf("L")[1]->name.text(), "Renamed");
    e.clickRow(wsEggEditor::EGGS, 0);
    e.clickRow(wsEggEditor::EGGS, 1, true);
    // One command removes the whole selection, here both EGGs, and the rows of the view go with
    // them.
    e.command(wsEggEditor::EGG_REMOVE);
    EXPECT_TRUE(listOf("L").empty());
    EXPECT_EQ(e.eggs().itemCount(), 0);
    e.close();
}

}  // namespace
