// The SDL2 back-end on SDL's dummy video driver: windows, and SDL events as window messages.
#include "platform/window/sdl/wsSdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "tests/support/wsRecordingHandler.h"

namespace {

// Runs the SDL back-end against a live SDL video subsystem. SetUp starts SDL before it creates the
// platform, and TearDown undoes this in the opposite order. A typical test creates windows, drains
// the events that caused, pushes hand-made SDL events and checks what peekMessage turns them into.
// When SDL video does not start the test is skipped with m_platform still null and m_started
// false, and TearDown copes with both.
class wsSdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before SDL_Init, which reads the variable when it picks the video driver.
        setenv("SDL_VIDEODRIVER", "dummy", 0);  // never open real windows from a test
        // The skip returns from SetUp at once, so no platform is created; googletest still calls
        // TearDown afterwards.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL video does not start: " << SDL_GetError();
        m_started = true;
        m_platform = new wsSdlPlatform;
    }
    void TearDown() override {
        // The platform goes first, while the SDL it was built on is still running. Deleting null
        // after a skip does nothing.
        delete m_platform;
        if (m_started) SDL_Quit();
    }
    // Takes what creating or changing windows queued, so each test sees only its own events.
    void drain() {
        // Messages are discarded without being dispatched, so the recording handlers stay empty as
        // well.
        wsMessage m;
        while (m_platform->peekMessage(m)) {
        }
    }
    void pushWindowEvent(wsWindowHandle window, Uint8 what, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        // An SDL event names its window by SDL's own id, not by our handle, so the platform has to
        // map it back. Push the event while the window exists, since sdlWindow gives null after
        // destroyWindow.
        e.window.windowID = SDL_GetWindowID(m_platform->sdlWindow(window));
        e.window.event = what;
        e.window.data1 = data1;
        e.window.data2 = data2;
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on error. A failed assertion here leaves only this helper; the calling
        // test goes on.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    bool m_started = false;
    wsSdlPlatform* m_platform = nullptr;
};

}  // namespace

TEST_F(wsSdlPlatformTest, WindowIsCreatedHiddenAndShownOnRequest) {
    wsRecordingHandler h;
    wsWindowHandle w = m_platform->createWindow("display", 640, 480, &h);
    ASSERT_NE(w, WS_NO_WINDOW);
    ASSERT_TRUE(m_platform->windowExists(w));
    SDL_Window* sdl = m_platform->sdlWindow(w);
    ASSERT_NE(sdl, nullptr);
    EXPECT_EQ(m_platform->windowForSdlId(SDL_GetWindowID(sdl)), w);
    EXPECT_NE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_HIDDEN, 0u);
    EXPECT_NE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_RESIZABLE, 0u);
    m_platform->showWindow(w);
    EXPECT_NE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN, 0u);
    EXPECT_FALSE(m_platform->hasDisplay());  // the dummy driver shows nothing

    m_platform->setClientSize(w, 800, 600);
    // Only the size is checked; where the window is placed is left open.
    const wsRect r = m_platform->windowRect(w);
    EXPECT_EQ(r.width, 800);
    EXPECT_EQ(r.height, 600);

    m_platform->destroyWindow(w);
    EXPECT_FALSE(m_platform->windowExists(w));
    EXPECT_EQ(m_platform->sdlWindow(w), nullptr);
    EXPECT_EQ(m_platform->windowRect(w), wsRect{});
}

TEST_F(wsSdlPlatformTest, WindowCloseEventBecomesTheSystemCloseCommandForThatWindow) {
    wsRecordingHandler a, b;
    wsWindowHandle wa = m_platform->createWindow("a", 320, 200, &a);
    wsWindowHandle wb = m_platform->createWindow("b", 320, 200, &b);
    ASSERT_NE(wa, WS_NO_WINDOW);
    ASSERT_NE(wb, WS_NO_WINDOW);
    drain();

    // The second window is the one closed, so a translation that always picked the first window
    // would fail here.
    pushWindowEvent(wb, SDL_WINDOWEVENT_CLOSE);
    wsMessage m;
    ASSERT_TRUE(m_platform->peekMessage(m));
    EXPECT_EQ(m.window, wb);
    EXPECT_EQ(m.message, uint32_t(WS_MSG_SYSCOMMAND));
    EXPECT_EQ(m.wParam, uintptr_t(WS_SC_CLOSE));
    m_platform->dispatchMessage(m);
    EXPECT_TRUE(a.seen.empty());
    ASSERT_EQ(b.seen.size(), 1u);
    EXPECT_EQ(b.seen[0].message, uint32_t(WS_MSG_SYSCOMMAND));
    // The close is the window's to answer: SDL does not add a quit of its own.
    EXPECT_FALSE(m_platform->peekMessage(m));
}

TEST_F(wsSdlPlatformTest, SdlEventsTranslateToWindowMessages) {
    wsRecordingHandler h;
    wsWindowHandle w = m_platform->createWindow("w", 320, 200, &h);
    ASSERT_NE(w, WS_NO_WINDOW);
    drain();

    struct Row {
        const char* what;
        Uint8 event;
        int data1, data2;
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
    };
    // Size and position travel packed in lParam, and the move row uses -20 to check that a
    // negative coordinate is packed the same way on both sides. Gaining and losing focus share one
    // message and differ only in wParam, 1 or 0.
    const Row rows[] = {
        {"resize", SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768, WS_MSG_SIZE, 0, wsMakeLParam(1024, 768)},
        {"move", SDL_WINDOWEVENT_MOVED, -20, 35, WS_MSG_MOVE, 0, wsMakeLParam(-20, 35)},
        {"expose", SDL_WINDOWEVENT_EXPOSED, 0, 0, WS_MSG_PAINT, 0, 0},
        {"focus gained", SDL_WINDOWEVENT_FOCUS_GAINED, 0, 0, WS_MSG_ACTIVATE, 1, 0},
        {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, 0, 0, WS_MSG_ACTIVATE, 0, 0},
    };
    for (const Row& r : rows) {
        // One event is pushed and read per row, so a mismatch belongs to the row named in the
        // output.
        pushWindowEvent(w, r.event, r.data1, r.data2);
        wsMessage m;
        ASSERT_TRUE(m_platform->peekMessage(m)) << r.what;
        EXPECT_EQ(m.window, w) << r.what;
        EXPECT_EQ(m.message, r.message) << r.what;
        EXPECT_EQ(m.wParam, r.wParam) << r.what;
        EXPECT_EQ(m.lParam, r.lParam) << r.what;
    }
}

TEST_F(wsSdlPlatformTest, PostedMessagesComeBeforeSdlEventsAndSdlQuitIsTheQuitMessage) {
    drain();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // Posted after the SDL quit was pushed, yet expected first: the platform's own queue is
    // emptied before SDL's events are looked at.
    m_platform->postMessage(wsMessage{WS_NO_WINDOW, WS_MSG_USER, 9, 0});

    wsMessage m;
    ASSERT_TRUE(m_platform->peekMessage(m));
    EXPECT_EQ(m.message, uint32_t(WS_MSG_USER));
    ASSERT_TRUE(m_platform->peekMessage(m));
    EXPECT_EQ(m.message, uint32_t(WS_MSG_QUIT));
    EXPECT_FALSE(m_platform->peekMessage(m));
}

TEST_F(wsSdlPlatformTest, InputEventsAndEventsOfDestroyedWindowsGiveNoMessage) {
    wsWindowHandle w = m_platform->createWindow("w", 320, 200, nullptr);
    ASSERT_NE(w, WS_NO_WINDOW);
    drain();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    pushWindowEvent(w, SDL_WINDOWEVENT_CLOSE);
    // The close event was queued while the window was alive, but its window is gone by the time it
    // is read. One peek must pass over the key, the motion and this close, and report nothing.
    m_platform->destroyWindow(w);

    wsMessage m;
    EXPECT_FALSE(m_platform->peekMessage(m));
}

TEST_F(wsSdlPlatformTest, InterruptSignalEndsThePump) {
    struct sigaction now;
    // A null new action only queries the handler in place and changes nothing.
    sigaction(SIGINT, nullptr, &now);
    // With the default action raise would end the test process, and an ignored signal would never
    // become a quit.
    if (now.sa_handler == SIG_DFL || now.sa_handler == SIG_IGN) GTEST_SKIP() << "no SIGINT handler in place";
    drain();
    // raise returns only after the handler has run, so the quit is already pending when the pump
    // is read.
    ASSERT_EQ(raise(SIGINT), 0);
    wsMessage m;
    ASSERT_TRUE(m_platform->peekMessage(m));
    EXPECT_EQ(m.message, uint32_t(WS_MSG_QUIT));
}
