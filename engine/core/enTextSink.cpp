// textSinkPrintf: indentation before each line, the line end of the mode in force after it.
#include "engine/core/enTextSink.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {
enTextSink* g_sink = nullptr;
// Shared by all sinks and not reset when the sink changes, so a line left unfinished in one sink
// counts as unfinished for the next.
enTextSinkState g_state;
}  // namespace

void setTextSink(enTextSink* sink) { g_sink = sink; }
enTextSink* swapTextSink(enTextSink* sink) {
    enTextSink* previous = g_sink;
    g_sink = sink;
    return previous;
}
enTextSink* textSink() { return g_sink; }
enTextSinkState& textSinkState() { return g_state; }

void textSinkWrite(const char* text) {
    if (!g_sink || !text || !*text) return;
    std::string indent;
    while (*text) {
        if (g_state.atLineStart) {
            // A negative level counts as zero; level 3 gives six blanks.
            indent.assign(size_t(g_state.indent > 0 ? g_state.indent : 0) * 2, ' ');
            if (!indent.empty()) g_sink->writeText(indent.c_str());
            g_state.atLineStart = false;
        }
        const char* lf = std::strchr(text, '\n');
        if (!lf) {
            g_sink->writeText(text);
            // Without a line feed the flag stays clear, so the next call continues this line
            // without a new indent.
            return;
        }
        std::string piece(text, lf);
        piece += g_state.crlf ? "\r\n" : "\n";
        g_sink->writeText(piece.c_str());
        g_state.atLineStart = true;
        text = lf + 1;
    }
}

void textSinkPrintfV(const char* format, va_list args) {
    if (!g_sink) return;
    size_t size = 4096;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
    for (;;) {
        if (!buffer) return;  // no memory to be had: nothing is printed
        // vsnprintf uses up the list it is given, so each attempt needs a fresh copy.
        va_list copy;
        va_copy(copy, args);
        int n = std::vsnprintf(buffer.get(), size, format, copy);
        va_end(copy);
        if (n < 0) return;
        // The count leaves out the terminating zero, so a text of exactly 4096 characters does not
        // fit yet and is formatted again with 8192.
        if (size_t(n) < size) break;
        size *= 2;  // doubled until the text fits
        buffer.reset(new (std::nothrow) char[size]);
    }
    textSinkWrite(buffer.get());
}

void textSinkPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    textSinkPrintfV(format, args);
    va_end(args);
}

void textSinkWriteRaw(const char* text) {
    if (!g_sink || !text || !*text) return;
    // An indent still due is written first. The flag then stays clear even if the text ends in a
    // line feed, so the next write is not indented.
    if (g_state.atLineStart) {
        const std::string indent(size_t(g_state.indent > 0 ? g_state.indent : 0) * 2, ' ');
        if (!indent.empty()) g_sink->writeText(indent.c_str());
        g_state.atLineStart = false;
    }
    g_sink->writeText(text);
}
