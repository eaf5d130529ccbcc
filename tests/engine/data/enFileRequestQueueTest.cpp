// Tests of the deferred file queue (order, urgency, failures, backups, safe saves) and the preload cache.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/enFile.h"
#include "engine/data/enFileRequest.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/data/enSceneFileCache.h"
#include "tests/support/archiveWriter.h"
#include "tests/support/tempFolder.h"

using sfTest::CurrentFolderScope;
using sfTest::TempFolder;

namespace {

// Appends "<tag>:<callback>[:<bytes>]" to a shared log for every callback.
class LoggingRequest : public enFileRequest {
public:
    // The log is held by reference, so it has to outlive the request. The fixture owns it, and
    // TearDown deletes finished requests while it still exists.
    LoggingRequest(std::vector<std::string>& log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}
    void started() override { m_log.push_back(m_tag + ":started"); }
    void openFailed() override { m_log.push_back(m_tag + ":openFailed"); }
    void failed() override { m_log.push_back(m_tag + ":failed"); }
    void dataArrived() override {
        std::string bytes = data() ? std::string(data()->bytes(), data()->length()) : "<none>";
        m_log.push_back(m_tag + ":data:" + bytes);
    }
    void saved() override { m_log.push_back(m_tag + ":saved"); }

private:
    std::vector<std::string>& m_log;
    std::string m_tag;
};

// Matches anywhere in an entry, so logged file content that contains the text would be dropped as
// well.
std::vector<std::string> without(const std::vector<std::string>& log, const std::string& what) {
    std::vector<std::string> out;
    for (const auto& s : log)
        if (s.find(what) == std::string::npos) out.push_back(s);
    return out;
}

std::string readFile(const std::string& path) {
    auto b = sfTest::readBytes(path);
    return std::string(b.begin(), b.end());
}

// Every test leaves the queue and the cache empty for the next one.
class QueueTest : public testing::Test {
protected:
    void SetUp() override {
        enSceneFileCache::instance().fill({});
        scope = std::make_unique<CurrentFolderScope>(folder.path());
        // Comes after the change of folder, so that nothing remembered about an archive in the
        // previous folder is carried into this test.
        enFile::resetArchive();
    }
    // A scene list or path manager set by a test is a local of its body and is already gone here,
    // so both pointers are cleared before anything can use them. The finished requests go first,
    // while the log they refer to is alive, and the current folder is restored last.
    void TearDown() override {
        enFileRequestQueue::instance().deleteFinished();
        enSceneFileCache::instance().setSceneList(nullptr);
        enSceneFileCache::instance().fill({});
        enPathManager::setInstance(nullptr);
        enFile::resetArchive();
        scope.reset();
    }
    enName path(const std::string& relative) { return enName(folder.at(relative).c_str()); }
    // Nobody deletes the returned pointer directly. A request is known to the queue from its
    // construction, and deleteFinished frees it once it is finished.
    LoggingRequest* request(const std::string& tag) { return new LoggingRequest(log, tag); }

    TempFolder folder;
    std::unique_ptr<CurrentFolderScope> scope;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(QueueTest, LoadsRunInOrderUrgentFirstAndStopAtAFailedOpen) {
    folder.write("first.xml", "1");
    folder.write("third.xml", "3");
    folder.write("fourth.xml", "4");
    request("first")->submit(path("first.xml"), false, false);
    request("second")->submit(path("second.xml"), false, false);  // missing
    request("third")->submit(path("third.xml"), false, false);
    // The second argument marks the load as urgent, so it overtakes the three queued before it.
    request("fourth")->submit(path("fourth.xml"), true, false);
    EXPECT_EQ(enFileRequestQueue::instance().count(enFileRequestQueue::LOADS), 4u);
    enFileRequestQueue::instance().process();
    // The failed open of the second file ends the pass. Its callback still runs, but the third
    // load stays queued until process() is called again.
    EXPECT_EQ(without(log, ":started"),
              (std::vector<std::string>{"fourth:data:4", "first:data:1", "second:openFailed"}));
    EXPECT_EQ(enFileRequestQueue::instance().count(enFileRequestQueue::LOADS), 1u);  // third waits
    log.clear();
    enFileRequestQueue::instance().process();
    EXPECT_EQ(log, (std::vector<std::string>{"third:started", "third:data:3"}));
    // A request whose open failed counts as finished too, so all four are here.
    EXPECT_EQ(enFileRequestQueue::instance().count(enFileRequestQueue::FINISHED), 4u);
}

TEST_F(QueueTest, ZeroLengthFileArrivesEmptyAndProcessNowRunsAtOnce) {
    folder.write("empty.xml", "");
    // The last argument makes submit process the queue itself, so both callbacks have run by the
    // time it returns.
    request("e")->submit(path("empty.xml"), false, true);
    EXPECT_EQ(log, (std::vector<std::string>{"e:started", "e:data:"}));
}

TEST_F(QueueTest, UnsubmittedRequestIsDeletedWithoutCallbacks) {
    // The pointer can be ignored because a request that was never submitted already sits in the
    // finished list.
    request("never");
    EXPECT_EQ(enFileRequestQueue::instance().count(enFileRequestQueue::FINISHED), 1u);
    enFileRequestQueue::instance().deleteFinished();
    EXPECT_EQ(enFileRequestQueue::instance().count(enFileRequestQueue::FINISHED), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(QueueTest, CallbackMaySubmitItsRequestAgain) {
    folder.write("a.xml", "A");
    folder.write("b.xml", "B");
    struct Chained : LoggingRequest {
        using LoggingRequest::LoggingRequest;
        enName next;
        void dataArrived() override {
            LoggingRequest::dataArrived();
            if (!next.isNull()) {
                const enName n = next;
                // Cleared before the new submit, so the second arrival finds no next name and the
                // chain ends after b.xml. The copy in n keeps the name for the call.
                next = enName();
                // This only queues the load. The pass that is delivering a.xml picks it up, so the
                // single submit below logs both files.
                submit(n, false, false);
            }
        }
    };
    auto* r = new Chained(log, "r");
    r->next = path("b.xml");
    r->submit(path("a.xml"), false, true);
    EXPECT_EQ(without(log, ":started"), (std::vector<std::string>{"r:data:A", "r:data:B"}));
}

TEST_F(QueueTest, SavesKeepABackupOfTheOldFileOnly) {
    folder.write("config/options.xml", "old");
    const std::string bytes = "new";
    request("existing")->queueSave(path("config/options.xml"), bytes.data(), bytes.size());
    request("fresh")->queueSave(path("config/fresh.xml"), bytes.data(), bytes.size());
    enFileRequestQueue::instance().process();
    EXPECT_EQ(without(log, ":started"), (std::vector<std::string>{"existing:saved", "fresh:saved"}));
    EXPECT_EQ(readFile(folder.at("config/options.xml")), "new");
    // The backup holds the content from just before the save. The fresh file had no earlier
    // content, so it gets no backup.
    EXPECT_EQ(readFile(folder.at("config/options.xml.bak")), "old");
    EXPECT_EQ(readFile(folder.at("config/fresh.xml")), "new");
    EXPECT_FALSE(enFile().exists(folder.at("config/fresh.xml.bak").c_str()));
    // The new content goes through a .tmp file beside the target, and a successful save must not
    // leave it behind.
    EXPECT_FALSE(enFile().exists(folder.at("config/options.xml.tmp").c_str()));
    // A read-only old backup is replaced too.
    ASSERT_EQ(::chmod(folder.at("config/options.xml.bak").c_str(), 0444), 0);
    request("again")->queueSave(path("config/options.xml"), "newer", 5);
    enFileRequestQueue::instance().process();
    // Each save moves the backup on by one version: "old" is gone, and the content of the first
    // save has taken its place.
    EXPECT_EQ(readFile(folder.at("config/options.xml.bak")), "new");
    EXPECT_EQ(readFile(folder.at("config/options.xml")), "newer");
}

TEST_F(QueueTest, AReadOnlyFileIsNotReplaced) {
    // A rename ignores the target's mode; the save must fail as writing the file in place would.
    folder.write("config/locked.xml", "kept");
    ASSERT_EQ(::chmod(folder.at("config/locked.xml").c_str(), 0444), 0);
    // The message is part of what is tested, so the output is captured and compared as a whole.
    testing::internal::CaptureStdout();
    request("s")->queueSave(path("config/locked.xml"), "new", 3);
    enFileRequestQueue::instance().process();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "enFileRequestQueue: " + folder.at("config/locked.xml") + " is read-only; it is not replaced\n");
    EXPECT_EQ(log, (std::vector<std::string>{"s:started", "s:failed"}));
    EXPECT_EQ(readFile(folder.at("config/locked.xml")), "kept");
    EXPECT_FALSE(enFile().exists(folder.at("config/locked.xml.bak").c_str())) << "nothing was touched";
    EXPECT_FALSE(enFile().exists(folder.at("config/locked.xml.tmp").c_str()));
    ::chmod(folder.at("config/locked.xml").c_str(), 0644);
}

TEST_F(QueueTest, SaveOfAFileOnlyInTheArchiveFailsAtTheBackup) {
    sfTest::ArchiveWriter w;
    w.add("data/pc/config/options.xml", "archived", true);
    ASSERT_TRUE(sfTest::writeBytes(folder.at("data.sma"), w.finish()));
    enFile::resetArchive();
    // Without this folder the save could already fail on creating its temporary file, and the test
    // would pass for the wrong reason.
    folder.write("data/pc/config/keep.txt", "");  // the folder exists on disk
    const enName name = path("data/pc/config/options.xml");
    // exists() also answers for files in the archive. The save therefore finds an old file to back
    // up, but there is none on disk to turn into the backup.
    EXPECT_TRUE(enFile().exists(name.text()));
    request("s")->queueSave(name, "x", 1);
    enFileRequestQueue::instance().process();
    EXPECT_EQ(log, (std::vector<std::string>{"s:started", "s:failed"}));
    EXPECT_FALSE(enFile().exists(folder.at("data/pc/config/options.xml.tmp").c_str()));
}

TEST_F(QueueTest, FailedSaveEndsThePassAndTheRestWait) {
    // The parent folder does not exist, so this save cannot create its file.
    request("bad")->queueSave(path("missing/folder/x.xml"), "x", 1);
    request("good")->queueSave(path("good.xml"), "g", 1);
    enFileRequestQueue::instance().process();
    // Saves follow the same rule as loads: a failure ends the pass, and the next call to process()
    // carries on with what is left.
    EXPECT_EQ(log, (std::vector<std::string>{"bad:started", "bad:failed"}));
    log.clear();
    enFileRequestQueue::instance().process();
    EXPECT_EQ(log, (std::vector<std::string>{"good:started", "good:saved"}));
}

TEST_F(QueueTest, WriteThatFailsHalfWayLeavesTheFileAndItsBackupWhole) {
    folder.write("profile.xml", "the old profile");
    folder.write("profile.xml.bak", "the older profile");
    const std::string big(64 * 1024, 'n');
    // The file-size limit makes the write stop after 4 KB with an error, as a full disk does.
    struct rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file-size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write returns an error that the queue can handle.
    void (*previous)(int) = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    request("s")->queueSave(path("profile.xml"), big.data(), big.size());
    // The limit applies to every file the process writes, so it is in force only around this call
    // and is lifted before the checks.
    enFileRequestQueue::instance().process();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);
    EXPECT_EQ(log, (std::vector<std::string>{"s:started", "s:failed"}));
    // Both old files survive because neither is touched until the new content has been written in
    // full. The 64 KB stop at 4 KB in the temporary file, which is then removed.
    EXPECT_EQ(readFile(folder.at("profile.xml")), "the old profile");
    EXPECT_EQ(readFile(folder.at("profile.xml.bak")), "the older profile");
    EXPECT_FALSE(enFile().exists(folder.at("profile.xml.tmp").c_str()));
}

TEST_F(QueueTest, LoadsComeFromTheArchiveWhenTheDiskHasNoFile) {
    sfTest::ArchiveWriter w;
    w.add("data/all/scenes/menu.xml", "from the archive", true);
    ASSERT_TRUE(sfTest::writeBytes(folder.at("data.sma"), w.finish()));
    // SetUp reset the archive before data.sma was written, so a second reset makes sure the new
    // file is noticed.
    enFile::resetArchive();
    request("a")->submit(path("data/all/scenes/menu.xml"), false, true);
    EXPECT_EQ(without(log, ":started"), (std::vector<std::string>{"a:data:from the archive"}));
}

TEST_F(QueueTest, PreloadCacheServesExactPathsAndRefillsOnlyWhenTheListLengthChanges) {
    folder.write("data/all/scenes/one.xml", "one");
    folder.write("data/all/scenes/two.xml", "two");
    folder.write("data/all/scenes/three.xml", "three");
    folder.write("data/all/scenes/empty.xml", "");
    enPathManager pm(folder.path().c_str());
    enPathManager::setInstance(&pm);
    std::vector<enName> list = {enName("one"), enName("two")};
    enSceneFileCache& cache = enSceneFileCache::instance();
    // The cache keeps a pointer to the list and not a copy: the later changes to list take effect
    // at update() without another call here.
    cache.setSceneList(&list);
    cache.update();
    ASSERT_EQ(cache.entryCount(), 2u);
    const std::string twoPath = pm.resolveScene("two").c_str();
    // With the file gone from disk, the load below can succeed only from memory.
    std::remove(folder.at("data/all/scenes/two.xml").c_str());
    request("two")->submit(enName(twoPath.c_str()), false, true);
    EXPECT_EQ(without(log, ":started"), (std::vector<std::string>{"two:data:two"}));  // from memory

    // update() compares only the number of names. It is still two, so three.xml is not read and
    // two.xml stays cached.
    list[1] = enName("three");  // same length: not read again
    cache.update();
    size_t length = 0;
    EXPECT_EQ(cache.find(pm.resolveScene("three").c_str(), length), -1);
    EXPECT_GE(cache.find(twoPath.c_str(), length), 0);
    list.push_back(enName("empty"));
    cache.update();
    // The third name changes the length, so the whole cache is filled again from the current list:
    // one, three, empty.
    EXPECT_GE(cache.find(pm.resolveScene("three").c_str(), length), 0);
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(cache.find(twoPath.c_str(), length), -1);  // two is no longer listed
    // find returns the position of the entry, which follows the order of the list, so empty is at
    // index 2.
    EXPECT_EQ(cache.find(pm.resolveScene("empty").c_str(), length), 0 + 2);
    EXPECT_EQ(length, 0u);  // stored, but never answered to a load
    log.clear();
    // Removing the file proves that the stored empty entry is not used: the load goes on to the
    // disk and fails to open.
    std::remove(folder.at("data/all/scenes/empty.xml").c_str());
    request("empty")->submit(enName(pm.resolveScene("empty").c_str()), false, true);
    EXPECT_EQ(without(log, ":started"), (std::vector<std::string>{"empty:openFailed"}));

    // The compare is exact: a path text in other letter case is not served.
    const std::string onePath = pm.resolveScene("one").c_str();
    std::string upper = onePath;
    // Only the last seven characters change, so the folder part stays identical and the letter
    // case of the file name decides alone.
    upper.replace(upper.rfind("one.xml"), 7, "ONE.xml");
    EXPECT_GE(cache.find(onePath.c_str(), length), 0);
    EXPECT_EQ(cache.find(upper.c_str(), length), -1);
    // Three entries occupy indices 0 to 2, so 3 is the first one past the end. The -1 below is
    // what find returns for a miss, so a missed lookup can be passed on without a check.
    EXPECT_FALSE(cache.copyOut(3, &length));
    EXPECT_FALSE(cache.copyOut(-1, &length));

    list.clear();  // an emptied list empties the cache at the next update
    cache.update();
    EXPECT_EQ(cache.entryCount(), 0u);
}
