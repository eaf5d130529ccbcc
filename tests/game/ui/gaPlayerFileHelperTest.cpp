// Player files by saved-game slot (and a failed save through the engine's queue), the held-input repeat and the colour comparison with its tolerance.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enGame.h"
#include "engine/core/enString.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/ui/enUIColour.h"
#include "game/ui/gaHeldRepeat.h"
#include "game/ui/gaPlayerFileHelper.h"
#include "tests/support/archiveWriter.h"
#include "tests/support/tempFolder.h"

namespace {
// Checks how the player-file helper turns the current saved-game slot into load and save jobs, and
// tests the held-input repeat and the colour comparison on their own. The helper reads the slot
// from the broker and hands its jobs to whatever files object enGame holds. Most of the slot
// checks install this recorder, which notes each job and touches no disk. The last test installs
// the engine's real files instead, works in a temporary folder and runs the request queue by hand.
struct RecordingFiles : enGameFiles {
    struct Job {
        std::string profile;
        bool save;
        int32_t mode;
        bool binary;
    };
    bool configSavePath(const char* name, enString& out) override {
        out.assign((std::string("cfg/") + name + ".xml").c_str());
        return true;
    }
    bool resolveConfig(const char* name, const char* extension, enString& out) override {
        out.assign((std::string("cfg/") + name + "." + extension).c_str());
        return true;
    }
    // A load has no mode, so -1 is recorded in its place, and the load rows of the table expect
    // that value.
    void submitProfileLoad(enName profile, enName, bool, bool binary) override {
        jobs.push_back({profile.text(), false, -1, binary});
    }
    void submitProfileSave(enName profile, enName, int32_t mode, bool binary) override {
        jobs.push_back({profile.text(), true, mode, binary});
    }
    std::vector<Job> jobs;
};

class gaPlayerFileHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        enGame::setFiles(&files);
    }
    // enGame holds a pointer to the fixture's own member, so it has to be cleared before the
    // fixture is destroyed.
    void TearDown() override {
        enGame::setFiles(nullptr);
        enBroker::instance().clear();
    }
    RecordingFiles files;
};
}  // namespace

TEST_F(gaPlayerFileHelperTest, FilesAndSelectionModesBySlot) {
    using Op = bool (gaPlayerFileHelper::*)() const;
    // The operation is a pointer to a const member function, which lets loads and saves share one
    // loop. Where the file is null the save and mode columns are never read, because the loop
    // moves on first.
    const struct {
        const char* what;
        int slot;
        Op op;
        const char* file;  // null: nothing is loaded or saved
        bool save;
        int mode;
    } rows[] = {
        {"state of slot 2 saved with mode 3", 2, &gaPlayerFileHelper::savePlayerState, "PlayerState2", true, 3},
        {"options of slot 0 saved with mode 2", 0, &gaPlayerFileHelper::savePlayerOptions, "PlayerOptions0", true, 2},
        {"the file list saved with mode 5", 3, &gaPlayerFileHelper::savePlayerFileInfo, "PlayerFileInfo", true, 5},
        {"options of slot 3 loaded", 3, &gaPlayerFileHelper::loadPlayerOptions, "PlayerOptions3", false, -1},
        {"state of slot 1 loaded", 1, &gaPlayerFileHelper::loadPlayerState, "PlayerState1", false, -1},
        {"the file list loads whatever the slot", 9, &gaPlayerFileHelper::loadPlayerFileInfo, "PlayerFileInfo", false,
         -1},
        {"slot 4 saves nothing", 4, &gaPlayerFileHelper::savePlayerState, nullptr, true, 0},
        {"slot -1 loads nothing", -1, &gaPlayerFileHelper::loadPlayerOptions, nullptr, false, 0},
    };
    const gaPlayerFileHelper helper;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The recorder is shared by the rows, so it is emptied here; otherwise the check for
        // exactly one job would count those of earlier rows.
        files.jobs.clear();
        enBroker::instance().setInt(enName("FileInfo/CurrentSavedGame"), r.slot);
        // A slot outside 0 to 3 is reported on standard output, and the capture lets the refused
        // rows check for that message. The file list isn't tied to a slot, so slot 9 still loads
        // it.
        testing::internal::CaptureStdout();
        const bool done = (helper.*r.op)();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(done, r.file != nullptr);
        if (!r.file) {
            EXPECT_TRUE(files.jobs.empty());
            EXPECT_NE(out.find("gaPlayerFileHelper: saved-game slot"), std::string::npos);
            continue;
        }
        ASSERT_EQ(files.jobs.size(), 1u);
        EXPECT_EQ(files.jobs[0].profile, r.file);
        EXPECT_EQ(files.jobs[0].save, r.save);
        EXPECT_EQ(files.jobs[0].mode, r.mode);
        EXPECT_TRUE(files.jobs[0].binary);
    }
}

// Held from tick 100, the input acts at 100, then 13 ticks later at 113, then at 115, 117 and 119.
// Tick 121 would be the next, but the input is released there. The press at 122 starts over, so
// 123 falls inside the new 13-tick wait.
TEST(gaHeldRepeat, ActsOnTheFirstTickThenAfter13ThenEvery2) {
    gaHeldRepeat r;
    std::vector<int> acted;
    for (int tick = 100; tick <= 120; ++tick)
        if (r.update(true, tick)) acted.push_back(tick);
    EXPECT_EQ(acted, (std::vector<int>{100, 113, 115, 117, 119}));
    EXPECT_FALSE(r.update(false, 121));
    EXPECT_TRUE(r.update(true, 122)) << "a new press acts at once";
    EXPECT_FALSE(r.update(true, 123));
}

// A component of 0.995 is 0.005 away from 1 and counts as equal, while 0.98 is 0.02 away and
// counts as different. The rows try both the first and the last component, so alpha matters as
// much as the colour.
TEST(colourDiffers, OutsideAHundredthInAnyComponent) {
    const float white[4] = {1, 1, 1, 1};
    const struct {
        float other[4];
        bool differs;
    } rows[] = {{{1, 1, 1, 0.995f}, false}, {{1, 1, 1, 0.98f}, true}, {{0.98f, 1, 1, 1}, true}, {{1, 1, 1, 1}, false}};
    for (const auto& r : rows) EXPECT_EQ(colourDiffers(white, r.other), r.differs) << r.other[0] << " " << r.other[3];
}

namespace {
std::string readText(const std::string& path) {
    const std::vector<uint8_t> b = sfTest::readBytes(path);
    return std::string(b.begin(), b.end());
}
}  // namespace

// Through the engine's own files and queue: a save that cannot be written names the file once and leaves the
// old file and its backup as they were; the next good save backs the old file up.
TEST(gaPlayerFileHelperSave, AFailedSaveKeepsTheOldFileAndItsBackup) {
    // Declared first, so it is destroyed last, after the folder scope and the path manager that
    // were built from its path.
    sfTest::TempFolder folder;
    sfTest::CurrentFolderScope scope(folder.path());
    enPathManager paths(folder.path().c_str());
    enPathManager::setInstance(&paths);
    enBroker::instance().clear();
    enGame::setFiles(&enDataFiles::instance());
    enBroker::instance().setInt(enName("FileInfo/CurrentSavedGame"), 2);
    enBroker::instance().setInt(enName("Race/NumLaps"), 3);
    const std::string saved = paths.configSavePath("PlayerState2").c_str();
    // Makes sure the save path lies inside the temporary folder before the prefix is cut off. The
    // rest is the relative name that the folder's own helpers take.
    ASSERT_EQ(saved.rfind(folder.path() + "/", 0), 0u) << saved;
    const std::string file = saved.substr(folder.path().size() + 1);
    ASSERT_TRUE(folder.write(file, "the old state"));
    ASSERT_TRUE(folder.write(file + ".bak", "the older state"));
    // A folder where the temporary file goes: the write fails before anything is replaced.
    ASSERT_EQ(::mkdir(folder.at(file + ".tmp").c_str(), 0755), 0);

    const gaPlayerFileHelper helper;
    testing::internal::CaptureStdout();
    helper.savePlayerState();
    // The test has to run the queue itself: process carries out the submitted save and
    // deleteFinished drops the completed request, before the files are read back.
    enFileRequestQueue::instance().process();
    enFileRequestQueue::instance().deleteFinished();
    const std::string out = testing::internal::GetCapturedStdout();
    // One line break in the output means that one message was printed for the failed save.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("PlayerState2"), std::string::npos) << out;
    EXPECT_EQ(readText(folder.at(file)), "the old state");
    EXPECT_EQ(readText(folder.at(file + ".bak")), "the older state");

    ::rmdir(folder.at(file + ".tmp").c_str());  // when the failed save has not taken it away
    helper.savePlayerState();
    enFileRequestQueue::instance().process();
    enFileRequestQueue::instance().deleteFinished();
    // The backup moves on by one step: "the older state" is gone and the file that was current
    // until now has taken its place.
    EXPECT_EQ(readText(folder.at(file + ".bak")), "the old state");
    EXPECT_NE(readText(folder.at(file)), "the old state") << "the new state replaced it";
    enGame::setFiles(nullptr);
    // The path manager is a local object, so the global pointer to it must not outlive this
    // function.
    enPathManager::setInstance(nullptr);
    enBroker::instance().clear();
}
