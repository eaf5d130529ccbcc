// The engine's channelled debug print and the indentation formatter behind it.
#pragma once

#include <cstdarg>

/// A formatted message: either the shared formatting buffer (valid until the next format) or a heap
/// block of its own, freed with this object.
class enFormattedText {
public:
    enFormattedText(const char* text, char* heapBlock) : text_(text), heap_(heapBlock) {}
    ~enFormattedText();
    enFormattedText(enFormattedText&& other) noexcept;
    enFormattedText(const enFormattedText&) = delete;
    enFormattedText& operator=(const enFormattedText&) = delete;
    enFormattedText& operator=(enFormattedText&&) = delete;

    const char* text() const { return text_; }
    bool onHeap() const { return heap_ != nullptr; }

private:
    const char* text_;
    char* heap_;
};

/// The indentation count's tabs followed by the message, in the shared 1,024-byte buffer when it fits,
/// else in a heap block doubled in size until it does.
enFormattedText formatIndented(const char* format, va_list args);

/// Formats the message once per channel of the mask; writes it only on channels whose level reaches the
/// threshold. The configuration is fixed for the whole run and writes nothing.
void debugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
