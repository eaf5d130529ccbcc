// The scripted window-system back-end for tests.
#include "platform/window/scripted/wsScriptedPlatform.h"

#include <cmath>

namespace {

// Turns seconds into clock counts, held within the range of uint64_t: 0.5 gives 500000000.
uint64_t countsFor(double seconds) {
    if (!(seconds > 0.0)) return 0;  // also NaN
    const double counts = std::round(seconds * static_cast<double>(wsScriptedPlatform::kFrequency));
    // Converting a double of 2^64 or more to uint64_t is undefined, so the top is cut off before
    // the cast.
    if (counts >= 18446744073709549568.0) return UINT64_MAX;  // largest double below 2^64
    return static_cast<uint64_t>(counts);
}

}  // namespace

void wsScriptedPlatform::setSeconds(double seconds) { m_count = countsFor(seconds); }

void wsScriptedPlatform::advanceSeconds(double seconds) {
    if (seconds >= 0.0) {
        const uint64_t step = countsFor(seconds);
        // Compares with the room left rather than the sum, which could wrap.
        m_count = step > UINT64_MAX - m_count ? UINT64_MAX : m_count + step;
    } else {
        // NaN also lands here; countsFor makes it 0 and the clock stays put.
        const uint64_t step = countsFor(-seconds);
        m_count = step > m_count ? 0 : m_count - step;
    }
}

void wsScriptedPlatform::desktopSize(int& width, int& height) const {
    width = desktopWidth;
    height = desktopHeight;
}

bool wsScriptedPlatform::peekMessage(wsMessage& out) {
    // Counted before the hook runs, so a peek made inside the hook gets the next index.
    const int index = m_pumps++;
    if (onPump) onPump(index);
    return popQueued(out);
}

void wsScriptedPlatform::setThreadPriority(int priority) {
    priorityLog.push_back(priority);
    m_priority = priority;
}

void wsScriptedPlatform::sleepMs(unsigned ms) {
    // The hook still sees the totals of the earlier sleeps.
    if (onSleep) onSleep();
    ++sleepCount;
    sleptMs += ms;
    // One millisecond is 1000000 counts.
    if (sleepAdvancesClock) m_count += static_cast<uint64_t>(ms) * (kFrequency / 1000);
}

int wsScriptedPlatform::messageBox(const char* text, const char* caption, uint32_t flags) {
    messageBoxes.push_back(MessageBoxCall{text ? text : "", caption ? caption : "", flags});
    return messageBoxAnswer;
}
