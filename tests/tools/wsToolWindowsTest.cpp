// The editors' shared frame: opening once, closing once, the help text and posted messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/tempFolder.h"
#include "tools/wsToolWindows.h"

namespace {

// Drives wsToolWindow through a small subclass that counts its hook calls and logs the order in
// which commands and posted messages arrive. The tests check the base class's bookkeeping from
// outside: when the hooks run, when a posted message is delivered, and what becomes of help whose
// text file is absent. Each test builds its own editors, so no counts carry over.
struct CountingEditor : wsToolWindow {
    CountingEditor(const char* help) : wsToolWindow("Counting Editor", help, wsRect{10, 10, 250, 400}) {}
    int created = 0, destroyed = 0, filled = 0;
    bool failControls = false;
    std::vector<int> order;
    bool createControls() override {
        ++created;
        return !failControls;
    }
    void destroyControls() override { ++destroyed; }
    void fill() override { ++filled; }
    void onCommand(int id) override {
        order.push_back(id);
        // Posted between the two log entries so the log shows when delivery happens: command 3
        // must give 3, -3, 1005, while a direct call would give 3, 1005, -3.
        postUser(5);
        order.push_back(-id);
    }
    void onUser(int n, uintptr_t, intptr_t) override { order.push_back(1000 + n); }
};

TEST(wsToolWindow, OpeningTwiceMakesOneWindowAndClosingTwiceDoesNothingMore) {
    CountingEditor e(nullptr);
    EXPECT_TRUE(e.open(WS_NO_WINDOW));
    EXPECT_TRUE(e.open(WS_NO_WINDOW));
    EXPECT_EQ(e.created, 1);
    EXPECT_EQ(e.filled, 1);
    e.close();
    e.close();
    EXPECT_EQ(e.destroyed, 1);
    EXPECT_FALSE(e.isOpen());
    e.command(4);  // a closed editor takes no commands
    EXPECT_TRUE(e.order.empty());
    e.failControls = true;
    EXPECT_FALSE(e.open(WS_NO_WINDOW));
    EXPECT_FALSE(e.isOpen());
}

TEST(wsToolWindow, APostedMessageRunsAfterTheCommandReturns) {
    CountingEditor e(nullptr);
    e.open(WS_NO_WINDOW);
    e.command(3);
    EXPECT_EQ(e.order, (std::vector<int>{3, -3, 1005}));
    e.handleMessage(WS_NO_WINDOW, WS_MSG_SYSCOMMAND, WS_SC_CLOSE, 0);
    EXPECT_FALSE(e.isOpen());
}

TEST(wsToolWindow, HelpShowsTheTextFileAndAMissingFileLeavesHelpIdle) {
    sfTest::TempFolder folder;
    folder.write("DataEditors/CountingHelp.txt", "Keys:\nF1 help\n");
    // Entered before either editor exists, so a help file looked up relative to the current folder
    // is found in the temporary one.
    sfTest::CurrentFolderScope here(folder.path());
    CountingEditor with("CountingHelp.txt");
    CountingEditor without("Missing.txt");
    with.open(WS_NO_WINDOW);
    without.open(WS_NO_WINDOW);
    with.showHelp();
    without.showHelp();
    EXPECT_TRUE(with.helpOpen());
    EXPECT_EQ(with.helpTitle(), "Counting Editor Help Info");
    EXPECT_NE(with.helpWindow().tab(0).text.find("F1 help"), std::string::npos);
    EXPECT_FALSE(without.helpOpen());
    EXPECT_FALSE(without.hasHelpText());
}

}  // namespace
