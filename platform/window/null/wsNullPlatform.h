// The headless window-system back-end: windows that exist but show nothing, a real message
// queue, the monotonic clock, thread priority and sleep; SIGINT/SIGTERM become WS_MSG_QUIT.
#pragma once
#include "platform/window/wsTablePlatform.h"

class wsNullPlatform : public wsTablePlatform {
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

    void desktopSize(int& width, int& height) const override;

    /// A received SIGINT or SIGTERM comes first, as WS_MSG_QUIT; then posted messages in order.
    bool peekMessage(wsMessage& out) override;

    /// Nanoseconds of the steady clock.
    uint64_t counter() const override;
    uint64_t counterFrequency() const override { return 1000000000ull; }

    void setThreadPriority(int priority) override;
    int threadPriority() const override { return m_priority; }
    bool canRestoreThreadPriority() const override;
    void sleepMs(unsigned ms) override;

    /// Writes "caption: text" to stderr and answers WS_IDOK.
    int messageBox(const char* text, const char* caption, uint32_t flags) override;

private:
    int m_priority = WS_PRIORITY_NORMAL;
};
