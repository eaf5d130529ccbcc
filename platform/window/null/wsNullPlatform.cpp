// The headless window-system back-end.
#include "platform/window/null/wsNullPlatform.h"

#include "platform/window/wsQuitSignal.h"
#include "platform/window/wsThreadControl.h"

#include <chrono>
#include <cstdio>

wsNullPlatform::wsNullPlatform() { wsQuitSignal::acquire(); }

wsNullPlatform::~wsNullPlatform() { wsQuitSignal::release(); }

wsWindowHandle wsNullPlatform::createWindow(const char* title, int clientWidth, int clientHeight, wsMessageHandler* handler) {
    return m_windows.create(title, clientWidth, clientHeight, handler);
}

void wsNullPlatform::destroyWindow(wsWindowHandle window) { m_windows.destroy(window); }
bool wsNullPlatform::windowExists(wsWindowHandle window) const { return m_windows.exists(window); }
void wsNullPlatform::setWindowTitle(wsWindowHandle window, const char* title) { m_windows.setTitle(window, title); }
void wsNullPlatform::setClientSize(wsWindowHandle window, int width, int height) { m_windows.setClientSize(window, width, height); }
void wsNullPlatform::moveWindow(wsWindowHandle window, int x, int y) { m_windows.move(window, x, y); }
wsRect wsNullPlatform::windowRect(wsWindowHandle window) const { return m_windows.rect(window); }
void wsNullPlatform::showWindow(wsWindowHandle window) { m_windows.show(window); }
void wsNullPlatform::bringToFront(wsWindowHandle window) { m_windows.bringToFront(window); }

void wsNullPlatform::desktopSize(int& width, int& height) const {
    width = kDesktopWidth;
    height = kDesktopHeight;
}

bool wsNullPlatform::peekMessage(wsMessage& out) {
    if (wsQuitSignal::takePending()) {
        out = wsMessage{WS_NO_WINDOW, WS_MSG_QUIT, 0, 0};
        return true;
    }
    if (m_queue.empty()) return false;
    out = m_queue.front();
    m_queue.pop_front();
    return true;
}

void wsNullPlatform::dispatchMessage(const wsMessage& msg) { m_windows.dispatch(msg); }
void wsNullPlatform::postMessage(const wsMessage& msg) { m_queue.push_back(msg); }

void wsNullPlatform::postQuit(int exitCode) {
    m_queue.push_back(wsMessage{WS_NO_WINDOW, WS_MSG_QUIT, static_cast<uintptr_t>(exitCode), 0});
}

uint64_t wsNullPlatform::counter() const {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint64_t>(ns.count());
}

void wsNullPlatform::setThreadPriority(int priority) {
    m_priority = priority;  // kept even when the system refuses: the loop's rules read it back
    wsSetThreadNice(priority, "wsNullPlatform");
}

void wsNullPlatform::sleepMs(unsigned ms) { wsSleepMilliseconds(ms); }

int wsNullPlatform::messageBox(const char* text, const char* caption, uint32_t flags) {
    (void)flags;
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return WS_IDOK;
}
