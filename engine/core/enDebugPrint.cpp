// Channelled debug print with its fixed, process-wide configuration.
#include "engine/core/enDebugPrint.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// The configuration never changes during a run: channel 0 only, and no channel's level reaches the
// threshold, so messages are formatted but never written. Channels have no file sinks yet; a channel
// without one writes to standard output.
constexpr unsigned kChannelMask = 1;
constexpr int kLevelThreshold = 4;
constexpr int kChannelCount = 5;
constexpr int kChannelLevel[kChannelCount] = {0, 0, 0, 0, 0};
constexpr int kIndentation = 0;

constexpr int kSharedSize = 1024;
char sharedBuffer[kSharedSize];

// Tabs then the message into block; true when all of it fitted.
bool formatInto(char* block, int size, const char* format, va_list args)
{
    int tabs = kIndentation < size - 1 ? kIndentation : size - 1;
    if (tabs < 0)
        tabs = 0;
    for (int i = 0; i < tabs; ++i)
        block[i] = '\t';
    block[tabs] = '\0';
    va_list copy;
    va_copy(copy, args);
    const int written = std::vsnprintf(block + tabs, static_cast<std::size_t>(size - tabs), format, copy);
    va_end(copy);
    if (written < 0) {
        block[tabs] = '\0'; // a bad format gives the indentation alone
        return true;
    }
    return written < size - tabs;
}

} // namespace

enFormattedText::~enFormattedText() { std::free(heap_); }

enFormattedText::enFormattedText(enFormattedText&& other) noexcept : text_(other.text_), heap_(other.heap_)
{
    other.heap_ = nullptr;
}

enFormattedText formatIndented(const char* format, va_list args)
{
    if (!format)
        format = "";
    if (formatInto(sharedBuffer, kSharedSize, format, args))
        return {sharedBuffer, nullptr};
    for (int size = kSharedSize * 2;; size *= 2) {
        char* block = static_cast<char*>(std::malloc(static_cast<std::size_t>(size)));
        if (!block)
            break; // keep the cut-off text of the shared buffer
        if (formatInto(block, size, format, args))
            return {block, block};
        std::free(block);
        if (size > INT_MAX / 2)
            break;
    }
    return {sharedBuffer, nullptr};
}

void debugPrint(const char* format, ...)
{
    for (int channel = 0; channel < 32; ++channel) {
        if (!(kChannelMask & (1u << channel)))
            continue;
        va_list args;
        va_start(args, format);
        const enFormattedText message = formatIndented(format, args);
        va_end(args);
        const int level = channel < kChannelCount ? kChannelLevel[channel] : 0;
        if (level >= kLevelThreshold)
            std::fputs(message.text(), stdout);
    }
}
