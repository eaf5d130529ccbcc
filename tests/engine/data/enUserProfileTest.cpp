// The player's profiles: options, player state and saved games are saved in the player's folder (XDG data
// home) and read from there before the data folder's copy; other saves and the data folder stay as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enGame.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "platform/fs/fsFileSystem.h"
#include "platform/fs/fsUserFolder.h"
#include "tests/support/tempFolder.h"

namespace {
// Reads the bytes unchanged, since a profile may be binary. A missing file gives an empty string,
// so tests that need the file to exist ask fsIsFile as well.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Two temporary folders stand in for the player's folder (home) and the data folder (data), so a
// test can tell by place where a file was written.
class UserProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        // Remembers whether the variable was set at all, because an empty value and an unset one
        // have to be restored differently.
        had = old != nullptr;
        if (old) before = old;
        // Must come before fsUserFolder() is asked below, since that answer follows this variable.
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        // The data folder's copy says "data" while the tests save "player", so the value read back
        // tells which file was used.
        data.write("data/pc/config/options.xml", "<Game>\n  <Broker>\n    <V N=\"Test/Where\" T=\"S\" V=\"data\" SO=\"T\" SPS=\"F\"/>\n  </Broker>\n</Game>\n");
        paths = std::make_unique<enPathManager>(data.path().c_str());
        paths->setUserFolder(fsUserFolder());
        // The global instance is a plain pointer to an object the fixture owns, so TearDown has to
        // reset it before the fixture is destroyed.
        enPathManager::setInstance(paths.get());
        enGame::setFiles(&enDataFiles::instance());
        enBroker::instance().clear();
    }
    void TearDown() override {
        enBroker::instance().clear();
        enGame::setFiles(nullptr);
        enPathManager::setInstance(nullptr);
        if (had) setenv("XDG_DATA_HOME", before.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    // Processes until no load or save is counted any more, as one pass need not finish them all,
    // and then drops the finished requests. A request that stayed counted would keep this loop
    // running.
    static void runQueue() {
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
        q.deleteFinished();
    }
    std::string userFile(const char* name) const { return home.path() + "/Sornfury/config/" + name + ".xml"; }
    sfTest::TempFolder home, data;
    std::unique_ptr<enPathManager> paths;
    std::string before;
    bool had = false;
};
}  // namespace

TEST_F(UserProfileTest, ThePlayersFolderFollowsXdgDataHome) {
    EXPECT_EQ(fsUserFolder(), home.path() + "/Sornfury/");
    // This manager is given no user folder, unlike the one in SetUp, so the user path is an empty
    // string.
    enPathManager bare(data.path().c_str());
    EXPECT_STREQ(bare.userConfigPath("options").c_str(), "") << "no folder set: the data folder keeps the saves";
}

TEST_F(UserProfileTest, OptionsSaveGoesToThePlayersFolderAndIsReadBackFirst) {
    const std::string dataCopy = slurp(data.path() + "/data/pc/config/options.xml");
    enBroker& b = enBroker::instance();
    b.setString(enName("Test/Where"), "player");
    b.setSaveWithOptions(enName("Test/Where"), true);
    // The save is carried out by the queue, so the file is looked for after runQueue().
    enGame::instance().saveParameterFile(enName("options"), 2, false);
    runQueue();
    ASSERT_TRUE(fsIsFile(userFile("options").c_str()));
    EXPECT_NE(slurp(userFile("options")).find("player"), std::string::npos);
    EXPECT_EQ(slurp(data.path() + "/data/pc/config/options.xml"), dataCopy) << "play never writes data/";

    // With the broker emptied, "player" can come back from a file alone, and the data folder's
    // copy says "data".
    b.clear();
    enGame::instance().loadParameterFile(enName("options"), false, true, false);
    runQueue();
    const enString* where = b.getString(enName("Test/Where"));
    ASSERT_TRUE(where && where->c_str());
    EXPECT_STREQ(where->c_str(), "player");
}

// Nothing was saved in this test, so the player's folder has no options file and the load falls
// back to the other copy.
TEST_F(UserProfileTest, WithoutTheirOwnCopyTheDataFolderIsRead) {
    enGame::instance().loadParameterFile(enName("options"), false, true, false);
    runQueue();
    const enString* where = enBroker::instance().getString(enName("Test/Where"));
    ASSERT_TRUE(where && where->c_str());
    EXPECT_STREQ(where->c_str(), "data");
}

TEST_F(UserProfileTest, PlayerModesGoToThePlayersFolderAGroupSaveToTheDataFolder) {
    const struct {
        const char* profile;
        int32_t mode;
        bool user;
    } rows[] = {{"PlayerState1", 3, true}, {"PlayerFileInfo", 5, true}, {"PlayerOptions0", 2, true}, {"mygroup", 1, false}};
    // Both places are checked for each row: the file must be in the expected folder and missing
    // from the other.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.profile);
        enBroker::instance().setInt(enName("Test/Value"), 1);
        enGame::instance().saveParameterFile(enName(row.profile), row.mode, false);
        runQueue();
        EXPECT_EQ(fsIsFile(userFile(row.profile).c_str()), row.user);
        EXPECT_EQ(fsIsFile((data.path() + "/data/pc/config/" + row.profile + ".xml").c_str()), !row.user);
    }
}

TEST_F(UserProfileTest, LoadsAndSavesAnswerHowTheyWent) {
    enBroker& b = enBroker::instance();
    b.setString(enName("Test/Where"), "player");
    b.setSaveWithOptions(enName("Test/Where"), true);
    enGame& game = enGame::instance();

    // With true as its last argument the load is settled on return, so its outcome is read without
    // running the queue. The saves below pass true as well and still wait for it.
    const enFileOutcomePtr missing = game.loadParameterFile(enName("PlayerOptions2"), false, true, true);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->failed()) << "a missing file fails";

    const enFileOutcomePtr saved = game.saveParameterFile(enName("PlayerOptions2"), 2, true);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->pending()) << "settled by the queue";
    runQueue();
    EXPECT_TRUE(saved->done());
    EXPECT_TRUE(game.loadParameterFile(enName("PlayerOptions2"), false, true, true)->done());

    // A folder in the temporary file's place: the write cannot happen and the old file stays.
    const std::string before = slurp(userFile("PlayerOptions2"));
    // The blocking folder is PlayerOptions2.xml.tmp, right beside the real file.
    ASSERT_TRUE(fsCreateFolders((userFile("PlayerOptions2") + ".tmp").c_str()));
    const enFileOutcomePtr refused = game.saveParameterFile(enName("PlayerOptions2"), 2, true);
    runQueue();
    EXPECT_TRUE(refused->failed());
    // This is the text read above, not the fixture's member of the same name, which TearDown needs
    // for the environment variable.
    EXPECT_EQ(slurp(userFile("PlayerOptions2")), before);

    // Cut short, the binary file is not a profile: the load fails.
    std::ofstream(userFile("PlayerOptions2"), std::ios::binary | std::ios::trunc) << before.substr(0, before.size() / 2);
    // The stream above was a temporary, closed at the end of its statement, so the shortened file
    // is complete on disk before the load.
    testing::internal::CaptureStdout();
    const enFileOutcomePtr cut = game.loadParameterFile(enName("PlayerOptions2"), false, true, true);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(cut->failed());
    // The message has to name the profile, while its wording is left open.
    EXPECT_NE(out.find("PlayerOptions2"), std::string::npos) << out;
}
