// The program-wide indented printer: printf-style text to the current sink (a window or a buffer).
#pragma once
#include <cstdarg>

class enTextSink {
public:
    virtual ~enTextSink() = default;
    virtual void writeText(const char* text) = 0;
};

/// The sink (none at start: then nothing is written). Not owned.
void setTextSink(enTextSink* sink);
/// Sets the sink and answers the one it replaces, so that a caller can print and then put it back.
enTextSink* swapTextSink(enTextSink* sink);
enTextSink* textSink();

/// Shared printer state: indent level (two blanks a level), start-of-line flag, line-end mode
/// (true: CR LF, false: LF).
struct enTextSinkState {
    int indent = 0;
    bool atLineStart = true;
    bool crlf = true;
};
enTextSinkState& textSinkState();

/// Formats (any length) and writes in pieces at each line feed, indenting every new line.
void textSinkPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void textSinkPrintfV(const char* format, va_list args);
/// The same for a text that needs no formatting.
void textSinkWrite(const char* text);
/// Writes the text as it is, without the line handling: its line feeds are neither turned into the
/// mode's line end nor followed by an indent (an attribute value keeps its bytes).
void textSinkWriteRaw(const char* text);
