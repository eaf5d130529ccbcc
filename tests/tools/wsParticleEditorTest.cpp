// The particle editor driven headless through the scripted UI: new, rename over a selection,
// copy and paste by "Copy of" names, remove, and the record dialog's pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/wsUiBackend.h"
#include "engine/render/enParticleRecords.h"
#include "tools/wsEggEditor.h"
#include "tools/wsParticleEditor.h"

namespace {

// The record table is shared by the whole process, so each test starts with it empty. As with any
// scripted dialog here, the answers are queued in ui before the command that opens it.
struct ParticleEditorFixture : ::testing::Test {
    wsScriptedUi ui;
    wsParticleEditor editor;
    void SetUp() override {
        wsUiBackend::install(&ui);
        enParticleRecords::instance().clear();
    }
    void TearDown() override {
        // The editor closes while the scripted UI is still installed and before the records it
        // shows are reset.
        editor.close();
        wsUiBackend::install(nullptr);
        enParticleRecords::instance().reset();
    }
    // The table is keyed by name, so adding a name twice replaces the first record. The mass lets
    // a test tell which record a result came from.
    static void add(const char* name, float mass = 1.0f) {
        enParticleRecord r;
        r.name = enName(name);
        r.mass = mass;
        r.modelName = enResourceRef::fromPath("demo\\crate");
        enParticleRecords::instance().addOrReplace(r);
    }
    // Gives the names in table order, which several tests rely on. A name without text comes out
    // as an empty string.
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        const enParticleRecords& t = enParticleRecords::instance();
        for (int32_t i = 0; i < t.size(); ++i) out.emplace_back(t.at(i)->name.text() ? t.at(i)->name.text() : "");
        return out;
    }
    // The pointer leads into the table, so tests ask for it again after a command instead of
    // keeping an old one.
    static enParticleRecord* record(const char* name) {
        enParticleRecords& t = enParticleRecords::instance();
        return t.at(t.find(enName(name)));
    }
    void name(const char* typed) {
        ui.controlValues.push_back({wsEggNameDialog::kEdit, std::string(typed), std::nullopt});
        ui.dialogButtons.push_back(wsEggNameDialog::kOk);
    }
    // The first row replaces the selection and the others add to it.
    void select(std::initializer_list<int32_t> rows) {
        bool first = true;
        for (int32_t r : rows) {
            editor.clickRow(r, !first);
            first = false;
        }
    }
};

TEST_F(ParticleEditorFixture, NewRecordTakesItsNameAsSpawnClassesAndTheFirstModelOrNotSet) {
    ASSERT_TRUE(editor.open(WS_NO_WINDOW));
    name("smoke");
    editor.command(wsParticleEditor::PARTICLE_NEW);
    const enParticleRecord* r = record("smoke");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->birthSpawnClassName1, enName("smoke"));
    EXPECT_EQ(r->birthSpawnClassName2, enName("smoke"));
    enName first;
    // Whether the list holds any model depends on the files found, so the test accepts both
    // outcomes: the first name in the list, or "not set" when it is empty.
    const std::string expected = editor.fileList(0).nameAt(0, first) ? first.text() : "not set";
    // Building a std::string from a null pointer is undefined, so the test stops here if there is
    // no name.
    ASSERT_NE(r->modelName.getName(), nullptr);
    EXPECT_EQ(std::string(r->modelName.getName()), expected);
    EXPECT_EQ(editor.records().itemCount(), 1);
}

TEST_F(ParticleEditorFixture, RenameWithThreeSelectedLeavesOneRecordUnderTheNewName) {
    add("steamA", 2), add("steamB"), add("steamC"), add("steamD");
    ASSERT_TRUE(editor.open(WS_NO_WINDOW));
    select({0, 1, 2});
    // The title shows that steamA, the first row clicked, is the current record of the three.
    EXPECT_EQ(editor.title(), "Editing Particle Record [steamA]");
    name("RenamedRecord");
    editor.command(wsParticleEditor::PARTICLE_RENAME);
    // All three selected records go and one comes back at the end of the table, after the
    // untouched steamD.
    EXPECT_EQ(names(), (std::vector<std::string>{"steamD", "RenamedRecord"}));
    EXPECT_EQ(record("RenamedRecord")->mass, 2.0f);  // the current record's copy
}

TEST_F(ParticleEditorFixture, PasteAddsCopyOfRecordsAndASecondPasteReplacesThem) {
    add("steamA"), add("steamB");
    ASSERT_TRUE(editor.open(WS_NO_WINDOW));
    select({0, 1});
    editor.command(wsParticleEditor::PARTICLE_COPY);
    editor.command(wsParticleEditor::PARTICLE_PASTE);
    editor.command(wsParticleEditor::PARTICLE_PASTE);
    // The second paste makes the same two names again and so overwrites the first pair. It adds
    // neither new rows nor a "Copy of Copy of".
    EXPECT_EQ(names(), (std::vector<std::string>{"steamA", "steamB", "Copy of steamA", "Copy of steamB"}));
    select({0});
    editor.command(wsParticleEditor::PARTICLE_CUT);
    EXPECT_EQ(editor.currentRow(), -1);
    EXPECT_EQ(names(), (std::vector<std::string>{"steamB", "Copy of steamA", "Copy of steamB"}));
    select({0, 2});
    editor.command(wsParticleEditor::PARTICLE_REMOVE);
    // Rows 0 and 2 are counted before anything is removed, so steamB and "Copy of steamB" go and
    // the row between them stays.
    EXPECT_EQ(names(), (std::vector<std::string>{"Copy of steamA"}));
}

TEST_F(ParticleEditorFixture, RecordDialogPagesReadBackAndANonNumberKeepsTheField) {
    add("steamA", 3);
    // Starts at 1, so that the 0 expected after OK shows a real change.
    record("steamA")->faceCamera = 1;
    ASSERT_TRUE(editor.open(WS_NO_WINDOW));
    select({0});
    using D = wsParticleRecordDialog;
    // Model page: switch to Texture; Physical Properties: "abc" mass, friction 0.5; render mode by case-free name.
    ui.controlValues.push_back({D::kRadioModel, std::nullopt, 0});
    ui.controlValues.push_back({D::kRadioTexture, std::nullopt, 1});
    ui.controlValues.push_back({D::kRenderMode, std::string("velocity STRETCHED"), std::nullopt});
    // Pressing a tab counts as a dialog button. Buttons and control values sit in two separate
    // queues, so a value is tied to its page by its control id and not by the order of the pushes
    // across the two.
    ui.dialogButtons.push_back(D::kFirstTab + 1);
    ui.controlValues.push_back({D::fieldId(1, 0), std::string("abc"), std::nullopt});
    ui.controlValues.push_back({D::fieldId(1, 1), std::string("0.5"), std::nullopt});
    ui.dialogButtons.push_back(D::kFirstTab + 6);
    ui.controlValues.push_back({D::flagId(6), std::nullopt, 1});
    ui.dialogButtons.push_back(D::kOk);
    editor.command(wsParticleEditor::PARTICLE_EDIT);
    const enParticleRecord& r = *record("steamA");
    EXPECT_TRUE(r.modelName.isEmpty());
    EXPECT_EQ(r.faceCamera, 0);
    EXPECT_EQ(r.renderMode, 3);
    // The mass was 3 before the dialog, and "abc" must not turn it into 0.
    EXPECT_EQ(r.mass, 3.0f);
    EXPECT_EQ(r.friction, 0.5f);
    EXPECT_EQ(r.rotationEnabled, 1);
}

TEST_F(ParticleEditorFixture, RenderModeNamesWithoutCaseElseNormal) {
    const struct {
        const char* text;
        int32_t mode;
    } cases[] = {{"Normal", 0}, {"rotated", 1}, {"VELOCITY ORIENTATED", 2}, {"Velocity Stretched", 3}, {"Spin", 0}, {"", 0}};
    // Unknown and empty text both give 0, the same value as "Normal", so a caller can't tell a bad
    // name from that mode.
    for (const auto& c : cases) EXPECT_EQ(wsParticleRecordDialog::renderModeOf(c.text), c.mode) << c.text;
}

TEST_F(ParticleEditorFixture, CancelLeavesTheRecordAndEditNeedsExactlyOneSelected) {
    add("steamA", 3), add("steamB", 4);
    ASSERT_TRUE(editor.open(WS_NO_WINDOW));
    select({0});
    ui.controlValues.push_back({wsParticleRecordDialog::fieldId(1, 0), std::string("9"), std::nullopt});
    ui.dialogButtons.push_back(wsParticleRecordDialog::kFirstTab + 1);
    // The 9 was entered on a page that had been opened, so Cancel has to drop it and leave the
    // mass at 3.
    ui.dialogButtons.push_back(wsParticleRecordDialog::kCancel);
    editor.command(wsParticleEditor::PARTICLE_EDIT);
    EXPECT_EQ(record("steamA")->mass, 3.0f);
    select({0, 1});
    ui.dialogButtons.push_back(wsParticleRecordDialog::kOk);
    editor.command(wsParticleEditor::PARTICLE_EDIT);
    // The first dialog used up its two buttons. The OK queued for this command is still waiting,
    // which shows that no dialog opened to take it.
    EXPECT_EQ(ui.dialogButtons.size(), 1u);  // no dialog ran
    ui.dialogButtons.clear();
}

}  // namespace
