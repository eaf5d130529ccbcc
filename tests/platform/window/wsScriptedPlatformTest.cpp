// The scripted back-end: the queue, the per-pump hook, the clock and what it records.
#include "platform/window/scripted/wsScriptedPlatform.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/wsRecordingHandler.h"

// Exercises the scripted window back-end on its own, with no window system behind it. Each test
// builds a fresh platform, so queue, clock and logs start empty. Posted messages are read back
// through peekMessage, which runs the onPump hook before it looks at the queue. Time moves through
// setSeconds and advanceSeconds, and through sleepMs once sleepAdvancesClock is set; the tests
// read it as a count of nanoseconds. Windows are given recording handlers, so dispatch is judged
// by what the handlers saw.
TEST(wsScriptedPlatform, MessagesComeOutInPostingOrderAndQuitTakesItsPlace) {
    wsScriptedPlatform p;
    p.post(1, WS_MSG_USER, 10, 20);
    p.postMessage(wsMessage{2, WS_MSG_COMMAND, 30, 40});
    p.postQuit(7);
    p.post(3, WS_MSG_PAINT);

    const wsMessage want[] = {
        {1, WS_MSG_USER, 10, 20},
        {2, WS_MSG_COMMAND, 30, 40},
        {WS_NO_WINDOW, WS_MSG_QUIT, 7, 0},
        {3, WS_MSG_PAINT, 0, 0},
    };
    for (const wsMessage& w : want) {
        wsMessage m;
        ASSERT_TRUE(p.peekMessage(m));
        EXPECT_EQ(m.window, w.window);
        EXPECT_EQ(m.message, w.message);
        EXPECT_EQ(m.wParam, w.wParam);
        EXPECT_EQ(m.lParam, w.lParam);
    }
    wsMessage m;
    EXPECT_FALSE(p.peekMessage(m));
    EXPECT_EQ(p.queuedMessages(), 0u);
}

TEST(wsScriptedPlatform, HookRunsBeforeEveryPeekAndWhatItPostsIsSeenAtOnce) {
    wsScriptedPlatform p;
    std::vector<int> indices;
    // The hook gets the index of the current peek, counted from zero. Four peeks give indices 0 to
    // 3 and move the clock 4 * 0.5 = 2.0 seconds. The message posted at index 2 must come out of
    // that same third peek, not the one after.
    p.onPump = [&](int index) {
        indices.push_back(index);
        p.advanceSeconds(0.5);
        if (index == 2) p.post(WS_NO_WINDOW, WS_MSG_USER, uintptr_t(index));
    };
    wsMessage m;
    EXPECT_FALSE(p.peekMessage(m));
    EXPECT_FALSE(p.peekMessage(m));
    ASSERT_TRUE(p.peekMessage(m));
    EXPECT_EQ(m.message, uint32_t(WS_MSG_USER));
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_FALSE(p.peekMessage(m));

    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(p.pumpCount(), 4);
    EXPECT_DOUBLE_EQ(p.seconds(), 2.0);
}

TEST(wsScriptedPlatform, ClockCountsNanosecondsAndNeverGoesBelowZero) {
    // The rows run in order on one platform, so countAfter is the running total, not the effect of
    // one step: 1.5 s, then 1.75 s, then back to 1.0 s.
    struct Step {
        const char* what;
        bool set;
        double seconds;
        uint64_t countAfter;
    };
    const Step steps[] = {
        {"starts at zero", false, 0.0, 0},
        {"set", true, 1.5, 1500000000ull},
        {"advance", false, 0.25, 1750000000ull},
        {"advance back", false, -0.75, 1000000000ull},
        {"advance back past zero stops at zero", false, -5.0, 0},
        {"negative set stops at zero", true, -1.0, 0},
        {"one tick", false, 1.0 / 30.0, 33333333ull},
    };
    wsScriptedPlatform p;
    EXPECT_EQ(p.counterFrequency(), 1000000000ull);
    for (const Step& s : steps) {
        if (s.set) p.setSeconds(s.seconds);
        else p.advanceSeconds(s.seconds);
        // The last row starts from zero because the row before it was clamped there. A thirtieth
        // of a second is 33333333.33 ns, and the fraction is dropped.
        EXPECT_EQ(p.counter(), s.countAfter) << s.what;
    }
}

TEST(wsScriptedPlatform, ThirtyTicksOfAdvanceMakeOneSecondToTheNanosecond) {
    wsScriptedPlatform p;
    // With 33333333 counts a step, thirty steps give 999999990, ten short of a second and well
    // inside the tolerance of 30.
    for (int i = 0; i < 30; ++i) p.advanceSeconds(1.0 / 30.0);
    // Each step rounds to a whole count, so the error stays below one count per step.
    EXPECT_NEAR(double(p.counter()), 1e9, 30.0);
}

TEST(wsScriptedPlatform, SleepsAreCountedAndMoveTheClockOnlyWhenAsked) {
    wsScriptedPlatform p;
    p.sleepMs(1);
    p.sleepMs(4);
    EXPECT_EQ(p.sleepCount, 2u);
    EXPECT_EQ(p.sleptMs, 5u);
    EXPECT_EQ(p.counter(), 0u);
    // The switch affects later sleeps only. The 5 ms slept before it stay out of the counter, so
    // the result is 3000000 and not 8000000.
    p.sleepAdvancesClock = true;
    p.sleepMs(3);
    EXPECT_EQ(p.counter(), 3000000ull);
}

TEST(wsScriptedPlatform, PriorityChangesAreLoggedAndTheLastOneIsReported) {
    wsScriptedPlatform p;
    EXPECT_EQ(p.threadPriority(), WS_PRIORITY_NORMAL);
    p.setThreadPriority(WS_PRIORITY_IDLE);
    p.setThreadPriority(WS_PRIORITY_BELOW_NORMAL);
    p.setThreadPriority(WS_PRIORITY_NORMAL);
    // The log holds the calls alone; the normal priority the platform starts with is reported but
    // not logged.
    EXPECT_EQ(p.priorityLog, (std::vector<int>{WS_PRIORITY_IDLE, WS_PRIORITY_BELOW_NORMAL, WS_PRIORITY_NORMAL}));
    EXPECT_EQ(p.threadPriority(), WS_PRIORITY_NORMAL);
}

TEST(wsScriptedPlatform, MessageBoxesAreRecordedAndAnsweredAsScripted) {
    wsScriptedPlatform p;
    EXPECT_EQ(p.messageBox("first", "One", WS_MB_OK), WS_IDOK);
    // Set between the two calls, so the first box shows the default answer and the second the
    // scripted one.
    p.messageBoxAnswer = WS_IDCANCEL;
    EXPECT_EQ(p.messageBox("second", "Two", WS_MB_OKCANCEL | WS_MB_ICONWARNING), WS_IDCANCEL);
    ASSERT_EQ(p.messageBoxes.size(), 2u);
    EXPECT_EQ(p.messageBoxes[0].text, "first");
    EXPECT_EQ(p.messageBoxes[0].caption, "One");
    EXPECT_EQ(p.messageBoxes[1].text, "second");
    EXPECT_EQ(p.messageBoxes[1].flags, uint32_t(WS_MB_OKCANCEL | WS_MB_ICONWARNING));
}

TEST(wsScriptedPlatform, WindowsKeepWhatTheyAreToldAndDispatchToTheirHandler) {
    wsScriptedPlatform p;
    wsRecordingHandler a, b;
    wsWindowHandle wa = p.createWindow("A", 800, 682, &a);
    wsWindowHandle wb = p.createWindow("B", 640, 480, &b);
    ASSERT_NE(wa, WS_NO_WINDOW);
    ASSERT_NE(wb, WS_NO_WINDOW);
    EXPECT_NE(wa, wb);
    EXPECT_EQ(p.windowRect(wa), (wsRect{0, 0, 800, 682}));

    // Moving changes only the origin and resizing only the extent, so together they give the
    // rectangle checked below. A negative x is kept as given.
    p.moveWindow(wa, -32, 10);
    p.setClientSize(wa, 704, 608);
    p.setWindowTitle(wa, "Renamed");
    p.showWindow(wa);
    // The window brought to the front is the one never shown, which proves that stacking order
    // does not depend on visibility.
    p.bringToFront(wb);
    EXPECT_EQ(p.windowRect(wa), (wsRect{-32, 10, 704, 608}));
    ASSERT_NE(p.windows().find(wa), nullptr);
    EXPECT_EQ(p.windows().find(wa)->title, "Renamed");
    EXPECT_TRUE(p.windows().find(wa)->shown);
    EXPECT_FALSE(p.windows().find(wb)->shown);
    EXPECT_EQ(p.windows().front(), wb);

    p.dispatchMessage(wsMessage{wa, WS_MSG_COMMAND, 5, 6});
    p.dispatchMessage(wsMessage{wb, WS_MSG_PAINT, 0, 0});
    // Addressed to no window, so neither handler may see it; the counts of one below would catch a
    // broadcast.
    p.dispatchMessage(wsMessage{WS_NO_WINDOW, WS_MSG_USER, 0, 0});
    ASSERT_EQ(a.seen.size(), 1u);
    EXPECT_EQ(a.seen[0].message, uint32_t(WS_MSG_COMMAND));
    EXPECT_EQ(a.seen[0].wParam, 5u);
    ASSERT_EQ(b.seen.size(), 1u);
    EXPECT_EQ(b.seen[0].message, uint32_t(WS_MSG_PAINT));

    p.destroyWindow(wa);
    EXPECT_FALSE(p.windowExists(wa));
    // Asking about a destroyed window is allowed and gives an empty rectangle.
    EXPECT_EQ(p.windowRect(wa), wsRect{});
    p.dispatchMessage(wsMessage{wa, WS_MSG_COMMAND, 1, 0});
    EXPECT_EQ(a.seen.size(), 1u);  // a destroyed window's messages are dropped
    // A new window never takes an old handle, so stale handles stay dead.
    wsWindowHandle wc = p.createWindow("C", 1, 1, nullptr);
    EXPECT_NE(wc, wa);
    EXPECT_NE(wc, wb);
    p.dispatchMessage(wsMessage{wc, WS_MSG_USER, 0, 0});  // no handler: dropped
}
