// The headless window-system back-end.
#include "platform/window/null/wsNullPlatform.h"

#include "platform/window/wsQuitSignal.h"
#include "platform/window/wsThreadControl.h"

#include <chrono>
#include <cstdio>

// Serves the window-system interface without a display. The quit-signal handling is held from
// construction to destruction, and peekMessage turns a pending signal into a quit message before
// it looks at the queue inherited from wsTablePlatform.
wsNullPlatform::wsNullPlatform() { wsQuitSignal::acquire(); }

wsNullPlatform::~wsNullPlatform() { wsQuitSignal::release(); }

void wsNullPlatform::desktopSize(int& width, int& height) const {
    width = kDesktopWidth;
    height = kDesktopHeight;
}

bool wsNullPlatform::peekMessage(wsMessage& out) {
    // Asked first, so a backlog of posted messages cannot delay a quit.
    if (wsQuitSignal::takePending()) {
        out = wsMessage{WS_NO_WINDOW, WS_MSG_QUIT, 0, 0};
        return true;
    }
    return popQueued(out);
}

uint64_t wsNullPlatform::counter() const {
    // Nanoseconds, to match the rate counterFrequency reports.
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint64_t>(ns.count());
}

void wsNullPlatform::setThreadPriority(int priority) {
    m_priority = priority;  // kept even when the system refuses: the loop's rules read it back
    wsSetThreadNice(priority, "wsNullPlatform");
}

bool wsNullPlatform::canRestoreThreadPriority() const { return wsThreadPriorityRestorable(); }

void wsNullPlatform::sleepMs(unsigned ms) { wsSleepMilliseconds(ms); }

int wsNullPlatform::messageBox(const char* text, const char* caption, uint32_t flags) {
    (void)flags;
    // Nobody can answer, so even a question with a Cancel button gets OK.
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return WS_IDOK;
}
