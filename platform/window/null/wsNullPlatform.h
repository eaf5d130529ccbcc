// The headless window-system back-end: windows that exist but show nothing, a real message
// queue, the monotonic clock, thread priority and sleep; SIGINT/SIGTERM become WS_MSG_QUIT.
#pragma once
#include "platform/window/wsPlatform.h"
#include "platform/window/wsWindowTable.h"

#include <deque>

class wsNullPlatform : public wsPlatform {
public:
    /// Takes over SIGINT and SIGTERM until destroyed (the previous handlers come back then).
    wsNullPlatform();
    ~wsNullPlatform() override;
    wsNullPlatform(const wsNullPlatform&) = delete;
    wsNullPlatform& operator=(const wsNullPlatform&) = delete;

    /// Reported while there is no display to ask.
    static constexpr int kDesktopWidth = 1920;
    static constexpr int kDesktopHeight = 1080;

    const char* name() const override { return "null"; }
    bool hasDisplay() const override { return false; }

    wsWindowHandle createWindow(const char* title, int clientWidth, int clientHeight, wsMessageHandler* handler) override;
    void destroyWindow(wsWindowHandle window) override;
    bool windowExists(wsWindowHandle window) const override;
    void setWindowTitle(wsWindowHandle window, const char* title) override;
    void setClientSize(wsWindowHandle window, int width, int height) override;
    void moveWindow(wsWindowHandle window, int x, int y) override;
    wsRect windowRect(wsWindowHandle window) const override;
    void showWindow(wsWindowHandle window) override;
    void bringToFront(wsWindowHandle window) override;
    void desktopSize(int& width, int& height) const override;

    /// A received SIGINT or SIGTERM comes first, as WS_MSG_QUIT; then posted messages in order.
    bool peekMessage(wsMessage& out) override;
    void dispatchMessage(const wsMessage& msg) override;
    void postMessage(const wsMessage& msg) override;
    void postQuit(int exitCode) override;

    /// Nanoseconds of the steady clock.
    uint64_t counter() const override;
    uint64_t counterFrequency() const override { return 1000000000ull; }

    void setThreadPriority(int priority) override;
    int threadPriority() const override { return m_priority; }
    void sleepMs(unsigned ms) override;

    /// Writes "caption: text" to stderr and answers WS_IDOK.
    int messageBox(const char* text, const char* caption, uint32_t flags) override;

    const wsWindowTable& windows() const { return m_windows; }

private:
    wsWindowTable m_windows;
    std::deque<wsMessage> m_queue;
    int m_priority = WS_PRIORITY_NORMAL;
};
