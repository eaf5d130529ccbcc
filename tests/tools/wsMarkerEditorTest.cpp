// The marker editor driven headless through the scripted UI: list commands onto taken names, the
// "C" column, stepping, reverse, paste, snaps, the marker dialogs, view and camera modes.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "app/ui/wsUiBackend.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "tools/wsMarkerEditor.h"

namespace {

// Tests queue their dialog answers in ui first and then call editor.command(), which takes them
// while it runs. ui is declared before editor, so it is destroyed after it. The broker, the marker
// lists and the eggs are shared by the whole process and are therefore emptied before and after
// each test.
struct MarkerEditorFixture : ::testing::Test {
    wsScriptedUi ui;
    wsMarkerEditor editor;
    void SetUp() override {
        wsUiBackend::install(&ui);
        enBroker::instance().clear();
        enMarkerListRegistry::instance().clear();
        enEggManager::instance().clear();
    }
    void TearDown() override {
        // Closing comes first, while the scripted UI is still installed and the lists and eggs
        // that the editor works on still exist.
        editor.close();
        wsUiBackend::install(nullptr);
        enMarkerListRegistry::instance().clear();
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    /// A list of markers at x = the values given (y, z 0).
    static enMarkerList* makeList(const char* name, std::vector<float> xs) {
        // The registry keeps the list, so the returned pointer holds only until the list is
        // removed or the registry cleared.
        enMarkerList* list = enMarkerListRegistry::instance().create(enName(name));
        for (float x : xs) list->append(enMarker{x, 0, 0, 0, 0, 0});
        return list;
    }
    // A missing list and an empty one both give an empty result, so a test that needs a list to be
    // gone must ask the registry itself.
    static std::vector<float> xsOf(const char* name) {
        std::vector<float> out;
        if (const enMarkerList* l = enMarkerListRegistry::instance().find(enName(name)))
            for (const enMarker& m : l->markers) out.push_back(m.x);
        return out;
    }
    // Reads column 0 only. A row whose text can't be read is left out, which would shift the
    // positions of those after it.
    static std::vector<std::string> rows(wsUIListView& l) {
        std::vector<std::string> out;
        char b[300];
        for (int32_t i = 0; i < l.itemCount(); ++i)
            if (l.getItemText(i, 0, b, sizeof b)) out.emplace_back(b);
        return out;
    }
    // Gives the first row with exactly this text, or -1 when there is none.
    static int32_t rowOf(wsUIListView& l, const char* t) {
        const std::vector<std::string> r = rows(l);
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i] == t) return int32_t(i);
        return -1;
    }
    // The row is looked up by its text, so tests don't depend on the order in which lists are
    // shown. A failed ASSERT here leaves this helper only, and the test carries on.
    void openOn(const char* list) {
        ASSERT_TRUE(editor.open(WS_NO_WINDOW));
        editor.clickRow(wsMarkerEditor::LISTS, rowOf(editor.lists(), list));
    }
    // The first click replaces the old selection and the later ones add to it, so select({0, 2})
    // ends with exactly those two rows. An empty list clicks nothing and leaves the selection
    // alone.
    void select(std::initializer_list<int32_t> rowsChosen) {
        bool first = true;
        for (int32_t r : rowsChosen) {
            editor.clickRow(wsMarkerEditor::MARKERS, r, !first);
            first = false;
        }
    }
    // Queues the typed text and the OK press for one name dialog. It has to come before the
    // command that opens the dialog, once per command.
    void name(const char* typed) {
        ui.controlValues.push_back({wsEggNameDialog::kEdit, std::string(typed), std::nullopt});
        ui.dialogButtons.push_back(wsEggNameDialog::kOk);
    }
};

TEST_F(MarkerEditorFixture, OpeningBuildsTheCursorRaisesItsFlagAndNeverListsTheCopyBuffer) {
    makeList("CentreLine", {0, 1, 2});
    openOn("CentreLine");
    enEgg* cursor = enEggManager::instance().findByName(enName("enCursor"));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->behaviour(0), editor.cursor());
    EXPECT_TRUE(enBroker::instance().getBool(enName("Editing/Markers")));
    // The cursor holds one shadow for each of the three markers.
    EXPECT_EQ(editor.cursor()->shadows().size(), 3u);
    EXPECT_EQ(editor.title(), "Markers [CentreLine]");
    select({1});
    // The number after the dash is the zero-based row of the marker, not a count.
    EXPECT_EQ(editor.title(), "Markers [CentreLine]-1");
    editor.command(wsMarkerEditor::MARKER_COPY);
    EXPECT_TRUE(editor.copyFilled());
    // The refresh rebuilds the rows after the copy buffer was filled, which is when the buffer
    // could show up among them. It also drops the chosen list, so the title loses its brackets.
    editor.command(wsMarkerEditor::VIEW_REFRESH);
    EXPECT_EQ(rows(editor.lists()), std::vector<std::string>{"CentreLine"});
    EXPECT_EQ(editor.title(), "Markers");
    editor.close();
    EXPECT_FALSE(enBroker::instance().getBool(enName("Editing/Markers")));
}

TEST_F(MarkerEditorFixture, NewAndEditListOntoATakenNameKeepBothCopyListReplaces) {
    makeList("CentreLine", {0, 1});
    makeList("StartArea", {5, 6, 7});
    openOn("StartArea");
    name("CentreLine");
    // The name is taken, so no list is made and CentreLine keeps its two markers.
    editor.command(wsMarkerEditor::LIST_NEW);
    name("CentreLine");
    // Renaming onto a taken name changes neither list. StartArea stays chosen, which is why the
    // next LIST_EDIT renames it.
    editor.command(wsMarkerEditor::LIST_EDIT);
    EXPECT_EQ(xsOf("CentreLine"), (std::vector<float>{0, 1}));
    EXPECT_EQ(xsOf("StartArea"), (std::vector<float>{5, 6, 7}));
    name("Renamed");
    editor.command(wsMarkerEditor::LIST_EDIT);
    EXPECT_EQ(xsOf("Renamed"), (std::vector<float>{5, 6, 7}));
    EXPECT_EQ(enMarkerListRegistry::instance().find(enName("StartArea")), nullptr);
    name("CentreLine");
    // The renamed list is still the chosen one. Unlike the two commands above, a copy overwrites
    // the list that has the name, so CentreLine goes from {0, 1} to {5, 6, 7}.
    editor.command(wsMarkerEditor::LIST_COPY);
    EXPECT_EQ(xsOf("CentreLine"), (std::vector<float>{5, 6, 7}));
}

TEST_F(MarkerEditorFixture, TheCColumnMarksMarkersAtTheSelectedPlace) {
    makeList("L", {3, 1, 3});
    openOn("L");
    select({0});
    // Markers 0 and 2 both lie at x = 3. The selected marker counts as being at its own place, so
    // it gets a Y too.
    EXPECT_EQ(rows(editor.same()), (std::vector<std::string>{"  0 Y", "  1  ", "  2 Y"}));
    select({0, 1});
    // With two markers selected there is no single place to compare with, so each row is blank,
    // without even its number.
    EXPECT_EQ(rows(editor.same()), (std::vector<std::string>{" ", " ", " "}));
}

TEST_F(MarkerEditorFixture, SteppingWrapsBothWaysAndTypeStepsChangeNothing) {
    makeList("L", {0, 1, 2});
    openOn("L");
    const struct {
        const char* what;
        int message;
        int32_t current;
    } steps[] = {{"no current marker: the first", 3, 0}, {"back from the first: the last", 4, 2},
                 {"past the last: the first", 3, 0},     {"next", 3, 1},
                 {"type step forward: nothing", 5, 1},   {"type step back: nothing", 6, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        editor.sendUser(s.message);
        EXPECT_EQ(editor.currentMarker(), s.current);
        // A step replaces the selection, so the row left behind must not stay selected.
        EXPECT_EQ(editor.markers().selectedCount(), 1);
    }
    EXPECT_EQ(xsOf("L"), (std::vector<float>{0, 1, 2}));
}

TEST_F(MarkerEditorFixture, ReverseTurnsTheWholeRunBetweenTheFirstAndLastSelected) {
    makeList("L", {0, 1, 2, 3, 4, 5, 6});
    openOn("L");
    // Only rows 2 and 5 are clicked, but 3 and 4 between them turn as well: 2, 3, 4, 5 becomes 5,
    // 4, 3, 2, and the markers outside the run stay put.
    select({2, 5});
    testing::internal::CaptureStdout();
    editor.command(wsMarkerEditor::MARKER_REVERSE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "IndexOfFirst 2\nIndexOfLast 5\n");
    EXPECT_EQ(xsOf("L"), (std::vector<float>{0, 1, 5, 4, 3, 2, 6}));
}

TEST_F(MarkerEditorFixture, PasteAfterTheCurrentMarkerAtTheEndWithoutOneAndIntoAnEmptyList) {
    makeList("L", {0, 1, 2});
    makeList("Empty", {});
    openOn("L");
    select({0, 2});
    editor.command(wsMarkerEditor::MARKER_COPY);
    select({0});
    editor.command(wsMarkerEditor::MARKER_PASTE);
    // The copied 0 and 2 go in right after row 0, ahead of the old 1.
    EXPECT_EQ(xsOf("L"), (std::vector<float>{0, 0, 2, 1, 2}));
    // The cut also refills the copy buffer with the single marker at 0, so the pastes that follow
    // add one marker and not two.
    editor.command(wsMarkerEditor::MARKER_CUT);  // cuts the selected first marker; none is current
    EXPECT_EQ(editor.currentMarker(), -1);
    EXPECT_EQ(xsOf("L"), (std::vector<float>{0, 2, 1, 2}));
    editor.command(wsMarkerEditor::MARKER_PASTE);
    EXPECT_EQ(xsOf("L"), (std::vector<float>{0, 2, 1, 2, 0}));
    editor.clickRow(wsMarkerEditor::LISTS, rowOf(editor.lists(), "Empty"));
    // The buffer outlives the change of list, so the same marker can be pasted again here.
    editor.command(wsMarkerEditor::MARKER_PASTE);
    EXPECT_EQ(xsOf("Empty"), (std::vector<float>{0}));
}

TEST_F(MarkerEditorFixture, NewMarkerCopiesTheCurrentOneAfterItOrAppendsAtTheOrigin) {
    makeList("L", {4, 9});
    openOn("L");
    // No marker is current yet, so there is nothing to copy and the new one is added at the end
    // with x = 0. It then becomes the current one.
    editor.command(wsMarkerEditor::MARKER_NEW);
    EXPECT_EQ(xsOf("L"), (std::vector<float>{4, 9, 0}));
    EXPECT_EQ(editor.currentMarker(), 2);
    select({0});
    // User message 1 does the same as MARKER_NEW. With row 0 current, its copy lands at row 1 and
    // becomes current.
    editor.sendUser(1);
    EXPECT_EQ(xsOf("L"), (std::vector<float>{4, 4, 9, 0}));
    EXPECT_EQ(editor.currentMarker(), 1);
    select({0, 2});
    editor.command(wsMarkerEditor::MARKER_REMOVE);
    // Rows 0 and 2 are meant as they stood before the command. Removing row 0 first and then row 2
    // of the shorter list would leave {4, 9} instead.
    EXPECT_EQ(xsOf("L"), (std::vector<float>{4, 0}));
}

TEST_F(MarkerEditorFixture, GridSnapFloorsToTheGridOnTheAxesAsked) {
    const struct {
        // Snapping goes down and not towards zero, so -2.5 becomes -3, while -3 is already on the
        // grid. 7.9 / 2.5 is 3.16, which gives 3 * 2.5 = 7.5. A size of 0 leaves the value as it
        // is.
        float x, size, expected;
    } cases[] = {{2.5f, 1, 2}, {-2.5f, 1, -3}, {-3, 1, -3}, {2.5f, 0, 2.5f}, {7.9f, 2.5f, 7.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        makeList("L", {c.x});
        openOn("L");
        // Bit 1 stands for x and bit 4 for z.
        editor.options().gridAxes = 1 | 4;
        editor.options().gridSpacing[0] = c.size;
        editor.options().gridSpacing[2] = 1;
        enMarkerListRegistry::instance().find(enName("L"))->markers[0].y = 0.5f;
        enMarkerListRegistry::instance().find(enName("L"))->markers[0].z = -0.5f;
        select({0});
        editor.command(wsMarkerEditor::SNAP_GRID);
        const enMarker& m = enMarkerListRegistry::instance().find(enName("L"))->markers[0];
        EXPECT_EQ(m.x, c.expected);
        EXPECT_EQ(m.y, 0.5f);  // no y bit
        EXPECT_EQ(m.z, -1.0f);
        // The next case creates "L" again, so the editor lets go of this one before the registry
        // is emptied.
        editor.close();
        enMarkerListRegistry::instance().clear();
    }
}

TEST_F(MarkerEditorFixture, NearSnapMovesCloseSelectedMarkersOntoEachOther) {
    makeList("L", {0, 0.5f, 5});
    openOn("L");
    editor.options().snapDistance = 1.0f;
    select({0, 1, 2});
    editor.command(wsMarkerEditor::SNAP_NEAR);
    // Marker 1 is 0.5 away from marker 0, within the distance of 1, and moves onto it, while
    // marker 0 keeps its place. The one at 5 is too far from both.
    EXPECT_EQ(xsOf("L"), (std::vector<float>{0, 0, 5}));
}

TEST_F(MarkerEditorFixture, EditDialogsWriteOneMarkerOrOffsetSeveral) {
    makeList("L", {1, 2, 3});
    openOn("L");
    // One selected marker opens the dialog that sets values. Several open the other one, whose
    // values are added to each.
    select({1});
    ui.controlValues.push_back({wsMarkerDialog::kX, std::string("abc"), std::nullopt});
    ui.controlValues.push_back({wsMarkerDialog::kY, std::string("7.5"), std::nullopt});
    ui.dialogButtons.push_back(wsMarkerDialog::kOk);
    editor.command(wsMarkerEditor::MARKER_EDIT);
    const enMarker& m = enMarkerListRegistry::instance().find(enName("L"))->markers[1];
    EXPECT_EQ(m.x, 2.0f);  // "abc" keeps the field
    EXPECT_EQ(m.y, 7.5f);
    select({0, 2});
    ui.controlValues.push_back({wsMultiMarkerDialog::kX, std::string("10"), std::nullopt});
    ui.dialogButtons.push_back(wsMultiMarkerDialog::kOk);
    editor.command(wsMarkerEditor::MARKER_EDIT);
    // 10 is added to the two selected markers, 1 to 11 and 3 to 13. The unselected one between
    // them keeps its 2.
    EXPECT_EQ(xsOf("L"), (std::vector<float>{11, 2, 13}));
    select({0});
    ui.controlValues.push_back({wsMarkerDialog::kX, std::string("99"), std::nullopt});
    ui.dialogButtons.push_back(wsMarkerDialog::kCancel);
    editor.command(wsMarkerEditor::MARKER_EDIT);
    EXPECT_EQ(xsOf("L"), (std::vector<float>{11, 2, 13}));
}

TEST_F(MarkerEditorFixture, ViewAndCameraMenuItemsSetTheirModes) {
    makeList("L", {0, 1});
    openOn("L");
    // Menu order and mode numbers differ in one place: item 27 sets mode 2 and item 28 mode 1. The
    // others are the id less 26.
    const int32_t modes[7] = {0, 2, 1, 3, 4, 5, 6};
    for (int id = 26; id <= 32; ++id) {
        editor.command(id);
        EXPECT_EQ(editor.viewMode(), modes[id - 26]) << id;
        // The view is fetched anew for each item. The cast gives null for another kind of
        // behaviour, and the ASSERT stops the test before that is used.
        auto* view = dynamic_cast<wsMarkerGfxView*>(editor.viewEntity()->behaviour(0));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->kind, modes[id - 26]);
        EXPECT_EQ(view->list, enName("L"));
    }
    for (int id = 19; id <= 25; ++id) {
        editor.command(id);
        EXPECT_EQ(editor.cameraMode(), id - 19);
    }
}

TEST_F(MarkerEditorFixture, CursorMovesWriteBackIntoTheList) {
    makeList("L", {0, 1});
    openOn("L");
    select({1});
    enEgg* shadow = editor.cursor()->shadows()[1].get();
    ASSERT_NE(shadow, nullptr);
    // Row 3 of the matrix holds the position, so this moves the shadow of marker 1 to x = 4, as a
    // drag of the cursor would.
    shadow->part3d()->transform.m[3][0] = 4.0f;
    // User message 7 carries the moved shadows back into the list. Marker 0, whose shadow was not
    // touched, must keep its value.
    editor.sendUser(7);
    EXPECT_EQ(xsOf("L"), (std::vector<float>{0, 4}));
}

}  // namespace

namespace {
TEST_F(MarkerEditorFixture, PositionColumnReadsAsPrintfWritesIt) {
    // These values are hard to print by hand-written code. 0.125 lies exactly between two results,
    // 2.675f is stored as about 2.67499995 and so gives 2.67, -0.0f keeps its sign, and 1e20f has
    // 21 digits before the point.
    const float values[] = {0.125f, -2.5f, 2.675f, -0.0f, 1e20f, -123456.789f, 0.005f};
    enMarkerList* list = makeList("L", {});
    for (float v : values) list->append(enMarker{v, -v, v * 3.0f, 0, 0, 0});
    openOn("L");
    char got[128], expected[128];
    for (int32_t i = 0; i < int32_t(std::size(values)); ++i) {
        const enMarker& m = list->markers[size_t(i)];
        // The expected text is made from the stored floats, widened to double as printf needs, and
        // not from the literals above.
        std::snprintf(expected, sizeof expected, "[%.2f %.2f %.2f]", double(m.x), double(m.y), double(m.z));
        ASSERT_TRUE(editor.markers().getItemText(i, 2, got, sizeof got));
        EXPECT_STREQ(got, expected);
        ASSERT_TRUE(editor.markers().getItemText(i, 3, got, sizeof got));
        EXPECT_STREQ(got, "[0.00 0.00 0.00]");
    }
}
}  // namespace
