// The window-system back-end for tests: no window system, a queue the test fills, a clock and a local
// time the test sets, a hook at every pump, and logs of priority changes, sleeps and message boxes.
#pragma once
#include "platform/window/wsPlatform.h"
#include "platform/window/wsTablePlatform.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class wsScriptedPlatform : public wsTablePlatform {
public:
    struct MessageBoxCall {
        std::string text;
        std::string caption;
        uint32_t flags = 0;
    };

    // Script and observation, set and read by the test directly.
    /// Called at the start of every peekMessage with the number of earlier peeks (0 first).
    std::function<void(int pumpIndex)> onPump;
    /// Every value passed to setThreadPriority, in order.
    std::vector<int> priorityLog;
    /// What canRestoreThreadPriority answers.
    bool priorityRestorable = true;
    /// Called at the start of every sleepMs.
    std::function<void()> onSleep;
    unsigned sleepCount = 0;
    uint64_t sleptMs = 0;
    /// When true, sleepMs moves the clock on by the time asked for.
    bool sleepAdvancesClock = false;
    std::vector<MessageBoxCall> messageBoxes;
    int messageBoxAnswer = WS_IDOK;
    int desktopWidth = 1920;
    int desktopHeight = 1080;
    /// What localTime answers: a set moment, never the machine's clock.
    wsLocalTime localTimeNow{2004, 3, 7, 18, 5, 9, 250};

    static constexpr uint64_t kFrequency = 1000000000ull;

    /// Queues a message, as postMessage does.
    void post(const wsMessage& msg) { wsTablePlatform::postMessage(msg); }
    void post(wsWindowHandle window, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
        post(wsMessage{window, message, wParam, lParam});
    }
    size_t queuedMessages() const { return queueSize(); }
    int pumpCount() const { return m_pumps; }

    /// Clock in seconds; negative times and steps below zero stop at 0.
    void setSeconds(double seconds);
    void advanceSeconds(double seconds);
    double seconds() const { return static_cast<double>(m_count) / static_cast<double>(kFrequency); }


    const char* name() const override { return "scripted"; }
    bool hasDisplay() const override { return false; }

    void desktopSize(int& width, int& height) const override;

    /// Runs onPump first, so what it posts is seen by this same peek.
    bool peekMessage(wsMessage& out) override;

    uint64_t counter() const override { return m_count; }
    uint64_t counterFrequency() const override { return kFrequency; }

    void setThreadPriority(int priority) override;
    int threadPriority() const override { return m_priority; }
    bool canRestoreThreadPriority() const override { return priorityRestorable; }
    void sleepMs(unsigned ms) override;
    wsLocalTime localTime() const override { return localTimeNow; }

    /// Recorded, not shown; answers messageBoxAnswer.
    int messageBox(const char* text, const char* caption, uint32_t flags) override;

private:
    uint64_t m_count = 0;
    int m_pumps = 0;
    int m_priority = WS_PRIORITY_NORMAL;
};
