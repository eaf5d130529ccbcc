// The broker editor driven headless: leaf texts, the tree's keys, New/Edit/Copy/Remove through the
// scripted value dialog, branch options and deletion.
#include <gtest/gtest.h>

#include <string>

#include "app/ui/wsMenuBuilder.h"
#include "app/ui/wsUiBackend.h"
#include "engine/core/enBroker.h"
#include "tools/wsBrokerEditor.h"

namespace {

using D = wsBrokerValueDialog;

// Gives each test an empty broker and an editor that gets its dialog answers from a script. The
// editor is declared after the ui, so it is destroyed first.
struct BrokerEditorFixture : ::testing::Test {
    wsScriptedUi ui;
    wsBrokerEditor editor;
    void SetUp() override {
        wsUiBackend::install(&ui);
        enBroker::instance().clear();
    }
    // The editor closes before the backend is removed, because closing may still go through it.
    // Clearing the broker afterwards keeps values from reaching other tests in the same process.
    void TearDown() override {
        editor.close();
        wsUiBackend::install(nullptr);
        enBroker::instance().clear();
    }
    // Commands work on the selected tree item, so a test has to call this before Edit, Copy,
    // Remove or a branch command. ASSERT_NE leaves this helper only: the calling test is marked as
    // failed but goes on.
    void selectKey(const std::string& key) {
        wsUITreeItem* item = editor.findItem(key);
        ASSERT_NE(item, nullptr) << key;
        editor.select(item);
    }
};

TEST(wsBrokerEditor, LeafTextsFollowTheValuesType) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*set)(enBrokerValue&);
        // Null means that the expected text is built in the loop, which is needed for the 63
        // characters case alone.
        const char* text;
    };
    const Case cases[] = {
        {"bool", [](enBrokerValue& v) { v.setBool(true); }, "Leaf [B] [T]"},
        {"float", [](enBrokerValue& v) { v.setFloat(0.5f); }, "Leaf [FL] [0.50000]"},
        {"int", [](enBrokerValue& v) { v.setInt(-3); }, "Leaf [I] [-3]"},
        {"matrix", [](enBrokerValue& v) { const float m[16] = {}; v.setMatrix(m); }, "Leaf [M]"},
        {"63 characters show", [](enBrokerValue& v) { v.setString(enString(std::string(63, 'x').c_str())); },
         nullptr},
        {"64 characters do not", [](enBrokerValue& v) { v.setString(enString(std::string(64, 'x').c_str())); },
         "Leaf [S] [STRING TOO LONG TO DISPLAY]"},
        {"vector4", [](enBrokerValue& v) { const float f[4] = {1, 2, 3, 4}; v.setVec4(f); }, "Leaf [V4] [1.00000 2.00000 3.00000 4.00000]"},
        {"vector3", [](enBrokerValue& v) { const float f[3] = {1, 2, 3}; v.setVec3(f); }, "Leaf [V3] [1.00000 2.00000 3.00000]"},
        {"vector2: a blank before the bracket", [](enBrokerValue& v) { const float f[2] = {1, 2}; v.setVec2(f); }, "Leaf [V2] [1.00000 2.00000 ]"},
        {"name", [](enBrokerValue& v) { v.setName(enName("CentreLine")); }, "Leaf [MLN] [CentreLine]"},
        {"string list", [](enBrokerValue& v) { v.setStringList(new enStringList{enString("a")}); }, "Leaf [SL]"},
        {"file name", [](enBrokerValue& v) { v.setFileName(enName("demo\\crate")); }, "Leaf [XF] [demo\\crate]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enBrokerValue v;
        c.set(v);
        // The leaf shows just the last component of the key, so "Some/Path/" must not turn up in
        // the expected texts.
        v.setKey(enName("Some/Path/Leaf"));
        const std::string expected = c.text ? c.text : "Leaf [S] [" + std::string(63, 'x') + "]";
        EXPECT_EQ(wsBrokerEditor::leafText(v), expected);
    }
}

TEST_F(BrokerEditorFixture, TheTreeHoldsOneBranchPerComponentAndKeysOfAnyShape) {
    enBroker& b = enBroker::instance();
    b.setInt(enName("Race/Car1/Lap"), 2);
    b.setInt(enName("race/Car1/Gear"), 3);  // the same branch, case ignored
    b.setBool(enName("NoSlash"), true);
    b.setBool(enName("Empty//Parts/"), true);  // empty components are branches with no text
    // Two components of 3000 characters and a slash make a key of 6001 characters, which would
    // overrun or be cut by a fixed text buffer anywhere between the broker and the tree.
    const std::string longKey(3000, 'k');
    b.setFloat(enName((longKey + "/" + longKey).c_str()), 1.0f);
    ASSERT_TRUE(editor.open(WS_NO_WINDOW));
    EXPECT_EQ(editor.title(), "Broker Editor");
    wsUITreeItem* car = editor.findItem("Race/Car1");
    ASSERT_NE(car, nullptr);
    // Both spellings, "Race" and "race", have to end up under one branch; a comparison with case
    // would leave a single child here.
    EXPECT_EQ(car->children.size(), 2u);
    EXPECT_NE(editor.findItem("NoSlash"), nullptr);
    EXPECT_NE(editor.findItem("Empty//Parts/"), nullptr);
    EXPECT_NE(editor.findItem(longKey + "/" + longKey), nullptr);
    // The leaf was set second and as "race/Car1/Gear", yet it is the first child and its key reads
    // "Race". So children do not stand in the order in which they were set, and the key takes the
    // branch's spelling.
    EXPECT_EQ(wsBrokerEditor::keyOf(car->children[0].get()), "Race/Car1/Gear");
    // The groups the editor relies on are there.
    bool noSave = false, noChange = false;
    // The flags are gathered with |= over the whole list, so the groups may come in whatever order
    // and among others.
    for (enName g : b.groups()) {
        noSave |= std::string(g.text()) == "__NO_SAVE";
        noChange |= std::string(g.text()) == "__NO_CHANGE";
    }
    EXPECT_TRUE(noSave && noChange);
}

TEST_F(BrokerEditorFixture, NewMakesADefaultNameAndStringListNameLeavesABoolFalse) {
    editor.open(WS_NO_WINDOW);
    // The counter belongs to the class and is not reset between tests, so the names are worked out
    // from its present value and not from a fixed number.
    const int32_t first = wsBrokerEditor::defaultNameCounter();
    // The first scripted event is a change of the type combo and not a closing button. The dialog
    // handles it, stays open and then takes the Ok queued below.
    ui.dialogButtons.push_back(D::kType | D::kSelectionChange);
    ui.controlValues.push_back({D::kType, std::string("String List Name"), std::nullopt});
    ui.dialogButtons.push_back(D::kOk);
    editor.command(wsBrokerEditor::EDIT_NEW);
    const enName key(("DefaultName" + std::to_string(first)).c_str());
    enBrokerValue& v = enBroker::instance().value(key);
    EXPECT_EQ(v.type(), EN_BT_BOOL);
    EXPECT_FALSE(v.getBool());
    // The new value has been written once, which gives counter 1. A higher number would mean that
    // creating it stored the value more than once.
    EXPECT_EQ(v.counter(), 1);
    EXPECT_EQ(v.scope(), 0);
    EXPECT_STREQ(v.group().text(), "__NO_SAVE");  // a new value's own group, chosen in the combo
    EXPECT_NE(editor.findItem(key.text()), nullptr);
    // A cancelled New still counts.
    ui.dialogButtons.push_back(D::kCancel);
    editor.command(wsBrokerEditor::EDIT_NEW);
    // The counter goes up when the name is made, before the dialog is answered. With a start of 5,
    // the first New takes DefaultName5, the cancelled one uses up DefaultName6 without creating
    // it, and the counter stands at 7.
    EXPECT_EQ(wsBrokerEditor::defaultNameCounter(), first + 2);
    EXPECT_FALSE(enBroker::instance().exists(enName(("DefaultName" + std::to_string(first + 1)).c_str())));
}

TEST_F(BrokerEditorFixture, EditingAStringListKeepsItsLinesAndCopyGivesAnEqualList) {
    enBroker& b = enBroker::instance();
    const char* lines[4] = {"HELP", "Hold Down 'R' 'T' and Press Right Arrow to", "reset Split Times", "(Edit Egg to Alter Time)"};
    enStringList* list = new enStringList;
    for (const char* l : lines) list->emplace_back(l);
    b.setStringList(enName("Editing/AIHelp"), list);
    // Taken before the edit, so the check below depends on the difference alone and not on how
    // often the setup wrote the value.
    const int32_t counter = b.getCounter(enName("Editing/AIHelp"));
    editor.open(WS_NO_WINDOW);
    selectKey("Editing/AIHelp");
    // No control values are scripted, so the list passes from the broker into the dialog and back
    // as it is. Ok without a change still counts as a write and raises the counter by one.
    ui.dialogButtons.push_back(D::kOk);
    editor.command(wsBrokerEditor::EDIT_EDIT);
    enStringList* kept = b.getStringList(enName("Editing/AIHelp"));
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->size(), 4u);
    EXPECT_STREQ((*kept)[1].c_str(), lines[1]);
    EXPECT_EQ(b.getCounter(enName("Editing/AIHelp")), counter + 1);

    selectKey("Editing/AIHelp");
    // Copy opens the same value dialog, and the name typed there becomes the key of the second
    // value.
    ui.controlValues.push_back({D::kName, std::string("Editing/AIHelpCopy"), std::nullopt});
    ui.dialogButtons.push_back(D::kOk);
    editor.command(wsBrokerEditor::EDIT_COPY);
    enStringList* copy = b.getStringList(enName("Editing/AIHelpCopy"));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_STREQ((*copy)[i].c_str(), lines[i]);
    EXPECT_NE(b.getStringList(enName("Editing/AIHelp")), nullptr);  // Copy leaves the original
}

TEST_F(BrokerEditorFixture, EditingWithANewKeyMovesTheValueAndRaisesItsCounter) {
    enBroker& b = enBroker::instance();
    b.setInt(enName("Old/Place/Value"), 5);
    // Scope and counter are given unusual values, so a value rebuilt from defaults under the new
    // key would show. The scope stays 3 and the counter goes from 7 to 8, which means that it is
    // carried over rather than started again.
    b.setScope(enName("Old/Place/Value"), 3);
    b.setCounter(enName("Old/Place/Value"), 7);
    editor.open(WS_NO_WINDOW);
    selectKey("Old/Place/Value");
    ui.controlValues.push_back({D::kName, std::string("New/Value"), std::nullopt});
    ui.controlValues.push_back({D::valueId(EN_BT_INT, 0), std::string("9"), std::nullopt});
    // A scripted value is a control id, then an optional text, then an optional check state. Just
    // the options box is set here; the save box is left alone so that the flag check below proves
    // the implication.
    ui.controlValues.push_back({D::kOptions, std::nullopt, 1});
    ui.controlValues.push_back({D::kGroup, std::string("options"), std::nullopt});
    ui.dialogButtons.push_back(D::kOk);
    editor.command(wsBrokerEditor::EDIT_EDIT);
    EXPECT_FALSE(b.exists(enName("Old/Place/Value")));
    EXPECT_EQ(editor.findItem("Old"), nullptr);  // emptied branches went with the leaf
    enBrokerValue& v = b.value(enName("New/Value"));
    EXPECT_EQ(v.getInt(), 9);
    EXPECT_EQ(v.counter(), 8);
    EXPECT_EQ(v.scope(), 3);
    EXPECT_TRUE(v.flags() & EN_BF_OPTIONS);
    EXPECT_TRUE(v.flags() & EN_BF_PERSISTENT);  // options imply the save box
    EXPECT_STREQ(v.group().text(), "options");
    EXPECT_NE(editor.findItem("New/Value"), nullptr);

    // Cancel changes nothing.
    selectKey("New/Value");
    ui.controlValues.push_back({D::valueId(EN_BT_INT, 0), std::string("1"), std::nullopt});
    ui.dialogButtons.push_back(D::kCancel);
    editor.command(wsBrokerEditor::EDIT_EDIT);
    EXPECT_EQ(b.getInt(enName("New/Value")), 9);
    // Drops the typed value of the cancelled dialog, so that it cannot be applied in one opened
    // later.
    ui.controlValues.clear();

    // Remove clears the value and the leaf.
    selectKey("New/Value");
    // No dialog answer is queued for Remove: it acts on the selection at once. The branch "New"
    // held nothing else and has to go with its leaf.
    editor.command(wsBrokerEditor::EDIT_REMOVE);
    EXPECT_FALSE(b.exists(enName("New/Value")));
    EXPECT_EQ(editor.findItem("New"), nullptr);
}

TEST_F(BrokerEditorFixture, BranchOptionsUseAPlainPrefixAndIndeterminateBoxesChangeNoFlag) {
    enBroker& b = enBroker::instance();
    b.setInt(enName("Race/Car1/Lap"), 1);
    // Car1 is the start of the text Car10 but not of Car2, so these three keys tell a plain text
    // prefix from a comparison by whole components.
    b.setInt(enName("Race/Car10/Lap"), 1);
    b.setInt(enName("Race/Car2/Lap"), 1);
    // A flag that is already set is needed here: with an indeterminate box, leaving it alone and
    // clearing it would otherwise look the same.
    b.setPersistent(enName("Race/Car1/Lap"), true);
    editor.open(WS_NO_WINDOW);
    selectKey("Race/Car1");
    // The Branch menu depends on what is selected, and the click notice is what brings it up to
    // date.
    editor.notify(wsBrokerEditor::kTreeId, WS_NM_CLICK);
    ASSERT_TRUE(editor.frame().menu()->find("&Branch")->enabled);
    // All three boxes left indeterminate, group typed: flags stay, the group is set.
    ui.controlValues.push_back({wsBrokerBranchDialog::kGroup, std::string("racegroup"), std::nullopt});
    ui.dialogButtons.push_back(wsBrokerBranchDialog::kOk);
    editor.command(wsBrokerEditor::BRANCH_OPTIONS);
    EXPECT_TRUE(b.value(enName("Race/Car1/Lap")).flags() & EN_BF_PERSISTENT);
    EXPECT_STREQ(b.group(enName("Race/Car1/Lap")).text(), "racegroup");
    EXPECT_STREQ(b.group(enName("Race/Car10/Lap")).text(), "racegroup");  // Race/Car1 takes Race/Car10 too
    EXPECT_STRNE(b.group(enName("Race/Car2/Lap")).text(), "racegroup");
    // Options checked, empty group: the mask applies, the group becomes "__NO_CHANGE".
    selectKey("Race/Car2");
    ui.controlValues.push_back({wsBrokerBranchDialog::kGroup, std::string(""), std::nullopt});
    // The branch dialog uses the same control id for its options box as the value dialog. The save
    // box stays untouched, yet the persistent flag has to be set as well.
    ui.controlValues.push_back({D::kOptions, std::nullopt, 1});
    ui.dialogButtons.push_back(wsBrokerBranchDialog::kOk);
    editor.command(wsBrokerEditor::BRANCH_OPTIONS);
    EXPECT_TRUE(b.value(enName("Race/Car2/Lap")).flags() & EN_BF_OPTIONS);
    EXPECT_TRUE(b.value(enName("Race/Car2/Lap")).flags() & EN_BF_PERSISTENT);
    EXPECT_STREQ(b.group(enName("Race/Car2/Lap")).text(), "__NO_CHANGE");
    // Delete takes every value below the branch.
    selectKey("Race/Car1");
    editor.command(wsBrokerEditor::BRANCH_DELETE);
    EXPECT_FALSE(b.exists(enName("Race/Car1/Lap")));
    // Delete goes by the branch in the tree and spares Race/Car10, whereas the options above went
    // by the text of the key and took it in. The two commands do not cover the same set of values.
    EXPECT_TRUE(b.exists(enName("Race/Car10/Lap")));
    EXPECT_EQ(editor.findItem("Race/Car1"), nullptr);
}

TEST_F(BrokerEditorFixture, ADoubleClickEditsTheSelectedValueAfterTheNoticeReturns) {
    enBroker::instance().setFloat(enName("Some/F"), 1.0f);
    editor.open(WS_NO_WINDOW);
    selectKey("Some/F");
    ui.controlValues.push_back({D::valueId(EN_BT_FLOAT, 0), std::string("2.5"), std::nullopt});
    ui.dialogButtons.push_back(D::kOk);
    // The edit is not run inside the notice itself, yet its result has to be in the broker by the
    // time this call returns to the test, since the value is read straight after it.
    editor.notify(wsBrokerEditor::kTreeId, WS_NM_DBLCLK);
    EXPECT_FLOAT_EQ(enBroker::instance().getFloat(enName("Some/F")), 2.5f);
}

}  // namespace
