// The headless back-end: its queue, signals as quit, the clock, priority and message boxes.
#include "platform/window/null/wsNullPlatform.h"

#include "platform/window/wsThreadControl.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Keeps just the message numbers, in the order the platform hands them over, which is enough to
// check both delivery and order.
struct RecordingHandler : wsMessageHandler {
    std::vector<uint32_t> messages;
    void handleMessage(wsWindowHandle, uint32_t message, uintptr_t, intptr_t) override { messages.push_back(message); }
};

}  // namespace

TEST(wsNullPlatform, PostedMessagesComeOutInOrderAndReachTheirWindow) {
    wsNullPlatform p;
    RecordingHandler h;
    wsWindowHandle w = p.createWindow("display", 640, 480, &h);
    ASSERT_TRUE(p.windowExists(w));
    EXPECT_FALSE(p.hasDisplay());
    EXPECT_EQ(p.windowRect(w), (wsRect{0, 0, 640, 480}));

    p.postMessage(wsMessage{w, WS_MSG_USER, 1, 0});
    p.postMessage(wsMessage{w, WS_MSG_SYSCOMMAND, WS_SC_CLOSE, 0});
    // The quit takes its place behind the two messages already waiting and carries its exit code
    // in wParam.
    p.postQuit(3);
    wsMessage m;
    ASSERT_TRUE(p.peekMessage(m));
    p.dispatchMessage(m);
    ASSERT_TRUE(p.peekMessage(m));
    p.dispatchMessage(m);
    // The quit is looked at but not dispatched, so the handler's list ends with the two window
    // messages.
    ASSERT_TRUE(p.peekMessage(m));
    EXPECT_EQ(m.message, uint32_t(WS_MSG_QUIT));
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_FALSE(p.peekMessage(m));
    EXPECT_EQ(h.messages, (std::vector<uint32_t>{WS_MSG_USER, WS_MSG_SYSCOMMAND}));
}

// Runs its test once for each signal. The handlers found at the start are kept for two purposes:
// the test compares with them, and TearDown puts them back even when an assertion has ended the
// test early.
class wsNullPlatformSignal : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // With no new action given, sigaction just reads the present one.
        sigaction(SIGINT, nullptr, &m_oldInt);
        sigaction(SIGTERM, nullptr, &m_oldTerm);
    }
    void TearDown() override {
        sigaction(SIGINT, &m_oldInt, nullptr);
        sigaction(SIGTERM, &m_oldTerm, nullptr);
    }
    struct sigaction m_oldInt, m_oldTerm;
};

TEST_P(wsNullPlatformSignal, SignalMakesTheNextPeekAQuitAheadOfWaitingMessages) {
    const int sig = GetParam();
    {
        // The inner scope destroys the platform before the handlers are looked at; that is when it
        // must have put back what it found.
        wsNullPlatform p;
        p.postMessage(wsMessage{WS_NO_WINDOW, WS_MSG_USER, 0, 0});
        // raise() returns after the handler has run on this thread, so the very next peek must
        // already see the signal.
        ASSERT_EQ(raise(sig), 0);
        wsMessage m;
        ASSERT_TRUE(p.peekMessage(m));
        EXPECT_EQ(m.message, uint32_t(WS_MSG_QUIT));
        // The message was posted before the signal and comes second, which shows that the quit
        // went ahead without dropping it.
        ASSERT_TRUE(p.peekMessage(m));
        EXPECT_EQ(m.message, uint32_t(WS_MSG_USER));
        EXPECT_FALSE(p.peekMessage(m));  // one signal, one quit
    }
    // The handler in place before the platform was made is back.
    struct sigaction now;
    sigaction(sig, nullptr, &now);
    const struct sigaction& before = sig == SIGINT ? m_oldInt : m_oldTerm;
    EXPECT_EQ(reinterpret_cast<void*>(now.sa_handler), reinterpret_cast<void*>(before.sa_handler));
}

INSTANTIATE_TEST_SUITE_P(Signals, wsNullPlatformSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

TEST(wsNullPlatform, ClockIsMonotonicInNanosecondsAndFollowsSleeps) {
    wsNullPlatform p;
    ASSERT_EQ(p.counterFrequency(), 1000000000ull);
    uint64_t last = p.counter();
    for (int i = 0; i < 1000; ++i) {
        uint64_t now = p.counter();
        // Two readings may be equal when the clock is coarser than a nanosecond; going back is
        // what fails.
        ASSERT_GE(now, last);
        last = now;
    }
    const uint64_t before = p.counter();
    p.sleepMs(2);
    // Two milliseconds are 2,000,000 counts. There is no upper bound, since a sleep may last
    // longer on a busy machine.
    EXPECT_GE(p.counter() - before, 2000000ull);
}

TEST(wsNullPlatform, PriorityIsReportedAsAskedAndSetsTheThreadsNiceValue) {
    // On a thread of its own: lowering the priority may not be undoable without privileges.
    int niceAfterBelowNormal = -100;
    int reportedAfterHighest = 0;
    // The starting value -100 is no possible nice value, so a thread that did not get as far as
    // reading it would show.
    std::thread t([&] {
        wsNullPlatform p;
        p.setThreadPriority(WS_PRIORITY_BELOW_NORMAL);
        errno = 0;
        // On Linux the nice value belongs to the thread, so the thread's own id is asked for; the
        // process id would give the main thread's value.
        niceAfterBelowNormal = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        p.setThreadPriority(WS_PRIORITY_HIGHEST);  // refused without privileges, reported anyway
        reportedAfterHighest = p.threadPriority();
    });
    // The thread writes to these locals by reference, so they can be read after the join and not
    // before.
    t.join();
    EXPECT_EQ(niceAfterBelowNormal, 5);
    EXPECT_EQ(reportedAfterHighest, WS_PRIORITY_HIGHEST);
}

TEST(wsThreadControl, PrioritiesMapOntoNiceValuesInOrderOfStrength) {
    struct Row {
        int priority;
        int nice;
    };
    // Nice values run the other way from priorities: the stronger the thread, the lower the
    // number, from 19 down to -20. The last four rows are priorities without a name, which must
    // still land on one of the seven levels.
    const Row rows[] = {
        {WS_PRIORITY_IDLE, 19},         {WS_PRIORITY_LOWEST, 10},  {WS_PRIORITY_BELOW_NORMAL, 5},
        {WS_PRIORITY_NORMAL, 0},        {WS_PRIORITY_ABOVE_NORMAL, -5}, {WS_PRIORITY_HIGHEST, -10},
        {WS_PRIORITY_TIME_CRITICAL, -20},
        {-99, 19},  // below idle counts as idle
        {-7, 10},   // between idle and lowest: lowest
        {6, -10},   // between highest and time-critical: highest
        {99, -20},
    };
    for (const Row& r : rows) EXPECT_EQ(wsNiceForPriority(r.priority), r.nice) << "priority " << r.priority;
}

TEST(wsNullPlatform, MessageBoxWritesCaptionAndTextToStderrAndAnswersOk) {
    wsNullPlatform p;
    ::testing::internal::CaptureStderr();
    // The box offers Cancel and makes the second button the default, yet with nobody to ask the
    // answer is OK.
    const int answer = p.messageBox("Really quit?", "Question", WS_MB_OKCANCEL | WS_MB_DEFBUTTON2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Question: Really quit?\n");
    EXPECT_EQ(answer, WS_IDOK);
}
