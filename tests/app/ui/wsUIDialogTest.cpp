// Dialog and control wrappers without a display: number reads, check states, combo boxes, the tree's
// parent stack, report lists, placements and the recursive file scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ui/wsDirScan.h"
#include "app/wsFileChooser.h"
#include "app/ui/wsFileDialog.h"
#include "app/ui/wsUiBackend.h"
#include "app/ui/wsUIDialog.h"
#include "app/ui/wsUITreeView.h"
#include "tests/support/tempFolder.h"

namespace {

// Values leave the queue from the front for as long as the dialog has the control they name. The
// first dialog has controls 1 and 2, so it takes three values and stops at the one for control 9.
TEST(wsUIDialog, QueuedControlValuesReachTheDialogThatHasThoseControlsInOrder) {
    wsScriptedUi ui;
    wsUiBackend::install(&ui);
    // A value holds a control id, an optional text and an optional check state. An entry may carry
    // one or both, as the second one for control 1 does.
    ui.controlValues.push_back({1, std::string("12ab"), std::nullopt});
    ui.controlValues.push_back({2, std::nullopt, 1});
    ui.controlValues.push_back({1, std::string("7"), 2});  // a later answer to the same control wins
    ui.controlValues.push_back({9, std::string("other dialog"), std::nullopt});
    ui.controlValues.push_back({2, std::nullopt, 0});  // behind another dialog's value: not taken
    wsUIDialog d;
    ASSERT_TRUE(d.create(nullptr, nullptr, true, nullptr));
    // This text is overridden: the queue supplies "12ab" and then "7" for control 1, so the read
    // below gives 7.
    d.addItem(1).text = "typed by the editor";
    d.addItem(2);
    int32_t n = 0;
    EXPECT_TRUE(d.getItemInt(1, n));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(d.getItemCheck(1), 2);
    EXPECT_TRUE(d.isItemChecked(2));
    // Two values remain, for controls 9 and 2. The last one names a control this dialog has, but
    // order matters more than the match.
    ASSERT_EQ(ui.controlValues.size(), 2u);
    EXPECT_EQ(ui.controlValues.front().id, 9);

    // With control 9 present the front value can be taken, which frees the one for control 2
    // behind it and empties the queue.
    wsUIDialog other;
    ASSERT_TRUE(other.create(nullptr, nullptr, false, nullptr));
    other.addItem(9);
    other.addItem(2);
    char text[32];
    EXPECT_TRUE(other.getItemText(9, text, sizeof text));
    EXPECT_STREQ(text, "other dialog");
    EXPECT_EQ(other.getItemCheck(2), 0);
    EXPECT_TRUE(ui.controlValues.empty());
    // `ui` is a local object, so it is uninstalled before the test ends. It also sets up the last
    // check, where no backend script is present.
    wsUiBackend::install(nullptr);
    wsUIDialog headless;
    headless.addItem(1).text = "5";
    EXPECT_TRUE(headless.getItemInt(1, n) && n == 5) << "without a script the control keeps its text";
}

TEST(wsFileChooser, ListsSubfoldersThenFilteredFilesAndAnswersOnlyWithAUsableName) {
    sfTest::TempFolder dir;
    // The names cover a lower-case and an upper-case extension, another extension, a dot file, a
    // subfolder and a dot folder.
    for (const char* f : {"a.xml", "B.XML", "c.txt", ".hidden.xml", "sub/inner.xml", ".git/x.xml"}) ASSERT_TRUE(dir.write(f, "x"));
    wsFileDialog d;
    d.addFilter("Scene files", "*.xml");
    d.addFilter("All files", "*.*");
    d.setInitialFolder(dir.path().c_str());
    wsFileChooser c;
    c.open(d, false);
    // Folders come first, with a trailing slash. The filter ignores case, so "B.XML" passes, and
    // it sorts before "a.xml" because capitals precede small letters in byte order. Dot names are
    // left out.
    EXPECT_EQ(c.entries(), (std::vector<std::string>{"sub/", "B.XML", "a.xml"}));
    c.selectFilter(1);
    EXPECT_EQ(c.entries(), (std::vector<std::string>{"sub/", "B.XML", "a.xml", "c.txt"}));
    c.selectFilter(7);  // no such filter: kept
    EXPECT_EQ(c.entries().size(), 4u);
    ASSERT_TRUE(c.enter("sub/"));
    // The listing has no entry for the parent folder, yet `enter("..")` below accepts it.
    EXPECT_EQ(c.entries(), (std::vector<std::string>{"inner.xml"}));
    EXPECT_FALSE(c.enter("inner.xml")) << "a file is not entered";
    ASSERT_TRUE(c.enter(".."));
    EXPECT_EQ(c.folder(), dir.path());

    EXPECT_FALSE(c.accept()) << "no name";
    c.setName("missing.xml");
    EXPECT_FALSE(c.accept()) << "opening needs an existing file";
    EXPECT_TRUE(c.isOpen());
    c.setName("a.xml");
    ASSERT_TRUE(c.accept());
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(c.path(), dir.path() + "/a.xml");

    // Opening again with the same dialog goes back to its initial folder. The second argument
    // selects saving, which drops the requirement that the file exists.
    c.open(d, true);
    c.setName("new.xml");
    EXPECT_TRUE(c.accept()) << "saving may name a new file";
    // The previous round ended accepted, so this shows that a cancelled round does not keep the
    // earlier answer.
    c.open(d, true);
    c.cancel();
    EXPECT_FALSE(c.accepted());

    d.setInitialFolder("no/such/folder");
    c.open(d, false);
    EXPECT_FALSE(c.folder().empty()) << "a missing initial folder starts at the current one";

    // "*.xml" needs at least one character before the extension and nothing after it, so ".xml"
    // and "a.xmlx" fail. "*.*" matches a name without a dot too.
    const struct {
        const char* name;
        const char* pattern;
        bool match;
    } rows[] = {{"scene.XML", "*.xml", true}, {".xml", "*.xml", false}, {"xml", "*.xml", false},
                {"a.xmlx", "*.xml", false},  {"any", "*.*", true},      {"any", "*", true}};
    for (const auto& r : rows) EXPECT_EQ(wsFileChooser::matches(r.name, r.pattern), r.match) << r.name << " " << r.pattern;
}

TEST(wsUIDialog, NumbersAreReadLikeScanfWithRangeChecks) {
    // Reading stops at the first character that cannot belong to the number: "1e60" is the integer
    // 1, while as a float it is out of range and refused. 2147483648 is one past the int32_t
    // maximum, so only the float read succeeds. Where a flag is false, the value beside it is not
    // compared.
    const struct {
        const char* text;
        bool isInt;
        int32_t value;
        bool isFloat;
        float f;
    } cases[] = {
        {"12ab", true, 12, true, 12.0f},
        {"  -7", true, -7, true, -7.0f},
        {"", false, 0, false, 0},
        {"abc", false, 0, false, 0},
        {"2147483647", true, 2147483647, true, 2147483647.0f},
        {"2147483648", false, 0, true, 2147483648.0f},
        {"-99999999999999999999", false, 0, true, -1e20f},
        {"1e60", true, 1, false, 0},
        {"0.25", true, 0, true, 0.25f},
    };
    wsUIDialog d;
    ASSERT_TRUE(d.create(nullptr, nullptr, false, nullptr));
    d.addItem(1001);
    for (const auto& c : cases) {
        ASSERT_TRUE(d.setItemText(1001, c.text));
        // The start values differ from every expected result, so a read that reports success
        // without storing anything is caught, even where the answer is 0.
        int32_t i = -123;
        float f = -123.0f;
        EXPECT_EQ(d.getItemInt(1001, i), c.isInt) << "int of '" << c.text << "'";
        if (c.isInt) {
            EXPECT_EQ(i, c.value) << c.text;
        }
        EXPECT_EQ(d.getItemFloat(1001, f), c.isFloat) << "float of '" << c.text << "'";
        if (c.isFloat) {
            EXPECT_FLOAT_EQ(f, c.f) << c.text;
        }
    }
    // The 100 spaces use up everything that is read, which leaves the digit at index 100 unseen.
    const std::string longText = std::string(100, ' ') + "5";
    d.setItemText(1001, longText.c_str());
    int32_t i = 0;
    EXPECT_FALSE(d.getItemInt(1001, i)) << "only the first 100 characters are read";
    int32_t missing = 0;
    EXPECT_FALSE(d.getItemInt(999, missing));
}

TEST(wsUIDialog, ItemsAnswerTheirStatesAndMissingOnesAnswerSafely) {
    wsUIDialog d;
    int32_t result = 0;
    ASSERT_TRUE(d.create(nullptr, nullptr, true, &result));
    d.addItem(5).text = "hello";
    // State 2 is the indeterminate one. `isItemChecked` is true for neither this state nor
    // `kCheckMissing`, so it is not a plain non-zero test.
    d.setItemCheck(5, 2);
    EXPECT_EQ(d.getItemCheck(5), 2);
    EXPECT_FALSE(d.isItemChecked(5)) << "indeterminate is not checked";
    d.setItemChecked(5, true);
    EXPECT_TRUE(d.isItemChecked(5));
    EXPECT_EQ(d.getItemCheck(6), wsUIDialog::kCheckMissing);
    EXPECT_FALSE(d.isItemChecked(6));
    // Four bytes hold three characters and the terminator, and a cut text still counts as success.
    char buffer[4] = "zz";
    EXPECT_TRUE(d.getItemText(5, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "hel") << "cut to the buffer";
    // For a missing control the buffer is emptied, so the "hel" of the previous read does not
    // survive.
    EXPECT_FALSE(d.getItemText(6, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(d.setItemText(6, "x"));
    d.setItemInt(5, -42);
    EXPECT_EQ(d.item(5)->text, "-42");
    d.setItemFloat(5, 1.5f);
    EXPECT_EQ(d.item(5)->text, "1.500000");
    // `create` was given the address of `result`, and ending the dialog writes the value through
    // it.
    d.end(7);
    EXPECT_EQ(result, 7) << "a modal dialog's result reaches its caller";
}

TEST(wsUIComboBox, EntriesSelectionsAndAFullBox) {
    wsUIComboBox box;
    ASSERT_TRUE(box.create(nullptr, 0, 3));
    int32_t sel = 0;
    EXPECT_FALSE(box.getSelection(sel)) << "nothing selected at first";
    EXPECT_EQ(box.addString("alpha"), 0);
    EXPECT_EQ(box.addString("beta"), 1);
    EXPECT_EQ(box.addString("alpine"), 2);
    int32_t found = -1;
    // The search begins after the given index: from 0 it skips "alpha" and finds "alpine" at 2.
    // From 2 nothing follows, and it does not wrap round to "alpha".
    EXPECT_TRUE(box.selectString(0, found, "al"));
    EXPECT_EQ(found, 2) << "the first match after the start index";
    EXPECT_FALSE(box.selectString(2, found, "al"));
    int32_t length = 0;
    char text[16];
    EXPECT_TRUE(box.getEntryText(1, length, text, sizeof text));
    EXPECT_EQ(length, 4);
    // With three entries the valid indices are 0 to 2, so 3 is the first one refused.
    EXPECT_FALSE(box.getEntryText(3, length, text, sizeof text));
    EXPECT_FALSE(box.getEntryText(-1, length, text, sizeof text));
    while (box.count() < wsUIComboBox::kCapacity) box.addString("x");
    // The first string added to an empty box also answers 0, so the result alone does not tell the
    // two cases apart.
    EXPECT_EQ(box.addString("one too many"), 0) << "a full box answers 0";
}

TEST(wsUITreeView, BranchesNestUntilEndedAndTheRootIsNeverPopped) {
    wsUITreeView tree;
    ASSERT_TRUE(tree.create(nullptr, 0));
    tree.endBranch();
    EXPECT_EQ(tree.depth(), 1u) << "endBranch with only the root leaves the root";
    EXPECT_EQ(tree.currentParent(), nullptr);
    // `insertItem` also makes the new item the current parent, so the leaves that follow land
    // under "cars". `insertLeaf` leaves the parent stack alone.
    wsUITreeItem* cars = tree.insertItem("cars", 1);
    tree.insertLeaf("zeta", 3, nullptr);
    wsUITreeItem* first = tree.insertLeaf("alpha", 2, nullptr);
    tree.insertLeaf("mid", 4, first);
    EXPECT_EQ(tree.currentParent(), cars);
    ASSERT_EQ(cars->children.size(), 3u);
    EXPECT_EQ(cars->children[1]->text, "alpha");
    EXPECT_EQ(cars->children[2]->text, "mid") << "inserted after the given item";
    // The first call leaves "cars" and the second finds only the root, so surplus calls do no harm
    // to the depth.
    tree.endBranch();
    tree.endBranch();
    EXPECT_EQ(tree.depth(), 1u);
    EXPECT_EQ(tree.currentParent(), cars) << "at the root the first root item stands for it";
    // Sorting is by text among the children of the given item: zeta, alpha, mid becomes alpha,
    // mid, zeta.
    tree.sort(cars);
    EXPECT_EQ(cars->children[0]->text, "alpha");
    EXPECT_EQ(cars->children[2]->text, "zeta");
    tree.clear();
    EXPECT_TRUE(tree.root().children.empty());
}

TEST(wsUIListView, SelectionWalksAndBadIndicesAreRefused) {
    wsUIListView list;
    ASSERT_TRUE(list.create(nullptr, 4));
    EXPECT_TRUE(list.insertColumn(0, "Name", 100, false));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(list.insertItem(i, ("item" + std::to_string(i)).c_str(), i));
    list.setItemSelected(1, true);
    list.setItemSelected(3, true);
    // Row 9 does not exist, so the call is ignored and the count stays at two.
    list.setItemSelected(9, true);
    EXPECT_EQ(list.selectedCount(), 2);
    // The walk looks strictly after the given row: start with -1, pass each answer back in, and
    // stop when -1 returns. Here that gives 1, 3, -1.
    EXPECT_EQ(list.nextSelected(-1), 1);
    EXPECT_EQ(list.nextSelected(1), 3);
    EXPECT_EQ(list.nextSelected(3), -1);
    // Only column 0 was inserted, yet text for column 1 is stored and read back.
    EXPECT_TRUE(list.setItemText(2, 1, "second column"));
    char text[32];
    EXPECT_TRUE(list.getItemText(2, 1, text, sizeof text));
    EXPECT_STREQ(text, "second column");
    EXPECT_FALSE(list.setItemText(7, 0, "x"));
    EXPECT_FALSE(list.getItemText(-1, 0, text, sizeof text));
    list.deleteAll();
    EXPECT_EQ(list.itemCount(), 0);
}

TEST(wsDirScan, MatchesFourCharacterExtensionsAtAnyDepthAndSkipsDotNames) {
    sfTest::TempFolder folder;
    // Only three of these names should match. The extension is compared with its case, so
    // "upper.XML" is left out, unlike in the file chooser.
    folder.write("a/b/deep.xml", "");
    folder.write("top.xml", "");
    folder.write("long.xmll", "");
    folder.write("upper.XML", "");
    folder.write("xml", "");
    folder.write(".hidden.xml", "");
    folder.write(".git/inside.xml", "");
    folder.write("a/tracks_oval.xml", "");
    std::vector<std::string> names;
    for (const wsDirScanEntry& e : wsDirScan::scan(folder.path().c_str(), ".xml")) names.push_back(e.name.text());
    // Sorting first keeps the check independent of the order in which folders are walked. The
    // names come without their extension.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"deep", "top", "tracks_oval"}));

    const auto named = wsDirScan::scanNamed(folder.path().c_str(), ".xml", "oval");
    ASSERT_EQ(named.size(), 1u);
    // Below the given folder the path is joined with backslashes, while the folder part stays as
    // it was passed in.
    EXPECT_EQ(std::string(named[0].path.text()), folder.path() + "\\a\\tracks_oval.xml");
    EXPECT_TRUE(wsDirScan::scan(folder.path().c_str(), ".x").empty()) << "a short extension matches nothing";
    EXPECT_TRUE(wsDirScan::scan((folder.path() + "/none").c_str(), ".xml").empty());
}

// A new or cleared placement is invalid, which lets a caller tell "nothing stored" from a real
// rectangle.
TEST(wsWindowPlacement, OnlyAValidPlacementIsRestored) {
    wsWindowPlacement p;
    EXPECT_FALSE(p.valid());
    p.set(10, 20, 300, 200);
    EXPECT_TRUE(p.valid());
    EXPECT_EQ(p.rect(), (wsRect{10, 20, 300, 200}));
    p.clear();
    EXPECT_FALSE(p.valid());
}

}  // namespace
