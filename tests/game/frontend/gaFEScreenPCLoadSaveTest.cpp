// The load and save screen on the real file services in a temporary player's folder: the completion and
// date texts, the way back, saves, loads and deletes through the file queue, and the popups that follow
// what the files really did (a folder that refuses writes, a truncated state file, an unwritable list).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enGame.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "game/frontend/gaFEScreenPCLoadSaveAI.h"
#include "game/race/gaFrontendData.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/game/frontend/screenChoiceRig.h"
#include "tests/support/tempFolder.h"

namespace {
using Screen = gaFEScreenPCLoadSaveAI;
enBroker& broker() { return enBroker::instance(); }
gaFrontendData& fe() { return gaFrontendData::instance(); }
// A missing key and a null string both read as "", which also avoids building a std::string from
// null.
std::string text(const std::string& key) {
    const enString* s = broker().getString(enName(key.c_str()));
    return s && s->c_str() ? s->c_str() : "";
}
// slotKey(1, "Name") gives "FileInfo/SavedGameData/SavedGame1Name".
std::string slotKey(int slot, const char* field) { return "FileInfo/SavedGameData/SavedGame" + std::to_string(slot) + field; }

// Drives the screen as a player would, by control and button numbers, while the real file service
// writes below a temporary folder. Tests then compare the popup, the broker's keys and the files
// on disk.
class LoadSave : public ScreenChoiceTest {
protected:
    void SetUp() override {
        ScreenChoiceTest::SetUp();
        wsPlatform::install(&platform);
        // A fixed clock makes the saved date predictable: it shows as 07/03/2004 18:05:09, day
        // before month, and the last field, 250, does not appear.
        platform.localTimeNow = {2004, 3, 7, 18, 5, 9, 250};
        // Set before any test opens the screen, so that saves land in the temporary folder.
        enPathManager::instance().setUserFolder(home.path() + "/");
        enGame::setFiles(&enDataFiles::instance());
        broker().setString(enName("Settings/Player1Name"), "ROSA");
        // A value of the player's progress and one of the options, so that both slot files carry one.
        broker().setInt(enName("Sorn/ROSA/BonusScore"), 700);
        broker().setSavePlayerState(enName("Sorn/ROSA/BonusScore"), true);
        broker().setFloat(enName("Sound/Music/Volume"), 0.5f);
        broker().setSaveWithOptions(enName("Sound/Music/Volume"), true);
    }
    void TearDown() override {
        // Finished requests are dropped while the file service and the folder are still set.
        enFileRequestQueue::instance().deleteFinished();
        enGame::setFiles(nullptr);
        enPathManager::instance().setUserFolder("");
        wsPlatform::install(nullptr);
        ScreenChoiceTest::TearDown();
    }
    Screen* open() {
        testing::internal::CaptureStdout();
        auto* s = screen<Screen>();
        tick();
        output += testing::internal::GetCapturedStdout();
        return s;
    }
    /// A tick as the main loop runs it: the screen, then the file queue.
    void step(int32_t control = 0, int32_t active = -100) {
        // The order matters: a request made by the screen's tick reaches the queue in the same
        // step, but the screen stays busy until a later tick picks up the result.
        testing::internal::CaptureStdout();
        tick(control, active);
        enFileRequestQueue::instance().process();
        enFileRequestQueue::instance().deleteFinished();
        output += testing::internal::GetCapturedStdout();
    }
    /// Selects the button, then ticks until no request waits.
    void choose(int32_t button, Screen* s) {
        // Back is a control of its own, 5, sent without a button; other choices are control 4 on
        // the given button.
        if (button == gaFEScreenBase::kBack) step(5);
        else step(4, button);
        // The limit keeps a request that does not finish from hanging the test; the popup check
        // that follows would then fail.
        for (int i = 0; i < 10 && s->busy(); ++i) step();
        step();  // the popup's input is taken from the next tick on
    }
    /// Saves into the slot (confirming an overwrite).
    void saveInto(int slot, Screen* s) {
        // Button 2 is save and the slots start at button 4, so slot 1 is button 5. An occupied
        // slot asks first, and 9 confirms. The result popup is left open for the caller to check
        // and dismiss.
        choose(2, s);
        choose(4 + slot, s);
        if (s->popup == Screen::kOverwrite) choose(9, s);
    }
    std::string file(const char* name) const { return home.at(std::string("config/") + name + ".xml"); }
    // Binary mode keeps the bytes exact. A file that cannot be opened reads as "", so a missing
    // copy compares equal to another missing one.
    static std::string bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::map<std::string, std::string> slotFiles(int slot) const {
        std::map<std::string, std::string> out;
        // The last name is spelled out as a std::string because the braced list needs a single
        // element type. With the two endings this gives six entries, and the file list is shared
        // by the slots.
        for (const std::string& n : {"PlayerState" + std::to_string(slot), "PlayerOptions" + std::to_string(slot), std::string("PlayerFileInfo")})
            for (const char* ext : {"", ".bak"}) out[n + ext] = bytes(file(n.c_str()) + ext);
        return out;
    }

    wsScriptedPlatform platform;
    sfTest::TempFolder home;
    // Gathers what the screen and the queue print, for tests that look for a file's name in it.
    std::string output;
};
}  // namespace

TEST(gaFEScreenPCLoadSaveAI, CompletionShowsWholeNumbersBareAndOthersWithOneDecimal) {
    const struct {
        // 0 and 100 count as whole and stay bare; 12.34 loses its second decimal.
        float percent;
        const char* shown;
    } rows[] = {{50.0f, "50%"}, {37.5f, "37.5%"}, {0.0f, "0%"}, {100.0f, "100%"}, {12.34f, "12.3%"}};
    for (const auto& r : rows) EXPECT_EQ(gaFEScreenPCLoadSaveAI::percentageText(r.percent), r.shown) << r.percent;
}

TEST_F(LoadSave, BackWhileChoosingASlotReturnsToTheOperationsThenToTheMainMenu) {
    menu({"Load", "Save", "Delete"});
    auto* s = open();
    EXPECT_EQ(host->tickPriority, 5);
    EXPECT_EQ(text("Frontend/PCLoadSave/SavedGame2"), "-EMPTY-");
    // Button 3 is delete; choosing it moves the highlight to button 4, the first slot.
    step(4, 3);
    EXPECT_TRUE(s->operationChosen);
    EXPECT_EQ(text("Frontend/PCLoadSave/MessageText"), "Select file to delete.");
    EXPECT_EQ(enUIState::instance().active(), 4);
    // The first back only undoes the choice of operation, so no next screen is set; the second one
    // leaves.
    step(5);
    EXPECT_FALSE(s->operationChosen);
    EXPECT_EQ(enUIState::instance().active(), 3) << "the operation's button";
    EXPECT_EQ(text("Frontend/PCLoadSave/MessageText"), "");
    EXPECT_EQ(s->base->nextScreen(), -1);
    step(5);
    EXPECT_EQ(s->base->nextScreen(), 5);
}

TEST_F(LoadSave, SaveDeleteAndLoadGoToThePlayersFolderOnly) {
    auto* s = open();
    // Starts on another slot, so that the change to 1 checked below is really made by the save.
    fe().setCurrentSavedGame(0);
    saveInto(1, s);
    EXPECT_EQ(s->popup, Screen::kSaveDone);
    EXPECT_EQ(enUIState::instance().active(), 13);
    EXPECT_TRUE(fe().getSavedGameValid(1));
    EXPECT_EQ(text(slotKey(1, "Name")), "ROSA");
    EXPECT_EQ(text(slotKey(1, "Percentage")), "0%");
    EXPECT_EQ(text(slotKey(1, "DayTime")), "07/03/2004 18:05:09");
    EXPECT_EQ(text("Frontend/PCLoadSave/SavedGame1"), "ROSA");
    EXPECT_EQ(fe().getCurrentSavedGame(), 1);
    for (const char* n : {"PlayerState1", "PlayerOptions1", "PlayerFileInfo"}) EXPECT_TRUE(std::filesystem::exists(file(n))) << n;
    size_t files = 0;
    // Folders add 0 to the count. Three files also means that a first save leaves neither a ".bak"
    // nor a ".tmp" behind.
    for (const auto& e : std::filesystem::recursive_directory_iterator(home.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 3u) << "the three files and nothing else";
    choose(13, s);
    EXPECT_EQ(s->popup, Screen::kNoPopup);

    // The progress changes; loading slot 1 brings the saved progress back.
    broker().setInt(enName("Sorn/ROSA/BonusScore"), 3);
    choose(1, s);
    choose(5, s);
    EXPECT_EQ(s->popup, Screen::kLoadDone) << output;
    // 700 was in the saved file and 3 in memory, so the value can only have come from the load.
    EXPECT_EQ(broker().getInt(enName("Sorn/ROSA/BonusScore")), 700);
    choose(11, s);
    EXPECT_EQ(enUIState::instance().active(), 1);
    EXPECT_TRUE(s->operationChosen) << "a load keeps its operation: back leaves it";
    // The load operation is still chosen, so it has to be left before button 3 can mean delete
    // again.
    choose(gaFEScreenBase::kBack, s);

    // Deleting asks first, then empties the slot and saves the list.
    choose(3, s);
    choose(5, s);
    EXPECT_EQ(s->popup, Screen::kDeleteAsk);
    // The question opens with 16 highlighted, while 15 is the button that deletes.
    EXPECT_EQ(enUIState::instance().active(), 16);
    choose(15, s);
    EXPECT_EQ(s->popup, Screen::kDeleteDone);
    EXPECT_FALSE(fe().getSavedGameValid(1));
    EXPECT_EQ(text("Frontend/PCLoadSave/SavedGame1"), "-EMPTY-");
    choose(17, s);

    // Loading the emptied slot shows the empty popup; the slot's button is highlighted after it.
    choose(1, s);
    choose(5, s);
    EXPECT_EQ(s->popup, Screen::kLoadEmpty);
    choose(8, s);
    EXPECT_EQ(enUIState::instance().active(), 5);
}

TEST_F(LoadSave, AFolderThatRefusesWritesShowsTheFailedSaveAndLosesNothing) {
    auto* s = open();
    saveInto(1, s);
    choose(13, s);
    broker().setInt(enName("Sorn/ROSA/BonusScore"), 800);
    saveInto(1, s);  // a second save leaves the ".bak" copies
    choose(13, s);
    const std::map<std::string, std::string> before = slotFiles(1);
    // Without this check a missing copy would read as "" before and after, and the comparison
    // below would prove nothing.
    ASSERT_FALSE(before.at("PlayerState1.bak").empty());
    // Every temporary file name is taken by a folder: no file of the slot can be written.
    for (const char* n : {"PlayerState1", "PlayerOptions1", "PlayerFileInfo"}) std::filesystem::create_directory(file(n) + ".tmp");
    // The current slot, the name and the clock all change, so anything the failed save leaves
    // behind shows up as 3 replaced, "OTHER" or a 2010 date.
    fe().setCurrentSavedGame(3);
    broker().setString(enName("Settings/Player1Name"), "OTHER");
    platform.localTimeNow = {2010, 1, 2, 3, 4, 5, 0};
    choose(2, s);
    // Chosen by hand, as saveInto() would confirm the overwrite and run past the question.
    choose(5, s);
    ASSERT_EQ(s->popup, Screen::kOverwrite);
    // The failure text is already in place while the question is open, before anything has failed.
    EXPECT_EQ(text("Frontend/PCLoadSave/SaveFailedText"), "Error overwriting File.");
    // A single step, because choose() would wait for the request and hide the busy state tested
    // next.
    step(4, 9);
    EXPECT_TRUE(s->busy());
    step(5);  // no input while the request waits: back does nothing
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(s->popup, Screen::kSaveFailed);
    EXPECT_EQ(enUIState::instance().active(), 14);
    EXPECT_EQ(s->base->nextScreen(), -1);
    EXPECT_EQ(slotFiles(1), before) << "the slot files and their copies are as they were";
    EXPECT_EQ(text(slotKey(1, "Name")), "ROSA") << "the slot's keys are restored";
    EXPECT_EQ(text(slotKey(1, "DayTime")), "07/03/2004 18:05:09");
    // The current slot moves only with a save that succeeded; compare the first save of the test
    // above, which moved it from 0 to 1.
    EXPECT_EQ(fe().getCurrentSavedGame(), 3);
    EXPECT_NE(output.find("PlayerState1"), std::string::npos) << output;
    choose(14, s);
    EXPECT_EQ(enUIState::instance().active(), 2);
    EXPECT_FALSE(s->operationChosen);
}

TEST_F(LoadSave, ATruncatedStateFileFailsTheLoadAndLeavesTheFiles) {
    auto* s = open();
    saveInto(2, s);
    choose(13, s);
    const std::string state = bytes(file("PlayerState2"));
    // Makes sure that half of the file is a real cut and not an empty or unchanged file.
    ASSERT_GT(state.size(), 8u);
    // The temporary stream closes at the end of this statement, so the shortened file is on disk
    // before it is read back.
    std::ofstream(file("PlayerState2"), std::ios::binary | std::ios::trunc) << state.substr(0, state.size() / 2);
    // Taken after the cut: the load may neither repair nor remove the damaged file.
    const std::map<std::string, std::string> before = slotFiles(2);
    fe().setCurrentSavedGame(0);
    choose(1, s);
    // The earlier save may have printed the same file name, so the search below must see the
    // load's output alone.
    output.clear();
    choose(6, s);
    EXPECT_EQ(s->popup, Screen::kLoadFailed);
    EXPECT_EQ(enUIState::instance().active(), 12);
    EXPECT_NE(output.find("PlayerState2"), std::string::npos) << "one line names the file: " << output;
    EXPECT_EQ(slotFiles(2), before) << "a failed load touches no file";
    EXPECT_EQ(fe().getCurrentSavedGame(), 0);
    choose(12, s);
    // Unlike a successful load, a failed one drops the operation and returns the highlight to its
    // button.
    EXPECT_FALSE(s->operationChosen);
    EXPECT_EQ(enUIState::instance().active(), 1);
}

TEST_F(LoadSave, AnUnwritableListFailsTheDeleteAndKeepsTheSlot) {
    auto* s = open();
    saveInto(0, s);
    choose(13, s);
    // A folder on the list's temporary name blocks just that file; the slot's own two files stay
    // writable, so the failure comes from the list.
    std::filesystem::create_directory(file("PlayerFileInfo") + ".tmp");
    choose(3, s);
    choose(4, s);
    ASSERT_EQ(s->popup, Screen::kDeleteAsk);
    choose(15, s);
    EXPECT_EQ(s->popup, Screen::kDeleteFailed);
    EXPECT_EQ(enUIState::instance().active(), 18);
    // The slot counts as deleted once the list is saved; until then it stays valid and keeps its
    // name on the screen.
    EXPECT_TRUE(fe().getSavedGameValid(0));
    EXPECT_EQ(text("Frontend/PCLoadSave/SavedGame0"), "ROSA");
    choose(18, s);
    // Back on the delete button, as a failed save returns to button 2 and a failed load to button
    // 1.
    EXPECT_EQ(enUIState::instance().active(), 3);
}
