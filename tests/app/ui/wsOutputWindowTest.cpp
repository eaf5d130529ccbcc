// The output window: routing by words, the tab limit, buffer growth, the close flag, line colours,
// scrolling, and the window wrapper's timer.
#include <gtest/gtest.h>

#include <string>

#include "app/ui/wsOutputWindow.h"
#include "platform/window/scripted/wsScriptedPlatform.h"

namespace {

// Each test gets a fresh scripted platform and a window opened on it with the close flag set.
// `platform` is declared before `out`, so it is destroyed after it.
class OutputWindow : public ::testing::Test {
protected:
    void SetUp() override {
        wsPlatform::install(&platform);
        ASSERT_TRUE(out.open(nullptr, 0, true));
    }
    void TearDown() override {
        // The window closes while the platform is still installed. Uninstalling afterwards leaves
        // no pointer to a member that is about to be destroyed.
        out.close();
        wsPlatform::install(nullptr);
    }
    wsScriptedPlatform platform;
    wsOutputWindow out;
};

TEST_F(OutputWindow, TextGoesToVerboseAndByItsWordsToWarningsAndErrors) {
    ASSERT_EQ(out.tabCount(), 5);
    EXPECT_EQ(out.tab(3).title, "Warnings");
    EXPECT_EQ(out.tab(4).title, "Errors");
    // Routing is case-sensitive: "Error" and "error" match but "ERROR" does not, although line
    // colouring ignores case. "cannot" counts as an error word.
    const struct {
        const char* text;
        bool warnings, errors;
    } cases[] = {
        {"plain line\n", false, false},
        {"an Error here\n", false, true},
        {"it cannot be\n", false, true},
        {"a Warning here\n", true, false},
        {"warning: and error both\n", true, true},
        {"ERROR in capitals is not routed\n", false, false},
    };
    std::string verbose, warnings, errors;
    for (const auto& c : cases) {
        // The expected strings grow in the same order as the calls, so a text with both words must
        // arrive once in each of the two tabs, and no tab may reorder its texts.
        out.addText(c.text);
        verbose += c.text;
        if (c.warnings) warnings += c.text;
        if (c.errors) errors += c.text;
    }
    EXPECT_EQ(out.tab(0).text, verbose);
    EXPECT_EQ(out.tab(3).text, warnings);
    EXPECT_EQ(out.tab(4).text, errors);
    EXPECT_EQ(out.tab(0).lineCount, 6);
    EXPECT_TRUE(out.tab(4).highlighted) << "a tab that is not shown lights up when it takes text";
}

TEST_F(OutputWindow, ASeventeenthTabIsNotAddedAndTextGrowsTheBufferKeepingWhatWasThere) {
    // The window opens with five tabs, so twenty more would make 25 if the limit did not hold.
    for (int i = 0; i < 20; ++i) out.addTab("more");
    EXPECT_EQ(out.tabCount(), wsOutputWindow::kMaxTabs);

    out.addText("first\n");
    // 6 characters from the first text, 5000 here and a terminator make 5007 bytes: 2048 and 4096
    // are too small, 8192 fits.
    const std::string big(5000, 'x');
    out.addText(big.c_str());
    EXPECT_EQ(out.tab(0).text, "first\n" + big);
    EXPECT_EQ(out.tab(0).bufferLimit, 8192u) << "2048 doubled until the text and its terminator fit";
}

TEST_F(OutputWindow, TheCloseButtonClosesOnlyWithTheCloseFlag) {
    out.handleMessage(out.window().handle(), WS_MSG_SYSCOMMAND, WS_SC_CLOSE, 0);
    EXPECT_FALSE(out.window().hasSystemWindow());

    // The same message goes to a window opened with the flag off, so the flag is the only
    // difference.
    wsOutputWindow kept;
    ASSERT_TRUE(kept.open(nullptr, 0, false));
    kept.handleMessage(kept.window().handle(), WS_MSG_SYSCOMMAND, WS_SC_CLOSE, 0);
    EXPECT_TRUE(kept.window().hasSystemWindow()) << "without the flag the system close is ignored";
    kept.close();
    kept.addText("error after close\n");
    EXPECT_TRUE(kept.tab(0).text.empty()) << "no window, no text";
}

TEST_F(OutputWindow, LinesAreColouredByTheirFirst126CharactersInAnyCase) {
    // Here "error" starts at index 130, past the 126 characters examined, so the line keeps colour
    // 0.
    const std::string late = std::string(130, ' ') + "error";
    // An error word outranks a warning word: the line with both gets 0xEE1111, not 0x11EE11.
    const struct {
        std::string line;
        uint32_t colour;
    } cases[] = {
        {"An ERROR line", 0xEE1111},
        {"file cannot open", 0xEE1111},
        {"WARNING: low", 0x11EE11},
        {"a warning and an error", 0xEE1111},
        {"fine", 0},
        {late, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(wsOutputWindow::lineColour(c.line.data(), c.line.size()), c.colour) << c.line;
}

TEST_F(OutputWindow, ScrollingKeepsTheLastLinesInViewAndKeysMoveByLineAndPage) {
    for (int i = 0; i < 40; ++i) out.addText(("line " + std::to_string(i) + "\r\n").c_str());
    // The height is 24 pixels plus ten lines of 16. Without taking off the 24, 184 / 16 would give
    // eleven lines.
    std::vector<std::string> shown = out.visibleLines(24 + 10 * 16, 16);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[0], "line 0") << "the carriage return that ends a line is not drawn";
    out.addText("line 40\n");
    EXPECT_EQ(out.tab(0).firstVisibleLine, 41 - 10) << "an append below the view scrolls to the last lines";
    out.handleMessage(out.window().handle(), WS_MSG_KEYDOWN, 0x21, 0);  // page up
    EXPECT_EQ(out.tab(0).firstVisibleLine, 21);
    out.handleMessage(out.window().handle(), WS_MSG_KEYDOWN, 0x26, 0);  // up
    EXPECT_EQ(out.visibleLines(24 + 10 * 16, 16)[0], "line 20");
    for (int i = 0; i < 10; ++i) out.handleMessage(out.window().handle(), WS_MSG_KEYDOWN, 0x22, 0);
    EXPECT_EQ(out.tab(0).firstVisibleLine, out.tab(0).lineCount) << "clamped to the line count";
    out.scrollColumns(5000);
    EXPECT_EQ(out.tab(0).horizontalScroll, 1000);
    out.clear();
    EXPECT_TRUE(out.tab(0).text.empty());
    EXPECT_EQ(out.tab(0).lineCount, 0);
}

TEST_F(OutputWindow, ATimerPeriodOfZeroStopsTheTimerAndStartsNone) {
    wsWindow& w = out.window();
    w.setTimer(0.5f);
    EXPECT_EQ(w.timerId(), 1u);
    w.setTimer(0.0f);
    EXPECT_EQ(w.timerId(), 0u);
    // Closing comes first here, so even a non-zero period leaves the id at 0. TearDown then closes
    // the window a second time.
    w.close();
    w.setTimer(1.0f);
    EXPECT_EQ(w.timerId(), 0u) << "nothing happens without a system window";
}

}  // namespace
